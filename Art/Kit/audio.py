"""Sound synthesis: clicks, chimes, steps, engines, rotors, horns, shots, blows, bolts and voices.

Everything is made at 22050 Hz in floating point and written as 16-bit mono WAV, levelled to one
loudness with a ceiling below full scale. One-shot sounds fade in and out over a few milliseconds
so that they never click; loops are made of whole cycles and join without a seam.
"""

import io
import subprocess
import wave

import numpy as np

RATE = 22050
TARGET_RMS = 0.12          # about -18 dBFS over the sounding part
CEILING = 0.89             # about -1 dBFS
EDGE_SECONDS = 0.004
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """Frequency of a note such as "A4" or "F#5"."""
    step = NOTES[name[0]] + (1 if "#" in name else 0) - (1 if "b" in name[1:] else 0)
    octave = int(name[-1])
    return 440.0 * 2.0 ** ((step + 12 * (octave - 4)) / 12.0)


def seconds(n):
    return np.arange(int(round(n * RATE)), dtype=np.float64) / RATE


def rng(seed):
    # The legacy generator's stream is fixed for good, whatever numpy version runs it.
    return np.random.RandomState(seed)


def lowpass(x, cutoff):
    """A two-pole low-pass filter (two one-pole stages)."""
    k = 1.0 - np.exp(-2 * np.pi * cutoff / RATE)
    for _ in range(2):
        y, acc = [], 0.0
        for v in x.tolist():
            acc += k * (v - acc)
            y.append(acc)
        x = np.array(y)
    return x


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def envelope(t, attack, decay):
    """Rises over attack seconds, then falls away with the decay time constant."""
    rise = np.clip(t / max(attack, 1e-6), 0, 1)
    return rise * np.exp(-np.maximum(t - attack, 0) / decay)


# Recipes ------------------------------------------------------------------------------------

def click(spec):
    t = seconds(spec.get("length", 0.06))
    pitch = spec.get("pitch", 2000.0)
    tone = np.sin(2 * np.pi * pitch * t) * envelope(t, 0.001, 0.012)
    tap = lowpass(rng(spec.get("seed", 1)).uniform(-1, 1, len(t)), pitch * 1.5) * envelope(t, 0.0005, 0.006)
    return 0.6 * tone + 0.8 * tap


def chime(spec):
    step, ring = spec.get("step", 0.16), spec.get("ring", 0.9)
    notes = spec["notes"]
    t = seconds(step * (len(notes) - 1) + ring * 2.5)
    out = np.zeros_like(t)
    for i, name in enumerate(notes):
        f = note(name)
        local = t - i * step
        on = local >= 0
        tone = sum(a * np.sin(2 * np.pi * f * m * local) for m, a in ((1, 1.0), (2.0, 0.35), (3.01, 0.18), (4.2, 0.08)))
        out += np.where(on, tone * envelope(np.maximum(local, 0), 0.004, ring * (1.0 if i == len(notes) - 1 else 0.5)), 0)
    return out


def footfall(t, seed, surface):
    tone = {"stone": 900.0, "grass": 500.0}.get(surface, 900.0)
    scuff = lowpass(rng(seed).uniform(-1, 1, len(t)), tone) * envelope(t, 0.003, 0.035)
    thump = np.sin(2 * np.pi * 90 * t) * envelope(t, 0.002, 0.025)
    return scuff + 0.6 * thump


def steps(spec):
    """A loop of footsteps: count falls, evenly spaced, over the loop's length."""
    length, count = spec.get("period", 1.0), spec.get("count", 2)
    t = seconds(length)
    out = np.zeros_like(t)
    one = seconds(0.25)
    for i in range(count):
        start = int(round(i * len(t) / count))
        fall = footfall(one, spec.get("seed", 1) + i, spec.get("surface", "stone"))
        end = min(len(t), start + len(fall))
        out[start:end] += fall[:end - start] * (1.0 if i % 2 == 0 else 0.85)
    return out


def engine(spec):
    """An idling engine: a few harmonics of the firing rate, breathing a little; loops seamlessly."""
    length, rate = spec.get("period", 1.0), spec.get("rate", 36.0)
    rate = round(rate * length) / length          # whole cycles in the loop
    t = seconds(length)
    out = sum(a * np.sin(2 * np.pi * rate * h * t + h) for h, a in ((1, 1.0), (2, 0.6), (3, 0.3), (5, 0.15)))
    wobble = 1 + 0.15 * np.sin(2 * np.pi * t / length * 3)
    grit = rng(spec.get("seed", 1)).uniform(-1, 1, len(t))
    # Filtering two copies and keeping the second lets the end run on into the start.
    grit = lowpass(np.concatenate([grit, grit]), 400)[len(t):]
    return out * wobble + 0.5 * grit


def horn(spec):
    t = seconds(spec.get("length", 0.45))
    out = np.zeros_like(t)
    for f in spec["pitches"]:
        phase = 2 * np.pi * f * t
        out += np.sign(np.sin(phase)) * 0.3 + np.sin(phase) * 0.7
    out = lowpass(out, spec.get("tone", 2200.0))
    return out * np.clip(t / 0.01, 0, 1) * np.clip((t[-1] - t) / 0.04, 0, 1)


def shot(spec):
    t = seconds(spec.get("length", 0.5))
    noise = rng(spec.get("seed", 1)).uniform(-1, 1, len(t))
    crack = highpass(noise, 1500) * envelope(t, 0.0005, 0.012)
    boom = lowpass(noise, 300) * envelope(t, 0.002, spec.get("tail", 0.12)) * 3
    thump = np.sin(2 * np.pi * 60 * t) * envelope(t, 0.001, 0.05)
    return crack + boom + thump


def knocks(spec):
    """Hammer knocks and a settling rumble: a building being reworked."""
    t = seconds(spec.get("length", 1.6))
    out = np.zeros_like(t)
    noise = rng(spec.get("seed", 1)).uniform(-1, 1, len(t))
    for i, at in enumerate(spec.get("at", [0.0, 0.3, 0.6, 1.0])):
        local = t - at
        on = local >= 0
        knock = np.sin(2 * np.pi * (220 + 40 * (i % 2)) * local) * envelope(np.maximum(local, 0), 0.001, 0.05)
        out += np.where(on, knock, 0)
    return out + 0.4 * lowpass(noise, 200) * envelope(t, 0.3, 0.6)


def voice(spec):
    """A spoken line through espeak-ng, coloured by the speaker's kind."""
    command = ["espeak-ng", "--stdout", "-v", spec.get("voice", "en-gb"), "-s", str(spec.get("speed", 165)),
               "-p", str(spec.get("pitch", 50)), spec["text"]]
    raw = subprocess.run(command, check=True, capture_output=True).stdout
    with wave.open(io.BytesIO(raw)) as w:
        if w.getframerate() != RATE or w.getsampwidth() != 2:
            raise ValueError("espeak-ng gave %d Hz, %d bytes" % (w.getframerate(), w.getsampwidth()))
        x = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
    x = trim(x)
    colour = spec.get("colour", "plain")
    if colour == "radio":
        x = np.tanh(3 * lowpass(highpass(x, 400), 3200)) * 0.6
    elif colour == "dark":
        echo = np.concatenate([np.zeros(int(0.045 * RATE)), x])[:len(x)]
        x = np.tanh(2.5 * lowpass(x + 0.45 * echo, 2400))
    return x


def burst(spec):
    """Several shots in quick succession: a machine gun's short burst."""
    count, gap = spec.get("count", 4), spec.get("gap", 0.09)
    one = shot(dict(spec, length=spec.get("each", 0.35)))
    out = np.zeros(int(round((gap * (count - 1)) * RATE)) + len(one))
    for i in range(count):
        start = int(round(i * gap * RATE))
        out[start:start + len(one)] += one * (1.0 if i % 2 == 0 else 0.8)
    return out


def blow(spec):
    """A blow that lands: a dull thud with a short slap of noise."""
    t = seconds(spec.get("length", 0.25))
    noise = rng(spec.get("seed", 1)).uniform(-1, 1, len(t))
    slap = lowpass(noise, spec.get("tone", 1800.0)) * envelope(t, 0.001, 0.02)
    thud = np.sin(2 * np.pi * spec.get("pitch", 110.0) * t * (1 - 0.4 * t)) * envelope(t, 0.002, 0.06)
    return 0.9 * slap + thud


def zap(spec):
    """A bolt of light or shadow: a sweeping tone with a shimmer, rising or falling."""
    t = seconds(spec.get("length", 0.5))
    start, end = spec.get("from", 900.0), spec.get("to", 300.0)
    sweep = start * (end / start) ** (t / t[-1])
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    shimmer = 1 + 0.5 * np.sin(2 * np.pi * spec.get("shimmer", 23.0) * t)
    body = (np.sin(phase) + 0.4 * np.sin(2 * phase) + 0.2 * np.sin(3.01 * phase)) * shimmer
    hiss = highpass(rng(spec.get("seed", 1)).uniform(-1, 1, len(t)), 2500) * 0.3
    return (body + hiss) * envelope(t, 0.01, spec.get("decay", 0.18))


def rotor(spec):
    """Rotor blades chopping the air over a turbine's hum; whole cycles, so that it loops."""
    length = spec.get("period", 1.0)
    t = seconds(length)
    chop = round(spec.get("rate", 11.0) * length) / length
    hum = round(spec.get("hum", 140.0) * length) / length
    noise = rng(spec.get("seed", 1)).uniform(-1, 1, len(t))
    noise = lowpass(np.concatenate([noise, noise]), 500)[len(t):]
    pulse = (0.5 + 0.5 * np.cos(2 * np.pi * chop * t)) ** 4
    return 1.4 * noise * pulse + 0.25 * np.sin(2 * np.pi * hum * t)


def chorus(spec):
    """Several people saying one line together, each a little late and at a pitch of their own."""
    parts = []
    for i, speaker in enumerate(spec["speakers"]):
        line = voice(dict(spec, voice=speaker["voice"], pitch=speaker.get("pitch", 50),
                          speed=speaker.get("speed", spec.get("speed", 160))))
        lag = np.zeros(int(round(speaker.get("lag", 0.03 * i) * RATE)))
        parts.append(np.concatenate([lag, line]) * speaker.get("gain", 1.0))
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[:len(p)] += p
    return out


def trim(x, floor=0.01):
    loud = np.nonzero(np.abs(x) > floor)[0]
    if len(loud) == 0:
        return x
    return x[max(0, loud[0] - 200):loud[-1] + 400]


def music(spec):
    from .music import music as play
    return play(spec)


RECIPES = {"click": click, "chime": chime, "steps": steps, "engine": engine, "horn": horn,
           "shot": shot, "knocks": knocks, "voice": voice, "music": music, "burst": burst, "blow": blow,
           "zap": zap, "rotor": rotor, "chorus": chorus}


# Finishing ----------------------------------------------------------------------------------

def level(x, loudness=1.0):
    """Scales to the common loudness (times loudness), never past the ceiling."""
    sounding = x[np.abs(x) > 0.02 * np.max(np.abs(x))]
    rms = np.sqrt(np.mean(sounding * sounding)) if len(sounding) else 1.0
    gain = TARGET_RMS * loudness / max(rms, 1e-9)
    gain = min(gain, CEILING / max(np.max(np.abs(x)), 1e-9))
    return x * gain


def fade_edges(x):
    n = min(int(EDGE_SECONDS * RATE), len(x) // 2)
    ramp = np.linspace(0.0, 1.0, n, endpoint=False)
    x = x.copy()
    x[:n] *= ramp
    x[len(x) - n:] *= ramp[::-1]
    return x


def make(spec):
    """The 16-bit samples of one sound description."""
    x = RECIPES[spec["recipe"]](spec)
    x = x - np.mean(x) if spec.get("loop") else x
    if not spec.get("loop"):
        x = fade_edges(x)
    x = level(x, spec.get("loudness", 1.0))
    return np.round(np.clip(x, -1, 1) * 32767).astype("<i2")


def wav_bytes(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())
    return out.getvalue()

"""Looping music from a short score: chords, a tempo and the parts that play over them.

A score is a chord progression, each chord held for a bar of four beats, and parts: a pad that
holds the chords, a bass on the roots, an arpeggio, brass stabs and drums written as sixteen-step
patterns per bar ("x" hits, "." rests). The track is a whole number of bars, and what rings on
past its end is laid over its start, so the loop joins without a seam.
"""

import numpy as np

from .audio import RATE, note, rng

STEPS_PER_BAR = 16
BEATS_PER_BAR = 4


def tone(freq, length, harmonics, attack, decay, release=0.05, sustain=0.0, detune=0.0):
    """An additive note: harmonics are (multiple, amplitude); sustain holds a level under the decay."""
    t = np.arange(int(length * RATE)) / RATE
    wave = np.zeros_like(t)
    for voice in ((0.0,) if detune == 0 else (-detune, detune)):
        f = freq * (1 + voice)
        for k, amplitude in harmonics:
            if f * k < RATE / 2.2:
                wave += amplitude * np.sin(2 * np.pi * f * k * t + k)
    rise = np.clip(t / attack, 0, 1)
    body = sustain + (1 - sustain) * np.exp(-t / decay)
    fall = np.clip((length - t) / release, 0, 1)
    return wave * rise * body * fall


PAD = [(1, 1.0), (2, 0.35), (3, 0.2), (4, 0.1), (5, 0.06)]
PLUCK = [(1, 1.0), (2, 0.5), (3, 0.33), (4, 0.2), (6, 0.1)]
BRASS = [(k, 1.0 / k) for k in range(1, 10)]
BASS = [(1, 1.0), (2, 0.45), (3, 0.15)]


def kick(seed):
    t = np.arange(int(0.3 * RATE)) / RATE
    sweep = 45 + 80 * np.exp(-t / 0.03)
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    return np.sin(phase) * np.exp(-t / 0.12)


def snare(seed):
    t = np.arange(int(0.2 * RATE)) / RATE
    noise = rng(seed).uniform(-1, 1, len(t))
    return 0.7 * noise * np.exp(-t / 0.06) + 0.5 * np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)


def hat(seed):
    t = np.arange(int(0.06 * RATE)) / RATE
    noise = rng(seed).uniform(-1, 1, len(t) + 1)
    return 0.5 * np.diff(noise) * np.exp(-t / 0.015)


def struck(kind, seed):
    """A drum sound with a two-millisecond onset, so that it never clicks."""
    sound = kind(seed)
    onset = min(len(sound), int(0.002 * RATE))
    sound[:onset] *= np.arange(onset) / onset
    return sound


DRUMS = {"kick": kick, "snare": snare, "hat": hat}


class Track:
    def __init__(self, spec):
        self.spec = spec
        self.beat = 60.0 / spec["tempo"]
        self.bar = self.beat * BEATS_PER_BAR
        self.chords = [c.split() for c in spec["chords"]] * spec.get("repeats", 1)
        self.length = int(round(len(self.chords) * self.bar * RATE))
        self.out = np.zeros(self.length + int(4 * RATE))

    def add(self, start, sound, gain):
        at = int(round(start * RATE))
        self.out[at:at + len(sound)] += gain * sound

    def pad(self, gain):
        for i, chord in enumerate(self.chords):
            for name in chord:
                self.add(i * self.bar, tone(note(name), self.bar + 0.6, PAD, 0.35, 2.0, 0.6, 0.6, 0.003), gain)

    def bass(self, gain, pattern):
        for i, chord in enumerate(self.chords):
            root = note(chord[0]) / 2
            for step, mark in enumerate(pattern):
                if mark == "x":
                    self.add(i * self.bar + step * self.bar / STEPS_PER_BAR,
                             tone(root, self.beat * 0.9, BASS, 0.01, 0.35, 0.05), gain)

    def arpeggio(self, gain, pattern):
        for i, chord in enumerate(self.chords):
            notes = [note(n) * 2 for n in chord]
            hits = [s for s, mark in enumerate(pattern) if mark == "x"]
            for k, step in enumerate(hits):
                self.add(i * self.bar + step * self.bar / STEPS_PER_BAR,
                         tone(notes[k % len(notes)], 0.5, PLUCK, 0.005, 0.18, 0.05), gain)

    def brass(self, gain, pattern):
        for i, chord in enumerate(self.chords):
            for step, mark in enumerate(pattern):
                if mark == "x":
                    for name in chord:
                        self.add(i * self.bar + step * self.bar / STEPS_PER_BAR,
                                 tone(note(name), self.beat * 0.8, BRASS, 0.02, 0.25, 0.08, 0.3), gain)

    def drum(self, kind, gain, pattern, seed):
        sample = struck(DRUMS[kind], seed)
        for i in range(len(self.chords)):
            for step, mark in enumerate(pattern):
                if mark == "x":
                    self.add(i * self.bar + step * self.bar / STEPS_PER_BAR, sample, gain)

    def render(self):
        parts = self.spec.get("parts", {})
        if "pad" in parts:
            self.pad(parts["pad"])
        for name in ("bass", "arpeggio", "brass"):
            if name in parts:
                getattr(self, name)(parts[name]["gain"], parts[name]["pattern"])
        for kind in DRUMS:
            if kind in parts:
                self.drum(kind, parts[kind]["gain"], parts[kind]["pattern"], self.spec.get("seed", 1))
        # What rings past the end comes round to the start.
        tail = self.out[self.length:]
        self.out[:len(tail)] += tail
        return self.out[:self.length]


def music(spec):
    return Track(spec).render()

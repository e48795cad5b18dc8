"""The game's videos: the intro and the main menu's background, a stylised city at dusk.

Both draw the same skyline: a sky from indigo to a warm glow at the horizon, two rows of buildings
whose windows light up, street lamps, and on the rooftops the banners of the two sides, white, gold
and sky blue for the good side, black and crimson for the evil one. The intro pans along the city
while the lights come on, shows the title and fades to black; the background pans once round a
loop that joins without a seam.

    make_videos.py OUT_DIR      writes the videos into OUT_DIR
    make_videos.py --list       names them

Frames are drawn with numpy and Pillow from a fixed seed and coded by ffmpeg bit-exactly on one
thread, so every run gives the same bytes.
"""

import pathlib
import subprocess
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from Kit.palette import colour  # noqa: E402

WIDTH, HEIGHT = 640, 360
FPS = 25
FONT_FOLDER = pathlib.Path("/usr/share/fonts/truetype/liberation")
TITLE = "SABLECREST"

# The intro: its length, when the title shows and when the picture fades out, in seconds.
INTRO_SECONDS = 6.0
TITLE_IN = (2.2, 3.4)
FADE_OUT = (5.2, 6.0)
# The background loop.
LOOP_SECONDS = 8.0

GOOD = [colour("white"), colour("gold"), colour("sky")]
EVIL = [colour("black"), colour("crimson"), colour("dark crimson")]
LIT = np.array(colour("window lit"), dtype=np.float32)
LAMP = np.array(colour("lamp"), dtype=np.float32)

VIDEOS = {"intro_01.avi": "intro", "intro_02.avi": "loop"}


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def sky():
    """The sky as float RGB rows: indigo above, violet, then a warm glow near the horizon."""
    y = np.linspace(0.0, 1.0, HEIGHT, dtype=np.float32)[:, None]
    stops = [(0.0, (22, 20, 58)), (0.38, (70, 44, 96)), (0.62, (196, 96, 86)), (0.78, (246, 168, 96)),
             (1.0, (252, 196, 120))]
    rgb = np.zeros((HEIGHT, 1, 3), dtype=np.float32)
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        t = np.clip((y - a) / (b - a), 0.0, 1.0)
        inside = (y >= a) & (y <= b)
        mix = np.array(ca, np.float32) * (1 - t) + np.array(cb, np.float32) * t
        rgb = np.where(inside[..., None], mix[:, None, :] if mix.ndim == 2 else mix, rgb)
    picture = np.repeat(rgb, WIDTH, axis=1)
    # The low sun's glow, and faint stars in the dark part.
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float32)
    glow = np.exp(-(((xx - WIDTH * 0.62) / 150.0) ** 2 + ((yy - HEIGHT * 0.74) / 60.0) ** 2))
    picture += glow[..., None] * np.array([60, 40, 10], np.float32)
    rng = np.random.default_rng(7)
    for _ in range(90):
        sx, sy = rng.integers(0, WIDTH), rng.integers(0, int(HEIGHT * 0.35))
        picture[sy, sx] = np.maximum(picture[sy, sx], 150 + rng.integers(0, 90))
    return np.clip(picture, 0, 255)


class Skyline:
    """One row of buildings, as wide as a whole number of screens so that it can wrap round."""

    def __init__(self, seed, width, base, heights, widths, body, window_chance, banners):
        self.width = width
        rng = np.random.default_rng(seed)
        self.mask = np.zeros((HEIGHT, width), dtype=bool)
        self.windows = []  # (x, y, w, h, lights-on time in 0..1, flicker phase)
        self.banners = []  # (x, top, side)
        image = Image.new("L", (width, HEIGHT), 0)
        draw = ImageDraw.Draw(image)
        x = 0
        while x < width:
            w = int(rng.integers(*widths))
            h = int(rng.integers(*heights))
            top = base - h
            draw.rectangle([x, top, min(x + w, width) - 1, HEIGHT], fill=255)
            if rng.random() < 0.3:  # a stepped crown
                inset = w // 4
                draw.rectangle([x + inset, top - h // 8, x + w - inset - 1, top], fill=255)
            if rng.random() < 0.25:  # an antenna
                draw.rectangle([x + w // 2, top - 18, x + w // 2 + 1, top], fill=255)
            for wy in range(top + 6, base - 8, 9):
                for wx in range(x + 4, x + w - 6, 8):
                    if rng.random() < window_chance:
                        self.windows.append((wx, wy, 4, 5, float(rng.random()), float(rng.random())))
            if banners and rng.random() < 0.35 and x + w < width:
                self.banners.append((x + w // 2, top, len(self.banners) % 2))
            x += w + int(rng.integers(0, 6))
        self.mask = np.array(image) > 0
        self.body = np.array(body, dtype=np.float32)

    def draw(self, picture, shift, lights, twinkle):
        """Lays the row over the picture, moved left by `shift` pixels; `lights` 0..1 turns the windows
        on in their order, `twinkle` 0..1 is the phase of the loop."""
        columns = (np.arange(WIDTH) + int(shift)) % self.width
        mask = self.mask[:, columns]
        picture[mask] = self.body
        for (wx, wy, w, h, on, phase) in self.windows:
            if on > lights:
                continue
            sx = (wx - int(shift)) % self.width
            if sx >= WIDTH:
                continue
            level = 0.75 + 0.25 * np.cos(2 * np.pi * (twinkle + phase))
            picture[wy:wy + h, sx:sx + w] = LIT * level
        for (bx, top, side) in self.banners:
            sx = (bx - int(shift)) % self.width
            if sx < WIDTH - 30:
                draw_banner(picture, sx, top, GOOD if side == 0 else EVIL, twinkle)


def draw_banner(picture, x, top, colours, phase):
    """A pole with a three-striped banner that waves."""
    picture[top - 34:top, x:x + 2] = (40, 36, 44)
    for stripe, c in enumerate(colours):
        for col in range(22):
            wave = int(round(1.5 * np.sin(2 * np.pi * (phase * 2 + col / 22.0))))
            y0 = top - 32 + stripe * 5 + wave
            picture[y0:y0 + 5, x + 2 + col] = c


def street(picture, shift, lights):
    """The street along the bottom: asphalt, a lane mark and glowing lamps."""
    ground = HEIGHT - 34
    picture[ground:] = np.array(colour("asphalt"), np.float32) * 0.45
    picture[ground:ground + 3] = np.array(colour("concrete"), np.float32) * 0.5
    for x in range(-int(shift) % 40, WIDTH, 40):
        picture[HEIGHT - 16:HEIGHT - 14, x:x + 18] = np.array(colour("sand"), np.float32) * 0.6
    yy, xx = np.mgrid[0:HEIGHT, 0:WIDTH].astype(np.float32)
    for x in range(-int(shift) % 120, WIDTH + 120, 120):
        picture[ground - 40:ground, x:x + 2] = (30, 28, 34)
        if lights > 0.15:
            glow = np.exp(-(((xx - x) / 26.0) ** 2 + ((yy - (ground - 40)) / 20.0) ** 2)) * min(1.0, lights * 2)
            picture += glow[..., None] * LAMP * 0.5
    np.clip(picture, 0, 255, out=picture)


def title_layer(size, subtitle):
    """The title in gold with a dark rim, as an RGBA array the size of the screen."""
    image = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(str(FONT_FOLDER / "LiberationSerif-Bold.ttf"), size)
    box = draw.textbbox((0, 0), TITLE, font=font)
    x = (WIDTH - (box[2] - box[0])) // 2
    y = int(HEIGHT * 0.2)
    draw.text((x, y), TITLE, font=font, fill=colour("gold") + (255,), stroke_width=3,
              stroke_fill=(24, 18, 30, 255))
    if subtitle:
        small = ImageFont.truetype(str(FONT_FOLDER / "LiberationSans-Regular.ttf"), size // 4)
        sbox = draw.textbbox((0, 0), subtitle, font=small)
        draw.text(((WIDTH - (sbox[2] - sbox[0])) // 2, y + box[3] + 14), subtitle, font=small,
                  fill=colour("white") + (255,), stroke_width=1, stroke_fill=(24, 18, 30, 255))
    return np.asarray(image, dtype=np.float32)


def over(picture, layer, alpha):
    a = layer[..., 3:4] / 255.0 * alpha
    picture[:] = picture * (1 - a) + layer[..., :3] * a


def city():
    far = Skyline(11, WIDTH * 2, HEIGHT - 60, (60, 150), (26, 60), (44, 34, 70), 0.10, False)
    near = Skyline(23, WIDTH * 3, HEIGHT - 30, (70, 190), (40, 90), (20, 16, 30), 0.22, True)
    return far, near


def intro_frames():
    background = sky()
    far, near = city()
    title = title_layer(72, "The city is yours to hold")
    count = int(INTRO_SECONDS * FPS)
    for frame in range(count):
        t = frame / FPS
        picture = background.copy()
        lights = float(smoothstep(0.2, 3.0, t))
        far.draw(picture, 30 + t * 9, lights, t / INTRO_SECONDS)
        near.draw(picture, 90 + t * 22, lights, t / INTRO_SECONDS)
        street(picture, t * 22, lights)
        over(picture, title, float(smoothstep(*TITLE_IN, t)))
        picture *= 1.0 - float(smoothstep(*FADE_OUT, t))
        yield picture


def loop_frames():
    background = sky()
    far, near = city()
    # No title here: the menu's own heading names the game, and its panels would cover part of one.
    count = int(LOOP_SECONDS * FPS)
    for frame in range(count):
        phase = frame / count
        picture = background.copy()
        # Each row moves by exactly its own width over the loop, so the last frame meets the first.
        far.draw(picture, phase * far.width, 1.0, phase)
        near.draw(picture, phase * near.width, 1.0, phase)
        street(picture, phase * 120 * 8, 1.0)
        yield picture


def encode(frames, path):
    command = ["ffmpeg", "-v", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{WIDTH}x{HEIGHT}",
               "-r", str(FPS), "-i", "-", "-threads", "1", "-c:v", "mpeg4", "-q:v", "2", "-g", str(FPS),
               "-pix_fmt", "yuv420p", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1",
               "-y", str(path)]
    coder = subprocess.Popen(command, stdin=subprocess.PIPE)
    for picture in frames:
        coder.stdin.write(np.clip(picture, 0, 255).astype(np.uint8).tobytes())
    coder.stdin.close()
    if coder.wait() != 0:
        raise SystemExit(f"ffmpeg failed on {path}")


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(VIDEOS))
        return
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    makers = {"intro": intro_frames, "loop": loop_frames}
    for name, kind in VIDEOS.items():
        encode(makers[kind](), out / name)


if __name__ == "__main__":
    main()

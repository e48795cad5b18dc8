"""The canvas and the colours of the interface's icons: flat shapes in the slate interface's ink and
the sides' accents, drawn four times over and scaled down so that their edges are smooth.
"""

import io

from PIL import Image, ImageDraw

INK = (230, 236, 241, 255)
SHADE = (150, 164, 178, 255)
SLATE = (42, 51, 61, 255)
GOOD = (90, 180, 230, 255)
EVIL = (200, 40, 60, 255)
GOLD = (226, 186, 92, 255)
GREEN = (120, 196, 120, 255)
RED = (222, 92, 92, 255)

SIZE = 64       # pixels of a 32-unit icon
OVERSAMPLE = 4


class Canvas:
    """A square picture drawn in units of 0..1 of its side."""

    def __init__(self, size=SIZE):
        self.size = size
        self.scale = size * OVERSAMPLE
        self.image = Image.new("RGBA", (self.scale, self.scale), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return (x * self.scale, y * self.scale)

    def polygon(self, points, fill):
        self.draw.polygon([self.p(x, y) for x, y in points], fill=fill)

    def line(self, points, fill, width):
        pts = [self.p(x, y) for x, y in points]
        w = max(1, round(width * self.scale))
        self.draw.line(pts, fill=fill, width=w, joint="curve")
        for point in (pts[0], pts[-1]):  # round caps
            self.ellipse_px(point, w / 2, fill)

    def ellipse_px(self, centre, radius, fill):
        x, y = centre
        self.draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=fill)

    def circle(self, x, y, radius, fill=None, outline=None, width=0.0):
        box = (*self.p(x - radius, y - radius), *self.p(x + radius, y + radius))
        self.draw.ellipse(box, fill=fill, outline=outline, width=max(0, round(width * self.scale)))

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0, radius=0.0):
        box = (*self.p(x0, y0), *self.p(x1, y1))
        self.draw.rounded_rectangle(box, radius=radius * self.scale, fill=fill, outline=outline,
                                    width=max(0, round(width * self.scale)))

    def png(self):
        small = self.image.resize((self.size, self.size), Image.LANCZOS)
        data = io.BytesIO()
        small.save(data, format="PNG", optimize=False)
        return data.getvalue()

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0):
        box = (*self.p(x0, y0), *self.p(x1, y1))
        self.draw.ellipse(box, fill=fill, outline=outline, width=max(0, round(width * self.scale)))

    def arc(self, x, y, radius, start, end, fill, width):
        """An arc of the circle round (x, y) from start to end degrees, clockwise from east."""
        box = (*self.p(x - radius, y - radius), *self.p(x + radius, y + radius))
        self.draw.arc(box, start, end, fill=fill, width=max(1, round(width * self.scale)))

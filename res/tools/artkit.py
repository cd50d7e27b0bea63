"""Drawing primitives shared by the Quillmoor artwork scripts.

Everything here is deterministic: noise comes from seeded generators and all
shapes are rendered supersampled, then box-reduced, so the same inputs give
the same bytes on every run.
"""

import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/opentype/noto/"
SC_INDEX = 2  # Simplified Chinese face inside the Noto CJK collections

# The house palette: dark woods, bronze and gold.
INK = (14, 9, 6)
DEEP = (28, 18, 11)
WOOD_DARK = (40, 25, 15)
WOOD = (74, 47, 27)
WOOD_LIGHT = (104, 68, 38)
BRONZE_DARK = (84, 55, 27)
BRONZE = (142, 98, 50)
BRONZE_LIGHT = (202, 152, 84)
GOLD_DARK = (146, 100, 38)
GOLD = (222, 178, 92)
GOLD_LIGHT = (255, 234, 168)
PARCHMENT = (228, 204, 156)

GOLD_STOPS = [(0.0, (255, 240, 184)), (0.38, (240, 196, 104)), (0.55, (186, 128, 46)),
              (0.75, (226, 176, 86)), (1.0, (150, 96, 34))]


def font(kind, size):
    """kind: 'serif-bold', 'serif', 'sans-bold' or 'sans' (all Noto CJK SC)."""
    files = {"serif-bold": "NotoSerifCJK-Bold.ttc", "serif": "NotoSerifCJK-Regular.ttc",
             "sans-bold": "NotoSansCJK-Bold.ttc", "sans": "NotoSansCJK-Regular.ttc"}
    return ImageFont.truetype(FONT_DIR + files[kind], size, index=SC_INDEX)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def ramp(stops, t):
    """Colour at t (0..1) along a list of (position, colour) stops."""
    t = min(max(t, 0.0), 1.0)
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, 0.0 if p1 == p0 else (t - p0) / (p1 - p0))
    return stops[-1][1]


def vgradient(size, stops):
    w, h = size
    col = Image.new("RGB", (1, h))
    col.putdata([ramp(stops, (y + 0.5) / h) for y in range(h)])
    return col.resize((w, h), Image.NEAREST)


def hgradient(size, stops):
    w, h = size
    row = Image.new("RGB", (w, 1))
    row.putdata([ramp(stops, (x + 0.5) / w) for x in range(w)])
    return row.resize((w, h), Image.NEAREST)


def radial(size, center, radius, inner=255, outer=0, power=1.0):
    """L image falling from `inner` at center to `outer` at `radius` and beyond."""
    # Pillow's 256 px radial gradient reads 181 at the middle of each edge.
    half = max(1, int(radius * 1.45))
    reach = 1.45 * 256 / 181.0
    lut = [int(round(inner + (outer - inner) * min(1.0, v * reach / 256.0) ** power))
           for v in range(256)]
    base = Image.radial_gradient("L").resize((2 * half, 2 * half), Image.BILINEAR).point(lut)
    out = Image.new("L", size, outer)
    out.paste(base, (int(round(center[0])) - half, int(round(center[1])) - half))
    return out


def noise(size, cell, seed, stretch=(1, 1)):
    """Smooth value noise: random cells of `cell` px (scaled by stretch), bicubic upsampled."""
    rng = random.Random(seed)
    w, h = size
    cw = max(2, w // (cell * stretch[0]) + 2)
    ch = max(2, h // (cell * stretch[1]) + 2)
    small = Image.frombytes("L", (cw, ch), bytes(rng.randrange(256) for _ in range(cw * ch)))
    return small.resize((w, h), Image.BICUBIC)


def contrast(img, lo, hi):
    """Stretch an L image so that `lo`..`hi` maps to 0..255."""
    span = max(1, hi - lo)
    return img.point([min(255, max(0, (v - lo) * 255 // span)) for v in range(256)])


def colorize(gray, dark, light):
    """Map an L image onto a two-colour ramp."""
    bands = [gray.point([int(d + (l - d) * v / 255) for v in range(256)])
             for d, l in zip(dark, light)]
    return Image.merge("RGB", bands)


def tint(gray, color):
    """L image scaled into an RGB colour (used for additive light)."""
    return Image.merge("RGB", [gray.point([v * c // 255 for v in range(256)]) for c in color])


def scale_l(gray, factor):
    return gray.point([min(255, int(v * factor)) for v in range(256)])


def solid(size, color):
    return Image.new("RGB", size, color)


def paint(base, layer, mask):
    """Paint `layer` (image or colour) onto RGB `base` through L `mask`, in place."""
    if not isinstance(layer, Image.Image):
        layer = solid(base.size, layer)
    base.paste(layer, (0, 0), mask)


class Shape:
    """An antialiased coverage mask drawn at `ss` times the final resolution."""

    def __init__(self, size, ss=4):
        self.size = size
        self.ss = ss
        self.img = Image.new("L", (size[0] * ss, size[1] * ss), 0)
        self.draw = ImageDraw.Draw(self.img)

    def _s(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def _box(self, box):
        x0, y0, x1, y1 = box
        s = self.ss
        return (x0 * s, y0 * s, x1 * s - 1, y1 * s - 1)

    def rect(self, box, fill=255, radius=0):
        if radius:
            self.draw.rounded_rectangle(self._box(box), radius * self.ss, fill=fill)
        else:
            self.draw.rectangle(self._box(box), fill=fill)
        return self

    def ellipse(self, box, fill=255):
        self.draw.ellipse(self._box(box), fill=fill)
        return self

    def circle(self, c, r, fill=255):
        return self.ellipse((c[0] - r, c[1] - r, c[0] + r, c[1] + r), fill)

    def ring(self, c, r, width, fill=255):
        s = self.ss
        self.draw.ellipse(self._box((c[0] - r, c[1] - r, c[0] + r, c[1] + r)),
                          outline=fill, width=int(width * s))
        return self

    def poly(self, pts, fill=255):
        self.draw.polygon(self._s(pts), fill=fill)
        return self

    def line(self, pts, width, fill=255, round_caps=True):
        s = self.ss
        self.draw.line(self._s(pts), fill=fill, width=int(round(width * s)), joint="curve")
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                self.circle((x, y), width / 2.0, fill)
        return self

    def arc(self, c, r, start, end, width, fill=255):
        s = self.ss
        self.draw.arc(self._box((c[0] - r, c[1] - r, c[0] + r, c[1] + r)), start, end,
                      fill=fill, width=int(round(width * s)))
        return self

    def text(self, pos, txt, fnt_kind, size, fill=255, anchor="mm", stroke=0, sx=1.0):
        """Text at final-resolution `pos`; `sx` squeezes it horizontally."""
        s = self.ss
        fnt = font(fnt_kind, int(round(size * s)))
        if sx == 1.0:
            self.draw.text((pos[0] * s, pos[1] * s), txt, fill=fill, font=fnt, anchor=anchor,
                           stroke_width=int(stroke * s), stroke_fill=fill)
            return self
        tmp = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(tmp).text((pos[0] * s, pos[1] * s), txt, fill=fill, font=fnt,
                                 anchor=anchor, stroke_width=int(stroke * s), stroke_fill=fill)
        box = tmp.getbbox()
        if box:
            part = tmp.crop(box)
            nw = max(1, int(round(part.width * sx)))
            part = part.resize((nw, part.height), Image.LANCZOS)
            cx = (box[0] + box[2]) / 2.0
            self.img.paste(part, (int(round(cx - nw / 2.0)), box[1]),
                           part)
        return self

    def mask(self):
        return self.img.reduce(self.ss)


def text_mask(size, pos, txt, kind, px, anchor="lm"):
    """Text drawn at final resolution, so FreeType's hinting keeps small sizes crisp."""
    img = Image.new("L", size, 0)
    ImageDraw.Draw(img).text(pos, txt, fill=255, font=font(kind, px), anchor=anchor)
    return img


def text_width(txt, kind, px):
    return font(kind, px).getlength(txt)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def minus(a, b):
    return ImageChops.subtract(a, b)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def grow(mask, radius):
    """Dilate a coverage mask by about `radius` pixels (blur, then lift)."""
    blurred = mask.filter(ImageFilter.GaussianBlur(radius / 2.0))
    return blurred.point([min(255, v * 4) for v in range(256)])


def shrink(mask, radius):
    """Erode a coverage mask by about `radius` pixels."""
    blurred = mask.filter(ImageFilter.GaussianBlur(radius / 2.0))
    return blurred.point([max(0, (v - 191) * 4) for v in range(256)])


def bevel(height, blur, gain, light=(-1, -1)):
    """Highlight and shade masks for a height field lit from `light` (a unit step)."""
    h = height.filter(ImageFilter.GaussianBlur(blur)) if blur else height
    dx, dy = light
    toward = ImageChops.offset(h, dx, dy)
    away = ImageChops.offset(h, -dx, -dy)
    hi = ImageChops.subtract(toward, away, 1.0 / gain)
    lo = ImageChops.subtract(away, toward, 1.0 / gain)
    return hi, lo


def light(base, hi, lo, hi_color=(255, 226, 160), lo_color=(190, 200, 210), mask=None):
    """Apply bevel light to `base` (in place when `mask` given, else returned)."""
    out = ImageChops.add(base, tint(hi, hi_color))
    out = ImageChops.subtract(out, tint(lo, lo_color))
    if mask is None:
        return out
    base.paste(out, (0, 0), mask)
    return base


def shadow(mask, offset, blur, strength):
    """Soft shadow coverage of `mask`, moved by `offset`."""
    moved = ImageChops.offset(mask, offset[0], offset[1])
    return scale_l(moved.filter(ImageFilter.GaussianBlur(blur)), strength)


def gold_text_layer(size, shape_mask, stops=GOLD_STOPS, top=None, bottom=None, gain=3.0,
                    blur=1.2):
    """Gold fill for `shape_mask`: vertical gradient between rows top..bottom plus bevel."""
    w, h = size
    box = shape_mask.getbbox() or (0, 0, w, h)
    top = box[1] if top is None else top
    bottom = box[3] if bottom is None else bottom
    grad = Image.new("RGB", size, stops[-1][1])
    band = vgradient((w, max(1, bottom - top)), stops)
    grad.paste(band, (0, top))
    hi, lo = bevel(shape_mask, blur, gain)
    return light(grad, hi, lo, (255, 244, 200), (120, 110, 100))


def desaturate(img, amount, toward=None):
    """Blend towards grey (or `toward`) by `amount` 0..1."""
    grey = img.convert("L").convert("RGB")
    if toward is not None:
        grey = ImageChops.multiply(grey, solid(img.size, toward))
    return Image.blend(img, grey, amount)


def darken(img, factor):
    return img.point([int(v * factor) for v in range(256)] * len(img.getbands()))


def brighten(img, factor):
    return img.point([min(255, int(v * factor)) for v in range(256)] * len(img.getbands()))

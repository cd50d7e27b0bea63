"""The Quillmoor emblem: a quill crossing a crescent moon."""

import math

from artkit import Shape


def quill(shape, nib, tip, width, fill=255, bend=0.06, notches=True):
    """A feather from `nib` to `tip`; `width` is the vane's widest span."""
    (x0, y0), (x1, y1) = nib, tip
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    nx, ny = -uy, ux
    start = 0.24

    def axis(t):
        b = bend * length * t * (1.0 - t) * 4.0
        return x0 + ux * length * t + nx * b, y0 + uy * length * t + ny * b

    def spread(t):
        if t <= start:
            return 0.0
        return math.sin(math.pi * (t - start) / (1.0 - start) * 0.92) ** 0.65

    steps = [start + (1.0 - start) * i / 40.0 for i in range(41)]
    left, right = [], []
    for t in steps:
        cx, cy = axis(t)
        g = spread(t)
        left.append((cx + nx * width * 0.58 * g, cy + ny * width * 0.58 * g))
        right.append((cx - nx * width * 0.42 * g, cy - ny * width * 0.42 * g))
    shape.poly(left + [axis(1.0)] + right[::-1], fill)
    if notches:
        cut = 0 if fill else 255
        for t, side, depth in ((0.46, 1, 0.5), (0.66, -1, 0.45), (0.8, 1, 0.35)):
            cx, cy = axis(t)
            g = spread(t) * width * (0.58 if side > 0 else 0.42)
            ex, ey = cx + nx * side * g * 1.1, cy + ny * side * g * 1.1
            ix, iy = cx + nx * side * g * (1 - depth), cy + ny * side * g * (1 - depth)
            shape.poly([(ex, ey), (ix + ux * width * 0.05, iy + uy * width * 0.05),
                        (ex + ux * width * 0.32, ey + uy * width * 0.32)], cut)
    # The shaft runs through the vane and ends in a cut nib.
    sx, sy = axis(start)
    w = max(0.8, width * 0.09)
    shape.poly([(x0, y0), (sx + nx * w, sy + ny * w), (sx - nx * w, sy - ny * w)], fill)
    shape.line([axis(start), axis(0.95)], max(0.7, width * 0.07), fill)


def crescent(shape, center, radius, fill=255, phase=(0.42, -0.22)):
    """A crescent opening towards upper right by default."""
    cx, cy = center
    shape.circle(center, radius, fill)
    bite = (cx + radius * phase[0], cy + radius * phase[1])
    shape.circle(bite, radius * 0.84, 0 if fill else 255)


def emblem(canvas, center, size, ss=4):
    """Masks (moon, quill) of the emblem: a crescent with a quill sweeping up through it."""
    cx, cy = center
    moon = Shape(canvas, ss)
    crescent(moon, (cx - size * 0.08, cy + size * 0.02), size * 0.40)
    pen = Shape(canvas, ss)
    quill(pen, (cx - size * 0.36, cy + size * 0.44), (cx + size * 0.44, cy - size * 0.46),
          size * 0.30)
    return moon.mask(), pen.mask()

"""Icon IDR_MAINFRAME: a gold quill and crescent on a dark bronze shield, 64 x 64,
24-bit colour."""

import math
import struct

from PIL import ImageChops

import artkit as k
from emblem import crescent, quill

SIZE = 64


def _shield(s, inset):
    """A heater shield, shrunk by `inset`."""
    top, bottom, half = 5 + inset, 61 - inset * 1.5, 27 - inset
    shoulder = 30
    pts = [(32 - half, top + 2), (32, top - 0.5), (32 + half, top + 2)]
    for i in range(1, 31):
        t = i / 30.0
        y = shoulder + (bottom - shoulder) * t
        pts.append((32 + half * math.cos(t * math.pi / 2) ** 0.75, y))
    for i in range(30, 0, -1):
        t = i / 30.0
        y = shoulder + (bottom - shoulder) * t
        pts.append((32 - half * math.cos(t * math.pi / 2) ** 0.75, y))
    s.poly(pts)
    return s


def render():
    size = (SIZE, SIZE)
    outer = _shield(k.Shape(size, 8), 0).mask()
    rim = _shield(k.Shape(size, 8), 1.4).mask()
    field = _shield(k.Shape(size, 8), 5).mask()
    img = k.solid(size, (22, 13, 6))
    bronze = k.vgradient(size, [(0, (232, 186, 110)), (0.5, (160, 110, 54)), (1, (104, 66, 30))])
    hi, lo = k.bevel(rim, 0.8, 3.0)
    k.paint(img, k.light(bronze, hi, lo, (255, 240, 200), (140, 140, 140)), rim)
    k.paint(img, (24, 14, 6), _shield(k.Shape(size, 8), 4.2).mask())
    inside = k.colorize(k.radial(size, (28, 24), 40, 255, 0, 1.0), (34, 20, 10), (104, 68, 36))
    k.paint(img, inside, field)

    moon = k.Shape(size, 8)
    crescent(moon, (25, 27), 11.5)
    moon = k.intersect(moon.mask(), field)
    pen = k.Shape(size, 8)
    quill(pen, (19, 55), (47, 11), 15)
    pen = pen.mask()
    marks = k.union(moon, pen)
    k.paint(img, (12, 7, 3), k.shadow(k.grow(marks, 1.2), (1, 1), 0.7, 1.0))
    k.paint(img, k.light(k.vgradient(size, [(0, (250, 238, 206)), (1, (186, 158, 112))]),
                         *k.bevel(moon, 0.6, 2.0), (255, 255, 255), (90, 80, 70)), moon)
    gold = k.gold_text_layer(size, pen, top=11, bottom=55, gain=2.5, blur=0.7)
    k.paint(img, gold, pen)
    # One bit of mask: edge pixels at least half covered stay, darkened towards the outline.
    edge = ImageChops.subtract(outer, rim)
    k.paint(img, (22, 13, 6), edge)
    mask = outer.point([255 if v >= 112 else 0 for v in range(256)])
    return img, mask


def ico_bytes(img, mask):
    """A one-image .ico: 24-bit XOR bitmap and a 1-bit AND mask, both bottom-up."""
    w, h = img.size
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b = img.getpixel((x, y))
            xor += bytes((b, g, r))
        xor += b"\0" * ((-w * 3) % 4)
    row_bytes = ((w + 31) // 32) * 4
    andmask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            if mask.getpixel((x, y)) == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        andmask += row
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 24, 0, len(xor) + len(andmask),
                         0, 0, 0, 0)
    image = header + bytes(xor) + bytes(andmask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def preview(img, mask):
    """The icon as RGBA, for looking at it."""
    out = img.convert("RGBA")
    out.putalpha(mask)
    return out


#!/usr/bin/python3
"""Checks the generated artwork's sizes and formats; optionally draws a contact sheet.

    /usr/bin/python3 res/tools/check_art.py [--sheet out.png]
"""

import os
import struct
import sys

from PIL import Image

ART = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art")

# file -> (resource id, width, height, PIL mode)
EXPECTED = {
    "frame.png": (155, 1334, 725, "RGBA"),
    "login_close.png": (160, 54, 216, "RGBA"),
    "login_minimize.png": (162, 39, 156, "RGBA"),
    "band_boss.png": (164, 106, 120, "RGB"),
    "band_close.png": (166, 30, 120, "RGB"),
    "band_full.png": (167, 64, 120, "RGB"),
    "band_maximize.png": (168, 29, 120, "RGB"),
    "band_minimize.png": (169, 29, 120, "RGB"),
    "band_refresh.png": (170, 82, 120, "RGB"),
    "band_server.png": (171, 61, 120, "RGB"),
    "confirm_ok.png": (175, 74, 104, "RGB"),
    "confirm_cancel.png": (176, 74, 104, "RGB"),
    "band_restore.png": (189, 29, 120, "RGB"),
    "band_clean.png": (1000, 87, 120, "RGB"),
    "title_band.bmp": (136, 66, 30, "RGB"),
    "logo.bmp": (141, 83, 30, "RGB"),
    "confirm_back.bmp": (177, 256, 110, "RGB"),
    "veil.bmp": (187, 57, 40, "P"),
}
BMP_BITS = {"title_band.bmp": 24, "logo.bmp": 24, "confirm_back.bmp": 24, "veil.bmp": 8}
CLEAR_POINTS = [(3, 3), (1330, 3), (3, 721), (1330, 721)]
KEY = (255, 255, 0, 255)


def check(errors):
    for name, (rid, w, h, mode) in EXPECTED.items():
        img = Image.open(os.path.join(ART, name))
        if img.size != (w, h) or img.mode != mode:
            errors.append("%s (%d): %s %s, want %dx%d %s" % (name, rid, img.size, img.mode,
                                                            w, h, mode))
    for name, bits in BMP_BITS.items():
        with open(os.path.join(ART, name), "rb") as f:
            head = f.read(30)
        if head[:2] != b"BM" or struct.unpack("<H", head[28:30])[0] != bits:
            errors.append("%s: want a %d-bit BMP" % (name, bits))
    veil = Image.open(os.path.join(ART, "veil.bmp")).convert("RGB")
    if veil.getextrema() != ((0, 0), (0, 0), (0, 0)):
        errors.append("veil.bmp: every pixel must be black")
    for name in ("login_close.png", "login_minimize.png"):
        img = Image.open(os.path.join(ART, name))
        alphas = set(img.getchannel("A").getdata())
        if not alphas <= {0, 255}:
            errors.append("%s: partial alpha %s" % (name, sorted(alphas - {0, 255})[:5]))
        if KEY in set(img.getdata()):
            errors.append("%s: uses the key colour" % name)
    frame = Image.open(os.path.join(ART, "frame.png"))
    for p in CLEAR_POINTS:
        if frame.getpixel(p)[3] != 0:
            errors.append("frame.png: %s is not transparent" % (p,))
    alphas = set(frame.getchannel("A").getdata())
    if not (0 in alphas and 255 in alphas and len(alphas) > 32):
        errors.append("frame.png: alpha must mix clear, partial and opaque pixels")
    band = Image.open(os.path.join(ART, "title_band.bmp")).convert("RGB")
    column = [band.getpixel((0, y)) for y in range(30)]
    if any(band.getpixel((x, y)) != column[y] for x in range(66) for y in range(30)):
        errors.append("title_band.bmp: must be uniform along its width")
    for name in ("band_boss.png", "band_clean.png", "band_refresh.png"):
        img = Image.open(os.path.join(ART, name))
        for x in (img.width - 2, img.width - 1):
            for y in range(120):
                if img.getpixel((x, y)) != column[y % 30]:
                    errors.append("%s: column %d must be plain band" % (name, x))
                    break
    with open(os.path.join(ART, "quillmoor.ico"), "rb") as f:
        data = f.read()
    _, kind, count = struct.unpack("<HHH", data[:6])
    w, h, _, _, _, bits, _, offset = struct.unpack("<BBBBHHII", data[6:22])
    hdr_bits = struct.unpack("<H", data[offset + 14:offset + 16])[0]
    if (kind, count, w, h, bits, hdr_bits) != (1, 1, 64, 64, 24, 24):
        errors.append("quillmoor.ico: want one 64x64 24-bit image")


def _band_mockup(width, state=0):
    """The title band as the game window lays it out, buttons in one state."""
    band = Image.open(os.path.join(ART, "title_band.bmp")).convert("RGB")
    out = band.resize((width, 30), Image.NEAREST)
    out.paste(Image.open(os.path.join(ART, "logo.bmp")).convert("RGB"), (0, 0))
    x = width - 2
    for name, step in (("band_close", 0), ("band_restore", 0), ("band_minimize", 0),
                       ("band_full", 40), ("band_boss", -2), ("band_clean", -2),
                       ("band_refresh", -2), ("band_server", 2)):
        img = Image.open(os.path.join(ART, name + ".png")).convert("RGB")
        w = img.width - 2 if step == -2 else img.width
        x -= w + max(step, 0)
        out.paste(img.crop((0, state * 30, w, state * 30 + 30)), (x, 0))
    return out


def _panel_mockup(frame, state=0):
    """The frame with the login panel's two buttons on it."""
    out = frame.copy()
    for name, at in (("login_minimize.png", (1173, 137)), ("login_close.png", (1208, 115))):
        img = Image.open(os.path.join(ART, name))
        side = img.width
        cell = img.crop((0, state * side, side, state * side + side))
        out.paste(cell, at, cell.getchannel("A").point([0] + [255] * 255))
    return out


def sheet(path):
    """Every image enlarged on the panel's yellow key, the band and the frame as laid out."""
    tiles = []
    for name in EXPECTED:
        if name == "frame.png":
            continue
        img = Image.open(os.path.join(ART, name)).convert("RGBA")
        zoom = 3 if img.width < 120 else 2
        tiles.append(img.resize((img.width * zoom, img.height * zoom), Image.NEAREST))
    icon = Image.open(os.path.join(ART, "quillmoor.ico")).convert("RGBA")
    tiles.append(icon.resize((192, 192), Image.NEAREST))
    tiles.append(icon.resize((32, 32), Image.LANCZOS))
    for state in range(3):
        band = _band_mockup(1000, state)
        tiles.append(band.convert("RGBA").resize((2000, 60), Image.NEAREST).crop(
            (0, 0, 1380, 60)))
        tiles.append(band.convert("RGBA").resize((2000, 60), Image.NEAREST).crop(
            (620, 0, 2000, 60)))
    frame = Image.open(os.path.join(ART, "frame.png"))
    width = 1400
    x = y = 10
    row_h = 0
    placed = []
    for t in tiles:
        if x + t.width > width:
            x, y, row_h = 10, y + row_h + 10, 0
        placed.append((t, x, y))
        x += t.width + 10
        row_h = max(row_h, t.height)
    top = y + row_h + 10
    out = Image.new("RGBA", (width, top + 2 * (frame.height + 10)), (60, 60, 60, 255))
    for t, x, y in placed:
        checker = Image.new("RGBA", t.size, (255, 255, 0, 255))
        out.paste(Image.alpha_composite(checker, t), (x, y))
    for i, bg in enumerate(((128, 128, 128, 255), (236, 236, 236, 255))):
        base = Image.new("RGBA", frame.size, bg)
        shown = Image.alpha_composite(base, _panel_mockup(frame, i))
        out.paste(shown, (10, top + i * (frame.height + 10)))
    out.convert("RGB").save(path)


def main():
    errors = []
    check(errors)
    for e in errors:
        print("FAIL", e)
    if "--sheet" in sys.argv:
        sheet(sys.argv[sys.argv.index("--sheet") + 1])
    print("ok" if not errors else "%d problem(s)" % len(errors))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())

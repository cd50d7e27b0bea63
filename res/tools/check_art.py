#!/usr/bin/python3
"""Checks the generated artwork's sizes and formats; optionally draws a contact sheet.

    /usr/bin/python3 res/tools/check_art.py [--sheet out.png]
"""

import os
import re
import struct
import sys

from PIL import Image

import resource_ids

RES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(RES, "art")
RC = os.path.join(RES, "Quillmoor.rc")

# file -> (resource id, width, height, PIL mode)
EXPECTED = {
    "frame.png": ("IDP_LOGIN_FRAME", 1334, 725, "RGBA"),
    "login_close.png": ("IDP_LOGIN_CLOSE", 54, 216, "RGBA"),
    "login_minimize.png": ("IDP_LOGIN_MINIMIZE", 39, 156, "RGBA"),
    "band_boss.png": ("IDP_BTN_BOSS", 106, 120, "RGB"),
    "band_close.png": ("IDP_BTN_CLOSE", 30, 120, "RGB"),
    "band_full.png": ("IDP_BTN_FULL", 64, 120, "RGB"),
    "band_maximize.png": ("IDP_BTN_MAX", 29, 120, "RGB"),
    "band_minimize.png": ("IDP_BTN_MIN", 29, 120, "RGB"),
    "band_refresh.png": ("IDP_BTN_REFRESH", 82, 120, "RGB"),
    "band_server.png": ("IDP_BTN_SERVER", 61, 120, "RGB"),
    "confirm_ok.png": ("IDP_CONFIRM_OK", 74, 104, "RGB"),
    "confirm_cancel.png": ("IDP_CONFIRM_CANCEL", 74, 104, "RGB"),
    "band_restore.png": ("IDP_BTN_NORMAL", 29, 120, "RGB"),
    "band_clean.png": ("IDP_BTN_CLEAN", 87, 120, "RGB"),
    "title_band.bmp": ("IDB_TITLE_BAND", 66, 30, "RGB"),
    "logo.bmp": ("IDB_LOGO", 83, 30, "RGB"),
    "confirm_back.bmp": ("IDB_CONFIRM_BACK", 256, 110, "RGB"),
    "veil.bmp": ("IDB_VEIL", 57, 40, "P"),
}
BMP_BITS = {"title_band.bmp": 24, "logo.bmp": 24, "confirm_back.bmp": 24, "veil.bmp": 8}
CLEAR_POINTS = [(3, 3), (1330, 3), (3, 721), (1330, 721)]
KEY = (255, 255, 0, 255)


def _image(name):
    """One of the artwork's images, read whole so that no file stays open."""
    with Image.open(os.path.join(ART, name)) as img:
        img.load()
        return img


def _script_files():
    """{resource id name: file} of the resource script's artwork lines."""
    line = re.compile(r'(\w+)\s+(?:PNG|BITMAP|ICON)\s+"art/([^"]+)"')
    with open(RC, encoding="utf-8") as script:
        return {m[1]: m[2] for m in map(line.match, script) if m}


def check(errors):
    ids = resource_ids.read()
    files = _script_files()
    for name, (rid, w, h, mode) in EXPECTED.items():
        if rid not in ids:
            errors.append("%s: %s is not in resource.h" % (name, rid))
        if files.get(rid) != name:
            errors.append("%s: the resource script gives %s %s" % (name, rid, files.get(rid)))
        img = _image(name)
        if img.size != (w, h) or img.mode != mode:
            errors.append("%s (%s): %s %s, want %dx%d %s" % (name, rid, img.size, img.mode,
                                                            w, h, mode))
    for name, bits in BMP_BITS.items():
        with open(os.path.join(ART, name), "rb") as f:
            head = f.read(30)
        if head[:2] != b"BM" or struct.unpack("<H", head[28:30])[0] != bits:
            errors.append("%s: want a %d-bit BMP" % (name, bits))
    veil = _image("veil.bmp").convert("RGB")
    if veil.getextrema() != ((0, 0), (0, 0), (0, 0)):
        errors.append("veil.bmp: every pixel must be black")
    for name in ("login_close.png", "login_minimize.png"):
        img = _image(name)
        alphas = set(img.getchannel("A").getdata())
        if not alphas <= {0, 255}:
            errors.append("%s: partial alpha %s" % (name, sorted(alphas - {0, 255})[:5]))
        if KEY in set(img.getdata()):
            errors.append("%s: uses the key colour" % name)
    frame = _image("frame.png")
    for p in CLEAR_POINTS:
        if frame.getpixel(p)[3] != 0:
            errors.append("frame.png: %s is not transparent" % (p,))
    alphas = set(frame.getchannel("A").getdata())
    if not (0 in alphas and 255 in alphas and len(alphas) > 32):
        errors.append("frame.png: alpha must mix clear, partial and opaque pixels")
    band = _image("title_band.bmp").convert("RGB")
    column = [band.getpixel((0, y)) for y in range(30)]
    if any(band.getpixel((x, y)) != column[y] for x in range(66) for y in range(30)):
        errors.append("title_band.bmp: must be uniform along its width")
    for name in ("band_boss.png", "band_clean.png", "band_refresh.png"):
        img = _image(name)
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
    band = _image("title_band.bmp").convert("RGB")
    out = band.resize((width, 30), Image.NEAREST)
    out.paste(_image("logo.bmp").convert("RGB"), (0, 0))
    x = width - 2
    for name, step in (("band_close", 0), ("band_restore", 0), ("band_minimize", 0),
                       ("band_full", 40), ("band_boss", -2), ("band_clean", -2),
                       ("band_refresh", -2), ("band_server", 2)):
        img = _image(name + ".png").convert("RGB")
        w = img.width - 2 if step == -2 else img.width
        x -= w + max(step, 0)
        out.paste(img.crop((0, state * 30, w, state * 30 + 30)), (x, 0))
    return out


def _panel_mockup(frame, state=0):
    """The frame with the login panel's two buttons on it."""
    out = frame.copy()
    for name, at in (("login_minimize.png", (1173, 137)), ("login_close.png", (1208, 115))):
        img = _image(name)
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
        img = _image(name).convert("RGBA")
        zoom = 3 if img.width < 120 else 2
        tiles.append(img.resize((img.width * zoom, img.height * zoom), Image.NEAREST))
    icon = _image("quillmoor.ico").convert("RGBA")
    tiles.append(icon.resize((192, 192), Image.NEAREST))
    tiles.append(icon.resize((32, 32), Image.LANCZOS))
    for state in range(3):
        band = _band_mockup(1000, state)
        tiles.append(band.convert("RGBA").resize((2000, 60), Image.NEAREST).crop(
            (0, 0, 1380, 60)))
        tiles.append(band.convert("RGBA").resize((2000, 60), Image.NEAREST).crop(
            (620, 0, 2000, 60)))
    frame = _image("frame.png")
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

"""Confirmation dialog background IDB_CONFIRM_BACK, its buttons IDP_CONFIRM_OK and
IDP_CONFIRM_CANCEL, and the veil IDB_VEIL."""

from PIL import Image, ImageChops

import artkit as k

BACK_SIZE = (256, 110)
OK_AT, CANCEL_AT = (40, 72), (140, 72)
PLATE = (74, 26)


def _corner(s, x, y, sx, sy):
    """A small gold flourish tucked into one corner; (sx, sy) point inwards."""
    s.poly([(x, y), (x + sx * 4, y + sy * 1.2), (x + sx * 1.2, y + sy * 4)])
    s.line([(x + sx * 3, y + sy * 1), (x + sx * 14, y + sy * 1)], 1.0)
    s.line([(x + sx * 1, y + sy * 3), (x + sx * 1, y + sy * 14)], 1.0)
    s.circle((x + sx * 16.5, y + sy * 1), 1.3)
    s.circle((x + sx * 1, y + sy * 16.5), 1.3)
    s.arc((x + sx * 7, y + sy * 7), 3.2, *(_quadrant(sx, sy)), 1.0)


def _quadrant(sx, sy):
    if sx > 0 and sy > 0:
        return 180, 270
    if sx < 0 and sy > 0:
        return 270, 360
    if sx > 0:
        return 90, 180
    return 0, 90


def background():
    w, h = BACK_SIZE
    img = k.vgradient(BACK_SIZE, [(0, (58, 38, 23)), (0.45, (44, 29, 18)), (1, (30, 19, 11))])
    grain = k.contrast(k.noise(BACK_SIZE, 2, 51, stretch=(10, 1)), 60, 200)
    img = ImageChops.multiply(img, k.colorize(grain, (218, 218, 218), (255, 255, 255)))
    k.paint(img, (14, 9, 5), k.radial(BACK_SIZE, (w / 2, h / 2), 150, 0, 140, 2.2))
    frame = k.Shape(BACK_SIZE)
    frame.rect((0, 0, w, h)).rect((4, 4, w - 4, h - 4), fill=0)
    bronze = k.vgradient(BACK_SIZE, [(0, (214, 170, 100)), (1, (120, 80, 38))])
    fmask = frame.mask()
    hi, lo = k.bevel(fmask, 0.6, 2.0)
    k.paint(img, k.light(bronze, hi, lo, (255, 240, 200), (120, 120, 120)), fmask)
    k.paint(img, (12, 7, 3), k.Shape(BACK_SIZE).rect((0, 0, w, h)).rect(
        (1, 1, w - 1, h - 1), fill=0).mask())
    k.paint(img, (12, 7, 3), k.Shape(BACK_SIZE).rect((4, 4, w - 4, h - 4)).rect(
        (5, 5, w - 5, h - 5), fill=0).mask())
    inner = k.Shape(BACK_SIZE).rect((8, 8, w - 8, h - 8)).rect((9, 9, w - 9, h - 9), fill=0)
    k.paint(img, (150, 110, 58), inner.mask())
    orn = k.Shape(BACK_SIZE)
    for x, y, sx, sy in ((11, 11, 1, 1), (w - 11, 11, -1, 1), (11, h - 11, 1, -1),
                         (w - 11, h - 11, -1, -1)):
        _corner(orn, x, y, sx, sy)
    rule = k.Shape(BACK_SIZE)
    rule.poly([(92, 31), (124, 30.4), (124, 31.6)]).poly([(164, 31), (132, 30.4), (132, 31.6)])
    rule.poly([(128, 28.5), (130.5, 31), (128, 33.5), (125.5, 31)])
    gold = k.union(orn.mask(), rule.mask())
    k.paint(img, (10, 6, 3), ImageChops.offset(gold, 1, 1))
    k.paint(img, k.gold_text_layer(BACK_SIZE, gold, top=8, bottom=h - 8, gain=1.5, blur=0.5),
            gold)
    return img


def _plate(caption, state, ground):
    w, h = PLATE
    plate = k.Shape(PLATE).rect((0.5, 0.5, w - 0.5, h - 0.5), radius=5).mask()
    face = k.Shape(PLATE).rect((2, 2, w - 2, h - 2), radius=4).mask()
    stops = {"normal": [(0, (140, 94, 50)), (1, (76, 48, 24))],
             "hover": [(0, (176, 122, 66)), (1, (98, 62, 30))],
             "pressed": [(0, (64, 40, 20)), (1, (100, 66, 34))],
             "disabled": [(0, (96, 84, 72)), (1, (64, 56, 48))]}[state]
    body = k.solid(PLATE, (26, 15, 7))
    rim = k.vgradient(PLATE, [(0, (236, 196, 120)), (1, (132, 90, 42))])
    if state == "disabled":
        rim = k.desaturate(rim, 0.85)
    k.paint(body, rim, k.Shape(PLATE).rect((1, 1, w - 1, h - 1), radius=4.5).mask())
    k.paint(body, k.vgradient(PLATE, stops), face)
    if state == "hover":
        body = ImageChops.add(body, k.tint(k.intersect(
            k.radial(PLATE, (w / 2, h / 2), 34, 90, 0, 1.2), face), (255, 150, 60)))
    shift = 1 if state == "pressed" else 0
    if state == "pressed":
        well = k.minus(face, ImageChops.offset(face, 1, 1))
        k.paint(body, (14, 8, 3), well)
    text = k.text_mask(PLATE, (w / 2 + shift, h / 2 + shift), caption, "sans-bold", 14, "mm")
    k.paint(body, (14, 8, 3), ImageChops.offset(text, 1, 1))
    colour = {"normal": (246, 224, 176), "hover": (255, 244, 214), "pressed": (214, 190, 146),
              "disabled": (150, 140, 128)}[state]
    k.paint(body, colour, text)
    out = ground.copy()
    out.paste(body, (0, 0), plate)
    return out


def button(caption, back, at):
    ground = back.crop((at[0], at[1], at[0] + PLATE[0], at[1] + PLATE[1]))
    out = Image.new("RGB", (PLATE[0], PLATE[1] * 4))
    for i, state in enumerate(("normal", "hover", "pressed", "disabled")):
        out.paste(_plate(caption, state, ground), (0, i * PLATE[1]))
    return out


def veil():
    img = Image.new("P", (57, 40), 0)
    img.putpalette([0, 0, 0] * 256)
    return img


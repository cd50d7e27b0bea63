"""The game window's title band: texture IDB_TITLE_BAND, logo IDB_LOGO and the nine button
strips.

The band texture is uniform along its width, so every button's normal state is
drawn on exactly the band's rows and sits on the stretched band without a seam.
"""

import math

from PIL import Image, ImageChops, ImageFilter

import artkit as k
import resource_ids

R = resource_ids.load()

BAND_H = 30
# Row colours: a bronze lip, dark wood shading downwards, a gold edge at the bottom.
BAND_ROWS = ([(104, 72, 40), (78, 52, 31)] +
             [k.ramp([(0, (66, 44, 27)), (0.55, (46, 30, 18)), (1, (30, 19, 11))], i / 24.0)
              for i in range(25)] +
             [(20, 12, 7), (70, 48, 24), (150, 106, 50)])

INK = (10, 6, 3)
FILLS = {
    "normal": [(0, (240, 214, 150)), (1, (196, 148, 78))],
    "hover": [(0, (255, 244, 204)), (1, (240, 196, 112))],
    "pressed": [(0, (206, 174, 114)), (1, (160, 118, 60))],
    "disabled": [(0, (124, 108, 88)), (1, (104, 90, 72))],
}


def band(width):
    col = Image.new("RGB", (1, BAND_H))
    col.putdata(BAND_ROWS)
    return col.resize((width, BAND_H), Image.NEAREST)


# Icons: each draws into a Shape at (x, 15) as its left-middle point and returns its width.

def _cross(s, x, cy, size=12):
    r = size / 2.0
    cx = x + r
    s.line([(cx - r + 1, cy - r + 1), (cx + r - 1, cy + r - 1)], 2.2)
    s.line([(cx - r + 1, cy + r - 1), (cx + r - 1, cy - r + 1)], 2.2)
    return size


def _frame(s, box, bar=2.6):
    x0, y0, x1, y1 = box
    s.rect((x0, y0, x1, y1))
    s.rect((x0 + 1.4, y0 + bar, x1 - 1.4, y1 - 1.4), fill=0)


def _restore(s, x, cy):
    _frame(s, (x + 4, cy - 7, x + 14, cy + 3))
    s.rect((x, cy - 4, x + 11, cy + 7), fill=0)
    _frame(s, (x + 1, cy - 3, x + 11, cy + 7))
    return 14


def _maximize(s, x, cy):
    _frame(s, (x, cy - 6, x + 14, cy + 7), bar=3.2)
    return 14


def _minimize(s, x, cy):
    s.rect((x + 1, cy + 3, x + 13, cy + 5.6))
    return 14


def _arrows(s, x, cy):
    cx, r = x + 7.5, 7.5
    s.line([(cx - r + 2, cy), (cx + r - 2, cy)], 1.6)
    s.line([(cx, cy - r + 2), (cx, cy + r - 2)], 1.6)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tx, ty = cx + dx * r, cy + dy * r
        bx, by = cx + dx * (r - 4), cy + dy * (r - 4)
        s.poly([(tx, ty), (bx - dy * 3, by - dx * 3), (bx + dy * 3, by + dx * 3)])
    return 15


def _portrait(s, x, cy):
    _frame(s, (x, cy - 8, x + 13, cy + 8), bar=1.4)
    s.circle((x + 6.5, cy - 2), 2.8)
    s.ellipse((x + 2.4, cy + 2.4, x + 10.6, cy + 10))
    s.rect((x, cy + 6.6, x + 13, cy + 12), fill=0)
    s.rect((x, cy + 6.6, x + 13, cy + 8))
    return 13


def _brush(s, x, cy):
    s.line([(x + 14, cy - 8), (x + 7.5, cy - 0.5)], 2.2)
    s.poly([(x + 5.4, cy - 2.4), (x + 9.2, cy + 1.2), (x + 8.2, cy + 2.4), (x + 4.4, cy - 1.2)])
    s.poly([(x + 4.4, cy - 0.6), (x + 8.2, cy + 3.0), (x + 5.5, cy + 7.5), (x, cy + 8.5),
            (x + 1.5, cy + 3)])
    for t in ((x + 2.6, cy + 8.6, x + 4.2, cy + 4.2), (x + 4.6, cy + 8.2, x + 5.8, cy + 5.2)):
        s.line([(t[0], t[1]), (t[2], t[3])], 0.7, fill=0, round_caps=False)
    return 15


def _refresh(s, x, cy):
    """One arrow running clockwise round a circle, its head at the gap."""
    cx, r = x + 7.5, 5.8
    s.arc((cx, cy), r, 40, 318, 1.9)
    a = math.radians(318)
    px, py = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    s.poly([(px + tx * 4.2, py + ty * 4.2), (px - tx * 0.8 + nx * 3.6, py - ty * 0.8 + ny * 3.6),
            (px - tx * 0.8 - nx * 3.6, py - ty * 0.8 - ny * 3.6)])
    return 15


def _book(s, x, cy):
    s.poly([(x + 8, cy - 4), (x + 4, cy - 6.5), (x, cy - 6), (x, cy + 5.5), (x + 4, cy + 5),
            (x + 8, cy + 7.5)])
    s.poly([(x + 9, cy - 4), (x + 13, cy - 6.5), (x + 17, cy - 6), (x + 17, cy + 5.5),
            (x + 13, cy + 5), (x + 9, cy + 7.5)])
    for dy in (-2.5, 0.5, 3.5):
        s.line([(x + 2, cy + dy - 1.2), (x + 6.5, cy + dy)], 0.7, fill=0, round_caps=False)
        s.line([(x + 10.5, cy + dy), (x + 15, cy + dy - 1.2)], 0.7, fill=0, round_caps=False)
    return 17


# name, strip width, shown width, icon, caption, glow colour
BUTTONS = {
    R.IDP_BTN_CLOSE: ("close", 30, 30, lambda s, x, cy: _cross(s, x, cy), None, (150, 46, 24)),
    R.IDP_BTN_NORMAL: ("restore", 29, 29, _restore, None, (110, 70, 28)),
    R.IDP_BTN_MAX: ("maximize", 29, 29, _maximize, None, (110, 70, 28)),
    R.IDP_BTN_MIN: ("minimize", 29, 29, _minimize, None, (110, 70, 28)),
    R.IDP_BTN_FULL: ("full", 64, 64, _arrows, "全屏", (110, 70, 28)),
    R.IDP_BTN_BOSS: ("boss", 106, 104, _portrait, "老板键(F10)", (110, 70, 28)),
    R.IDP_BTN_CLEAN: ("clean", 87, 85, _brush, "清除缓存", (110, 70, 28)),
    R.IDP_BTN_REFRESH: ("refresh", 82, 80, _refresh, "刷新(F5)", (110, 70, 28)),
    R.IDP_BTN_SERVER: ("server", 61, 61, _book, "选服", (110, 70, 28)),
}

ICON_WIDTH = {"close": 12, "restore": 14, "maximize": 14, "minimize": 14, "full": 15,
              "boss": 13, "clean": 15, "refresh": 15, "server": 17}
GAP = 4
TEXT_PX = 12


def _content(name, icon, caption, shown, shift):
    """Coverage of the icon and caption, centred in the shown width."""
    iw = ICON_WIDTH[name]
    tw = k.text_width(caption, "sans", TEXT_PX) if caption else 0
    total = iw + (GAP + tw if caption else 0)
    x = int(round((shown - total) / 2.0)) + shift
    cy = BAND_H / 2.0 + shift
    s = k.Shape((shown, BAND_H))
    icon(s, x, cy)
    mask = s.mask()
    if caption:
        mask = k.union(mask, k.text_mask((shown, BAND_H), (x + iw + GAP, 15 + shift), caption,
                                         "sans", TEXT_PX))
    return mask


def _state(width, shown, name, icon, caption, glow, state):
    img = band(width)
    area = Image.new("RGB", (shown, BAND_H))
    area.paste(img.crop((0, 0, shown, BAND_H)))
    if state == "hover":
        halo = k.Shape((shown, BAND_H)).rect((3, 5, shown - 3, BAND_H - 5), radius=6).mask()
        halo = k.scale_l(halo.filter(ImageFilter.GaussianBlur(4)), 0.75)
        area = ImageChops.add(area, k.tint(halo, glow))
    if state == "pressed":
        well = k.Shape((shown, BAND_H)).rect((1, 2, shown - 1, BAND_H - 2), radius=3).mask()
        k.paint(area, k.darken(area, 0.62), well)
        edge = k.minus(well, ImageChops.offset(well, 1, 1))
        k.paint(area, (8, 5, 2), edge)
        lip = k.minus(well, ImageChops.offset(well, -1, -1))
        k.paint(area, (120, 86, 46), k.scale_l(lip, 0.5))
    shift = 1 if state == "pressed" else 0
    mask = _content(name, icon, caption, shown, shift)
    k.paint(area, INK, k.scale_l(ImageChops.offset(mask, 1, 1), 0.85))
    if state == "hover":
        k.paint(area, k.tint(mask.filter(ImageFilter.GaussianBlur(1.5)), (255, 170, 80)),
                k.scale_l(mask.filter(ImageFilter.GaussianBlur(1.5)), 0.6))
    top, bottom = 8 + shift, 23 + shift
    fill = Image.new("RGB", (shown, BAND_H), FILLS[state][-1][1])
    fill.paste(k.vgradient((shown, bottom - top), FILLS[state]), (0, top))
    k.paint(area, fill, mask)
    img.paste(area, (0, 0))
    return img


def strip(pid):
    name, width, shown, icon, caption, glow = BUTTONS[pid]
    out = Image.new("RGB", (width, BAND_H * 4))
    for i, state in enumerate(("normal", "hover", "pressed", "disabled")):
        out.paste(_state(width, shown, name, icon, caption, glow, state), (0, i * BAND_H))
    return out


def logo():
    """'Quillmoor' in gold between two flourished angle brackets, on the band."""
    w = 83
    img = band(w)
    s = k.Shape((w, BAND_H))
    s.text((w / 2.0 + 0.5, 14.5), "Quillmoor", "serif-bold", 14, sx=0.86)
    word = s.mask()
    b = k.Shape((w, BAND_H))
    for side in (-1, 1):
        x = w / 2.0 + side * 38.8
        b.line([(x - side * 3.4, 8.5), (x, 15), (x - side * 3.4, 21.5)], 1.7)
    marks = k.union(word, b.mask())
    k.paint(img, INK, k.grow(marks, 1.6))
    gold = k.gold_text_layer((w, BAND_H), marks, top=7, bottom=23, gain=2.2, blur=0.6)
    k.paint(img, gold, marks)
    return img


def texture():
    return band(66)

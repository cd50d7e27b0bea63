"""IDP_LOGIN_FRAME: the login frame, a carved wooden slab with bronze trim.

Silhouette: a rounded slab (28..1292 x 70..676) with quatrefoil bronze bosses
on its corners, a pointed crest rising above the top edge over the title
(x 170..398, up to y 6) and a keystone hanging below the scene (to y 701). A
soft shadow falls 5 px right and 7 px down. Everything else is alpha 0: the
whole margin (x < 7, x > 1322, y < 5, y > 716), the rectangle's corners, the
band above the top edge on either side of the crest (y < 50 for x < 160 and
x > 410). TRANSPARENT_POINTS lists points that are checked to be clear.
"""

import math

from PIL import Image, ImageChops, ImageFilter

import artkit as k
import scene_art
from emblem import emblem

W, H = 1334, 725
BODY = (28, 70, 1292, 676)
RIM = 15  # width of the bronze rim
FIELD = 18  # inset of the recessed wooden field
CREST_CX, CREST_HW, CREST_BASE, CREST_RISE = 284, 104, 62, 44
BROWSER = (560, 177, 1191, 623)
CLOSE_BOX = (1208, 115, 54, 54)
MIN_BOX = (1173, 137, 39, 39)
SCENE_BOX = (64, 232, 504, 640)
SHADOW_OFFSET, SHADOW_BLUR = (5, 7), 5.0

# Points where the frame is fully transparent, so clicks fall through to the
# window beneath: the four corners of the rectangle, the open band above the
# top edge beside the crest, the strip right of the shadow and the strip under
# the bottom edge.
TRANSPARENT_POINTS = [(3, 3), (1330, 3), (3, 721), (1330, 721), (60, 30), (800, 30),
                      (1100, 45), (1328, 360), (667, 721), (1000, 721)]


def _crest_curve(u):
    """Height profile of the crest (0 at the sides, 1 at the point): an ogee."""
    return 0.5 * (1.0 + math.cos(math.pi * u ** 0.75))


def _corner_centres():
    x0, y0, x1, y1 = BODY
    return [((x0 + 16, y0 + 16), (-1, -1)), ((x1 - 16, y0 + 16), (1, -1)),
            ((x0 + 16, y1 - 16), (-1, 1)), ((x1 - 16, y1 - 16), (1, 1))]


def silhouette(d, ss=4):
    """The frame's outline shrunk by `d` pixels (0 = the outer edge)."""
    s = k.Shape((W, H), ss)
    x0, y0, x1, y1 = BODY
    s.rect((x0 + d, y0 + d, x1 - d, y1 - d), radius=max(2, 26 - d))
    for (cx, cy), (sx, sy) in _corner_centres():
        if 22 - d > 0:
            s.circle((cx, cy), 22 - d)
        for lx, ly, r in ((sx * 21, 0, 12), (0, sy * 21, 12), (sx * 15, sy * 15, 11)):
            if r - d > 0:
                s.circle((cx + lx, cy + ly), r - d)
    hw = CREST_HW - d
    pts = []
    for i in range(81):
        u = -1.0 + 2.0 * i / 80.0
        pts.append((CREST_CX + u * hw,
                    CREST_BASE + d * 1.25 - CREST_RISE * _crest_curve(abs(u))))
    s.poly(pts + [(CREST_CX + hw, y0 + 40), (CREST_CX - hw, y0 + 40)])
    if 7 - d > 0:
        s.circle((CREST_CX, CREST_BASE - CREST_RISE - 5), 7 - d)
    for side in (-1, 1):
        if 13 - d > 0:
            s.circle((CREST_CX + side * (CREST_HW + 2), CREST_BASE + 5), 13 - d)
    kx, ky = CREST_CX, y1
    s.poly([(kx - 38 + d, ky - 30), (kx + 38 - d, ky - 30), (kx + 20 - d * 0.6, ky + 16 - d),
            (kx - 20 + d * 0.6, ky + 16 - d)])
    if 8 - d > 0:
        s.circle((kx, ky + 17), 8 - d)
    return s.mask()


def _wood(size, seed):
    grain = k.noise(size, 3, seed, stretch=(30, 1))
    fine = k.noise(size, 1, seed + 1, stretch=(12, 1))
    mix = Image.blend(k.contrast(grain, 70, 190), k.contrast(fine, 60, 200), 0.35)
    return k.colorize(mix, (34, 21, 12), (86, 56, 32))


def _bronze(size, seed):
    base = k.vgradient(size, [(0.0, (170, 122, 64)), (0.5, (126, 86, 42)), (1.0, (96, 62, 30))])
    grit = k.noise(size, 1, seed, stretch=(3, 1))
    return ImageChops.multiply(base, k.colorize(k.contrast(grit, 40, 220), (200, 200, 200),
                                                (255, 255, 255)))


def _studs():
    """Small bronze rivets along the rim."""
    s = k.Shape((W, H))
    x0, y0, x1, y1 = BODY
    mid = RIM / 2.0
    for x in range(120, 1240, 96):
        if abs(x - CREST_CX) > CREST_HW + 24 and abs(x - 1235) > 60:
            s.circle((x, y0 + mid), 4)
        if abs(x - CREST_CX) > 52:
            s.circle((x, y1 - mid), 4)
    for y in range(170, 620, 96):
        s.circle((x0 + mid, y), 4)
        s.circle((x1 - mid, y), 4)
    return s.mask()


def _scene_window(g):
    """The arched window around the scene, grown by `g` pixels."""
    x0, y0, x1, y1 = SCENE_BOX
    s = k.Shape((W, H))
    s.rect((x0 - g, y0 + 58, x1 + g, y1 + g))
    s.ellipse((x0 - g, y0 - g, x1 + g, y0 + 116 + g))
    return s.mask()


def _plate_molding(g):
    x0, y0, x1, y1 = BROWSER
    return k.Shape((W, H)).rect((x0 - g, y0 - g, x1 + g, y1 + g), radius=max(1, g // 2)).mask()


def _socket(g):
    """The bronze bracket at the plate's top-right corner that carries the two buttons."""
    s = k.Shape((W, H))
    cx, cy, r = CLOSE_BOX[0] + 27, CLOSE_BOX[1] + 27, 27
    mx, my, mr = MIN_BOX[0] + 19.5, MIN_BOX[1] + 19.5, 19.5
    s.circle((cx, cy), r + g)
    s.circle((mx, my), mr + g)
    return s.mask()


def _emboss_into(img, mask, blur, gain, hi_color, lo_color):
    hi, lo = k.bevel(mask, blur, gain)
    return k.light(img, hi, lo, hi_color, lo_color)


def _metal_piece(canvas, mask, seed, blur=2.0, gain=5.0, dark=False):
    """Paint a bevelled bronze piece through `mask`."""
    metal = _bronze((W, H), seed)
    if dark:
        metal = k.darken(metal, 0.7)
    metal = _emboss_into(metal, mask, blur, gain, (255, 226, 160), (170, 180, 190))
    k.paint(canvas, metal, mask)


def _gold_piece(canvas, mask, top, bottom, gain=3.5, blur=1.2):
    gold = k.gold_text_layer((W, H), mask, top=top, bottom=bottom, gain=gain, blur=blur)
    k.paint(canvas, gold, mask)


def _title(canvas):
    """'Quillmoor' in bevelled gold over the wood, with a flourished rule below."""
    s = k.Shape((W, H))
    s.text((CREST_CX, 150), "Quillmoor", "serif-bold", 74, anchor="mm")
    letters = s.mask()
    outline = k.grow(letters, 4)
    k.paint(canvas, (18, 10, 5), k.shadow(outline, (3, 5), 4, 0.9))
    k.paint(canvas, (30, 17, 8), outline)
    box = letters.getbbox()
    _gold_piece(canvas, letters, box[1] - 2, box[3] + 2, gain=4.0, blur=1.4)
    rule = k.Shape((W, H))
    y = 206
    rule.poly([(96, y), (CREST_CX - 14, y - 1.6), (CREST_CX - 14, y + 1.6)])
    rule.poly([(472, y), (CREST_CX + 14, y - 1.6), (CREST_CX + 14, y + 1.6)])
    rule.poly([(CREST_CX, y - 9), (CREST_CX + 9, y), (CREST_CX, y + 9), (CREST_CX - 9, y)])
    for side in (-1, 1):
        rule.circle((CREST_CX + side * 22, y), 3)
        rule.arc((CREST_CX + side * 120, y - 9), 9, 0 if side > 0 else 90,
                 90 if side > 0 else 180, 1.6)
        rule.arc((CREST_CX + side * 120, y + 9), 9, 270 if side > 0 else 180,
                 360 if side > 0 else 270, 1.6)
    rmask = rule.mask()
    k.paint(canvas, (18, 10, 5), k.shadow(rmask, (1, 2), 1.5, 0.8))
    _gold_piece(canvas, rmask, y - 9, y + 9, gain=3.0, blur=0.8)


def _crest_emblem(canvas):
    moon, pen = emblem((W, H), (CREST_CX, 67), 56)
    both = k.union(moon, pen)
    k.paint(canvas, (16, 9, 4), k.shadow(k.grow(both, 2), (2, 3), 2, 0.9))
    k.paint(canvas, (34, 20, 9), k.grow(both, 2))
    moon_fill = k.light(k.vgradient((W, H), [(0, (250, 236, 200)), (1, (168, 140, 98))]),
                        *k.bevel(moon, 1.0, 3.0), (255, 255, 240), (110, 100, 90))
    k.paint(canvas, moon_fill, moon)
    box = pen.getbbox()
    _gold_piece(canvas, pen, box[1], box[3], gain=3.0, blur=0.9)


def _rim_and_field(canvas, outer, inner_rim, field):
    """Bronze rim, gold inlay line, recessed wood field."""
    k.paint(canvas, _wood((W, H), 11), field)
    rim = k.minus(outer, inner_rim)
    k.paint(canvas, _bronze((W, H), 12), rim)
    inlay = k.minus(inner_rim, k.intersect(inner_rim, field))
    k.paint(canvas, (196, 150, 76), inlay)
    # Relief: rim high, field low; light from the top left.
    height = ImageChops.subtract(outer.filter(ImageFilter.GaussianBlur(3.0)),
                                 k.scale_l(field.filter(ImageFilter.GaussianBlur(1.5)), 0.55))
    hi, lo = k.bevel(height, 0, 3.0)
    lit = k.light(canvas, hi, lo, (255, 220, 150), (200, 200, 210))
    canvas.paste(lit, (0, 0), outer)
    # The rim casts a soft shadow onto the field's upper and left edges.
    cast = ImageChops.invert(field)
    cast = k.shadow(cast, (4, 5), 5, 0.75)
    k.paint(canvas, (10, 6, 3), k.intersect(cast, field))
    # Darken the field towards its edges so the middle reads as lit.
    glow = k.radial((W, H), (W * 0.45, H * 0.45), 900, inner=0, outer=150, power=2.0)
    k.paint(canvas, (12, 7, 4), k.intersect(glow, field))


def _header_ornament(canvas):
    """A quiet engraved rule across the top of the right-hand side."""
    s = k.Shape((W, H))
    y = 128
    s.poly([(600, y), (860, y - 1.2), (860, y + 1.2)])
    s.poly([(1130, y), (890, y - 1.2), (890, y + 1.2)])
    s.poly([(875, y - 8), (883, y), (875, y + 8), (867, y)])
    s.circle((846, y), 2.5)
    s.circle((904, y), 2.5)
    mask = s.mask()
    k.paint(canvas, (14, 8, 4), k.shadow(mask, (1, 1), 0.8, 0.9))
    _gold_piece(canvas, mask, y - 8, y + 8, gain=2.5, blur=0.7)
    sub = k.Shape((W, H))
    sub.text((875, 104), "QUILLMOOR  ·  GATE OF THE MOORS", "serif", 13, anchor="mm")
    m = sub.mask()
    k.paint(canvas, (12, 7, 3), ImageChops.offset(m, 1, 1))
    k.paint(canvas, (150, 112, 62), m)


def _connecting_plate(canvas):
    x0, y0, x1, y1 = BROWSER
    w, h = x1 - x0, y1 - y0
    plate = k.vgradient((w, h), [(0, (56, 42, 28)), (1, (44, 32, 21))])
    fibre = k.noise((w, h), 1, 31, stretch=(9, 1))
    plate = ImageChops.multiply(plate, k.colorize(k.contrast(fibre, 30, 230), (222, 222, 222),
                                                  (255, 255, 255)))
    k.paint(plate, (72, 56, 38), k.radial((w, h), (w / 2, h * 0.42), 330, 150, 0, 1.5))
    k.paint(plate, (22, 15, 9), k.radial((w, h), (w / 2, h / 2), 460, 0, 170, 2.4))
    s = k.Shape((w, h))
    s.rect((10, 10, w - 10, h - 10), radius=4)
    s.rect((11, 11, w - 11, h - 11), fill=0, radius=3)
    k.paint(plate, (92, 70, 44), s.mask())
    moon, pen = emblem((w, h), (w / 2, 168), 120)
    mark = k.union(moon, pen)
    hi, lo = k.bevel(mark, 1.0, 2.0)
    k.paint(plate, (70, 54, 36), mark)
    plate = k.light(plate, k.scale_l(hi, 0.5), k.scale_l(lo, 0.6), (90, 70, 40), (30, 30, 30))
    t = k.Shape((w, h))
    t.text((w / 2, 266), "正在连接…", "sans", 24)
    k.paint(plate, (20, 13, 8), ImageChops.offset(t.mask(), 1, 1))
    k.paint(plate, (184, 152, 104), t.mask())
    e = k.Shape((w, h))
    e.text((w / 2, 300), "Connecting...", "serif", 16)
    k.paint(plate, (136, 108, 74), e.mask())
    dots = k.Shape((w, h))
    for i, shade in enumerate((255, 170, 90)):
        cx = w / 2 - 18 + i * 18
        dots.poly([(cx, 326), (cx + 4, 330), (cx, 334), (cx - 4, 330)], shade)
    k.paint(plate, (200, 160, 96), dots.mask())
    canvas.paste(plate, (x0, y0))


def _sockets(canvas):
    """The bracket and the two dark sockets behind the panel's buttons."""
    bracket = _socket(6)
    k.paint(canvas, (10, 6, 3), k.shadow(bracket, (2, 3), 3, 0.8))
    _metal_piece(canvas, bracket, 41, blur=2.5, gain=6.0)
    ring = k.minus(_socket(2), _socket(1))
    k.paint(canvas, (208, 164, 90), ring)
    hole = _socket(1)
    k.paint(canvas, k.vgradient((W, H), [(0, (12, 7, 4)), (1, (40, 26, 15))]), hole)


def render():
    outer = silhouette(0)
    inner_rim = silhouette(RIM)
    field = silhouette(FIELD)
    canvas = k.solid((W, H), k.WOOD_DARK)
    _rim_and_field(canvas, outer, inner_rim, field)
    studs = _studs()
    k.paint(canvas, (20, 12, 5), k.shadow(k.grow(studs, 1.5), (1, 1), 0.8, 0.9))
    domes = k.vgradient((W, H), [(0, (250, 214, 140)), (1, (150, 104, 48))])
    hi, lo = k.bevel(studs, 1.4, 7.0)
    k.paint(canvas, k.light(domes, hi, lo, (255, 240, 200), (140, 120, 100)), studs)

    # Scene window: bronze molding, then the painted view.
    k.paint(canvas, (10, 6, 3), k.shadow(_scene_window(9), (3, 4), 4, 0.8))
    molding = _scene_window(9)
    _metal_piece(canvas, molding, 21, blur=2.0, gain=5.0)
    k.paint(canvas, (212, 168, 92), k.minus(_scene_window(3), _scene_window(2)))
    window = _scene_window(0)
    x0, y0, x1, y1 = SCENE_BOX
    view = Image.new("RGB", (W, H))
    view.paste(scene_art.render((x1 - x0, y1 - y0)), (x0, y0))
    k.paint(canvas, view, window)
    inset = k.shadow(ImageChops.invert(window), (3, 4), 4, 0.85)
    k.paint(canvas, (8, 5, 3), k.intersect(inset, window))

    # Browser plate: bronze molding around a quiet "connecting" panel.
    k.paint(canvas, (10, 6, 3), k.shadow(_plate_molding(12), (3, 4), 4, 0.8))
    _metal_piece(canvas, _plate_molding(12), 23, blur=2.0, gain=5.0)
    k.paint(canvas, (212, 168, 92), k.minus(_plate_molding(4), _plate_molding(3)))
    k.paint(canvas, (6, 4, 2), _plate_molding(2))
    _connecting_plate(canvas)
    inset = k.shadow(ImageChops.invert(_plate_molding(0)), (3, 4), 3, 0.7)
    k.paint(canvas, (8, 5, 3), k.intersect(inset, _plate_molding(0)))

    _sockets(canvas)
    _title(canvas)
    _crest_emblem(canvas)
    _header_ornament(canvas)

    art = canvas.convert("RGBA")
    art.putalpha(outer)
    drop = Image.new("RGBA", (W, H), (8, 5, 2, 0))
    drop.putalpha(k.shadow(outer, SHADOW_OFFSET, SHADOW_BLUR, 0.62))
    frame = Image.alpha_composite(drop, art)
    # Cut the shadow's faint tail so the clear areas are exactly clear.
    alpha = frame.getchannel("A").point([0 if v < 4 else v for v in range(256)])
    frame.putalpha(alpha)
    for p in TRANSPARENT_POINTS:
        assert frame.getpixel(p)[3] == 0, p
    assert frame.getchannel("A").getbbox() == (7, 5, 1323, 717), "margin must stay clear"
    return frame


def button_ground(frame, box):
    """The opaque frame pixels under a button's state picture."""
    x, y, w, h = box
    return frame.crop((x, y, x + w, y + h)).convert("RGB")


"""IDP_LOGIN_CLOSE and IDP_LOGIN_MINIMIZE: the login panel's close and minimise bosses.

The panel is colour-keyed on pure yellow, so these strips use only alpha 0 and
255. Each boss is antialiased against the frame pixels that lie under it (the
panel sits exactly on the frame), which keeps the edge smooth without any
partial alpha; everything outside the boss is alpha 0 and shows the frame.
"""

from PIL import Image, ImageChops, ImageFilter

import artkit as k

KEY = (255, 255, 0)
SS = 8


def _cross(size):
    c, arm = size / 2.0, size * 0.2
    s = k.Shape((size, size), SS)
    s.line([(c - arm, c - arm), (c + arm, c + arm)], size * 0.1)
    s.line([(c - arm, c + arm), (c + arm, c - arm)], size * 0.1)
    return s.mask()


def _dash(size):
    c, arm = size / 2.0, size * 0.2
    s = k.Shape((size, size), SS)
    s.rect((c - arm, c - size * 0.055, c + arm, c + size * 0.07), radius=size * 0.03)
    return s.mask()


def _boss(size, glyph, state, hot):
    c, r = size / 2.0, size / 2.0 - 0.5
    disc = k.Shape((size, size), SS).circle((c, c), r).mask()
    body = k.colorize(k.radial((size, size), (c - r * 0.35, c - r * 0.4), r * 1.7, 255, 0, 0.9),
                      (70, 44, 20), (226, 176, 100))
    grit = k.contrast(k.noise((size, size), 1, size), 40, 220)
    body = ImageChops.multiply(body, k.colorize(grit, (214, 214, 214), (255, 255, 255)))
    inner = k.Shape((size, size), SS).circle((c, c), r * 0.74).mask()
    # Raised rim, sunken face.
    height = ImageChops.subtract(disc.filter(ImageFilter.GaussianBlur(size / 36.0)),
                                 k.scale_l(inner.filter(ImageFilter.GaussianBlur(0.6)), 0.5))
    light_dir = (1, 1) if state == "pressed" else (-1, -1)
    hi, lo = k.bevel(height, 0, 3.0, light_dir)
    body = k.light(body, hi, lo, (255, 230, 170), (190, 190, 200))
    face = k.radial((size, size), (c, c), r * 0.74, 0, 80, 1.5)
    k.paint(body, (30, 18, 8), k.intersect(face, inner))
    outline = k.minus(disc, k.Shape((size, size), SS).circle((c, c), r - 1.3).mask())
    k.paint(body, (34, 20, 8), outline)
    if state == "hover":
        body = k.brighten(body, 1.14)
        body = ImageChops.add(body, k.tint(k.intersect(k.radial((size, size), (c, c), r * 0.8,
                                                                   150, 0, 1.3), inner), hot))
    elif state == "pressed":
        body = k.darken(body, 0.8)
    elif state == "disabled":
        body = k.darken(k.desaturate(body, 0.8), 0.72)

    shift = 1 if state == "pressed" else 0
    mark = ImageChops.offset(glyph, shift, shift)
    k.paint(body, (16, 9, 4), k.shadow(k.grow(mark, 1.2), (1, 1), 0.8, 0.9))
    fills = {"normal": [(0, (255, 236, 184)), (1, (206, 158, 84))],
             "hover": [(0, (255, 250, 226)), (1, (255, 204, 120))],
             "pressed": [(0, (220, 188, 130)), (1, (170, 124, 60))],
             "disabled": [(0, (150, 138, 120)), (1, (118, 108, 94))]}[state]
    fill = k.vgradient((size, size), fills)
    mhi, mlo = k.bevel(mark, 0.7, 2.5)
    fill = k.light(fill, mhi, mlo, (255, 255, 230), (120, 100, 80))
    k.paint(body, fill, mark)
    return body, disc


def strip(size, glyph_kind, ground, hot):
    """Four states over `ground` (the frame's pixels under the button)."""
    glyph = _cross(size) if glyph_kind == "cross" else _dash(size)
    out = Image.new("RGBA", (size, size * 4), (0, 0, 0, 0))
    for i, state in enumerate(("normal", "hover", "pressed", "disabled")):
        body, disc = _boss(size, glyph, state, hot)
        rgb = ground.copy()
        rgb.paste(body, (0, 0), disc)
        # Never the key colour itself; coverage becomes binary alpha.
        rgb.putdata([(p[0], p[1], 1) if p == KEY else p for p in rgb.getdata()])
        cell = rgb.convert("RGBA")
        cell.putalpha(disc.point([0] + [255] * 255))
        out.paste(cell, (0, i * size))
    return out

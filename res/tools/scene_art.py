"""The view in the login frame's arched window: dusk over the moors, a castle on a crag."""

import random

from PIL import Image, ImageChops, ImageFilter

import artkit as k


def _ridge(width, base, amp, rough, seed, levels=7):
    """A mountain line by midpoint displacement: y for every x."""
    rng = random.Random(seed)
    n = 2 ** levels + 1
    ys = [0.0] * n
    ys[0], ys[-1] = rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5)
    step, scale = n - 1, 1.0
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            ys[i] = (ys[i - half] + ys[i + half]) / 2.0 + rng.uniform(-scale, scale)
        step, scale = half, scale * rough
    out = []
    for x in range(width):
        f = x * (n - 1) / float(width - 1)
        i = min(int(f), n - 2)
        t = f - i
        out.append(base - amp * (ys[i] * (1 - t) + ys[i + 1] * t))
    return out


def _land(size, line, extra=None):
    w, h = size
    s = k.Shape(size, 2)
    s.poly([(x, line[x]) for x in range(w)] + [(w, h), (0, h)])
    if extra:
        extra(s)
    return s.mask()


def _castle(s, ox, oy, sc):
    """Towers and walls on a crag whose top is at (ox, oy)."""
    s.rect((ox - 40 * sc, oy - 22 * sc, ox + 44 * sc, oy + 30 * sc))
    for x0, x1, top, roof in ((-34, -20, -44, -64), (-8, 10, -58, -92), (18, 30, -40, -58),
                              (34, 42, -30, -44)):
        s.rect((ox + x0 * sc, oy + top * sc, ox + x1 * sc, oy))
        s.poly([(ox + (x0 - 2) * sc, oy + top * sc), (ox + (x0 + x1) / 2.0 * sc, oy + roof * sc),
                (ox + (x1 + 2) * sc, oy + top * sc)])
    s.line([(ox + sc, oy - 92 * sc), (ox + sc, oy - 104 * sc)], 1.2)
    for x in range(-40, 44, 6):
        s.rect((ox + x * sc, oy - 26 * sc, ox + (x + 3) * sc, oy - 22 * sc))


def _windows(size, ox, oy, sc):
    s = k.Shape(size)
    for x, y in ((-29, -34), (-1, -48), (-1, -36), (22, -30), (-16, -12), (6, -10), (30, -14)):
        s.rect((ox + x * sc, oy + y * sc, ox + x * sc + 2, oy + y * sc + 3))
    return s.mask()


def _pine(s, x, base, height, width):
    tiers = 5
    for i in range(tiers):
        t0 = base - height * i / tiers
        s.poly([(x - width * (1 - i / (tiers + 1.0)), t0 + 4), (x, t0 - height * 0.42),
                (x + width * (1 - i / (tiers + 1.0)), t0 + 4)])
    s.rect((x - 1.5, base - 6, x + 1.5, base + 30))


def render(size):
    w, h = size
    rng = random.Random(7)
    sky = k.vgradient(size, [(0.0, (22, 14, 22)), (0.3, (48, 26, 32)), (0.52, (112, 56, 38)),
                             (0.64, (190, 110, 50)), (0.74, (150, 78, 38)), (1.0, (40, 22, 14))])
    moon_c, moon_r = (w * 0.7, h * 0.27), 40
    sky = ImageChops.add(sky, k.tint(k.radial(size, moon_c, 190, 120, 0, 0.8), (200, 120, 60)))
    stars = k.Shape(size)
    for _ in range(70):
        x, y = rng.uniform(4, w - 4), rng.uniform(4, h * 0.46)
        stars.circle((x, y), rng.uniform(0.4, 1.0), rng.randrange(90, 255))
    k.paint(sky, (255, 238, 206), stars.mask())
    moon = k.Shape(size).circle(moon_c, moon_r).mask()
    face = k.vgradient(size, [(0, (252, 236, 196)), (1, (236, 196, 132))])
    maria = k.contrast(k.noise(size, 9, 8), 120, 220)
    face = ImageChops.subtract(face, k.tint(k.scale_l(maria, 0.12), (255, 255, 255)))
    k.paint(sky, face, moon)
    sky = ImageChops.add(sky, k.tint(k.radial(size, moon_c, moon_r + 18, 110, 0, 1.6),
                                     (255, 210, 150)))

    clouds = k.Shape(size, 2)
    for cx, cy, cw, ch in ((w * 0.52, h * 0.345, 200, 5), (w * 0.3, h * 0.2, 150, 7),
                           (w * 0.2, h * 0.38, 200, 9), (w * 0.86, h * 0.42, 140, 7)):
        clouds.ellipse((cx - cw / 2, cy - ch / 2, cx + cw / 2, cy + ch / 2))
    cmask = k.scale_l(clouds.mask().filter(ImageFilter.GaussianBlur(3)), 0.6)
    k.paint(sky, (64, 32, 34), cmask)
    rim = ImageChops.subtract(cmask, ImageChops.offset(cmask, 0, -2))
    k.paint(sky, (230, 150, 80), k.scale_l(rim, 0.9))

    layers = [
        (_ridge(w, h * 0.6, 64, 0.55, 3), (124, 70, 46), (170, 98, 58)),
        (_ridge(w, h * 0.68, 34, 0.5, 4), (80, 44, 30), (112, 62, 38)),
    ]
    for line, near, far in layers:
        mask = _land(size, line)
        tone = k.vgradient(size, [(0, near), (0.75, near), (1, far)])
        k.paint(sky, tone, mask)
        mist = k.Shape(size, 2).rect((0, min(line) + 30, w, max(line) + 60)).mask()
        mist = k.scale_l(mist.filter(ImageFilter.GaussianBlur(14)), 0.3)
        k.paint(sky, (210, 128, 66), mist)

    # A lake in the valley mirrors the glow and the moon.
    shore = int(h * 0.72)
    lake = sky.crop((0, shore - (h - shore), w, shore)).transpose(Image.FLIP_TOP_BOTTOM)
    lake = k.darken(lake, 0.62)
    ripples = k.contrast(k.noise((w, h - shore), 1, 9, stretch=(24, 1)), 100, 200)
    lake = ImageChops.multiply(lake, k.colorize(ripples, (180, 170, 160), (255, 255, 255)))
    streak = k.Shape((w, h - shore), 2)
    rng2 = random.Random(12)
    for i in range(16):
        y = 3 + i * 4.5
        half = moon_r * (1.1 - i * 0.05) * rng2.uniform(0.5, 1.0)
        cx = moon_c[0] + rng2.uniform(-6, 6)
        streak.rect((cx - half, y, cx + half, y + 1.4))
    k.paint(lake, (240, 200, 140), k.scale_l(streak.mask(), 0.55))
    sky.paste(lake, (0, shore))
    k.paint(sky, (236, 160, 90), k.Shape(size, 2).rect((0, shore, w, shore + 1)).mask())

    crag_x, crag_y, sc = int(w * 0.26), int(h * 0.5), 1.25
    jag = _ridge(w, 0, 10, 0.7, 6)
    near_line = []
    for x in range(w):
        d = x - crag_x
        if abs(d) < 52:
            y = crag_y + 8
        elif d < 0:
            y = crag_y + 8 + (-d - 52) * 0.9 + jag[x]
        else:
            y = crag_y + 8 + (d - 52) * 2.6 + jag[x] * 1.5
        rise = min(1.0, max(0.0, (x - w * 0.6) / (w * 0.16)))
        rise = rise * rise * (3 - 2 * rise)
        right = h + 10 - rise * (h + 10 - h * 0.79 - jag[x] * 0.6)
        near_line.append(min(y, right, h + 10))
    near = _land(size, near_line, lambda s: _castle(s, crag_x, crag_y + 2, sc))
    k.paint(sky, (34, 20, 14), near)
    rock = k.intersect(near, k.contrast(k.noise(size, 2, 13, stretch=(1, 3)), 150, 230))
    k.paint(sky, (60, 36, 24), k.scale_l(rock, 0.35))
    windows = _windows(size, crag_x, crag_y + 2, sc)
    sky = ImageChops.add(sky, k.tint(windows.filter(ImageFilter.GaussianBlur(2.5)),
                                     (255, 140, 40)))
    k.paint(sky, (255, 214, 120), windows)

    pines = k.Shape(size, 2)
    for x, base, height, width in ((14, h - 20, 150, 26), (44, h - 6, 112, 20),
                                   (w - 20, h - 14, 170, 28), (w - 56, h - 2, 120, 22),
                                   (w - 86, h + 6, 84, 16), (78, h + 8, 70, 14)):
        _pine(pines, x, base, height, width)
    pines.rect((0, h - 18, w, h))
    k.paint(sky, (16, 10, 7), pines.mask())

    vignette = k.radial(size, (w / 2, h * 0.45), int(h * 0.78), 0, 190, 2.2)
    k.paint(sky, (10, 6, 4), vignette)
    return sky

#!/usr/bin/python3
"""Draws all of Quillmoor's artwork into res/art/.

Run with Debian's python3 (python3-pil) and fonts-noto-cjk installed:
    /usr/bin/python3 res/tools/make_art.py
The output is deterministic; the generated files are committed so that the
build needs neither Python nor the fonts.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep res/tools free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import band_art  # noqa: E402
import dialog_art  # noqa: E402
import frame_art  # noqa: E402
import icon_art  # noqa: E402
import panel_art  # noqa: E402
import resource_ids  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art")

R = resource_ids.load()
# Band strips: resource id -> file name.
BAND_FILES = {R.IDP_BTN_CLOSE: "band_close.png", R.IDP_BTN_NORMAL: "band_restore.png",
              R.IDP_BTN_MAX: "band_maximize.png", R.IDP_BTN_MIN: "band_minimize.png",
              R.IDP_BTN_FULL: "band_full.png", R.IDP_BTN_BOSS: "band_boss.png",
              R.IDP_BTN_CLEAN: "band_clean.png", R.IDP_BTN_REFRESH: "band_refresh.png",
              R.IDP_BTN_SERVER: "band_server.png"}


def save(img, name):
    path = os.path.join(ART, name)
    if name.endswith(".png"):
        img.save(path, optimize=True)
    else:
        img.save(path)
    print("wrote", os.path.relpath(path))


def main():
    os.makedirs(ART, exist_ok=True)
    frame = frame_art.render()
    save(frame, "frame.png")
    save(panel_art.strip(54, "cross", frame_art.button_ground(frame, frame_art.CLOSE_BOX),
                         (150, 60, 20)), "login_close.png")
    save(panel_art.strip(39, "dash", frame_art.button_ground(frame, frame_art.MIN_BOX),
                         (120, 80, 30)), "login_minimize.png")

    save(band_art.texture(), "title_band.bmp")
    save(band_art.logo(), "logo.bmp")
    for pid, name in sorted(BAND_FILES.items()):
        save(band_art.strip(pid), name)

    back = dialog_art.background()
    save(back, "confirm_back.bmp")
    save(dialog_art.button("确定", back, dialog_art.OK_AT), "confirm_ok.png")
    save(dialog_art.button("取消", back, dialog_art.CANCEL_AT), "confirm_cancel.png")
    save(dialog_art.veil(), "veil.bmp")

    img, mask = icon_art.render()
    path = os.path.join(ART, "quillmoor.ico")
    with open(path, "wb") as out:
        out.write(icon_art.ico_bytes(img, mask))
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()

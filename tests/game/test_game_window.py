"""The game window as a player meets it: the real launcher under Wine, real keys, mouse
and notification icon.

The test machine's Wine has no HTML engine, so no login page can ask for the game; the
launcher is started through quillmoor_game_driver, which is the launcher itself plus that
one request, raised as the login browser's navigation event.
"""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))

from qmharness import Probe, RecordingServer, Rect, WineProcess, wait_until, x11  # noqa: E402

GAME_PATH = "/game.html?server=1&client=1"
DIALOG_CLASS = "QuillmoorDialog"
CONFIRM_SIZE = (256, 110)
NORMAL_SIZE = (1000, 700)
# Control ids of the title band.
CLOSE, MINIMISE, FULL_SCREEN, MAXIMISE, RESTORE = 1001, 1003, 1004, 1009, 1011


def driver_exe():
    path = os.environ.get("QUILLMOOR_GAME_DRIVER")
    if not path:
        raise RuntimeError("QUILLMOOR_GAME_DRIVER is not set: run this test through ctest")
    return path


class GameWindowTest(unittest.TestCase):
    def setUp(self):
        self.probe = Probe()
        # The game's own server; the launcher's login page is not needed here.
        self.portal = RecordingServer(pages={
            "/game.html": ("text/html", "<html><body>game</body></html>"),
        })
        self.portal.start()
        self.addCleanup(self.portal.stop)
        self.launcher = WineProcess(driver_exe(), args=[self.portal.url(GAME_PATH)],
                                    log_name=self.id().rsplit(".", 1)[-1])
        self.addCleanup(self.launcher.stop)
        self.game = wait_until(self.find_game, 90, what="the game window")
        self.portal.wait_for_path(lambda p: p == GAME_PATH, 60)
        self.screen = Rect(0, 0, *self.probe.screen())
        self.work = self.probe.work_area()

    # Windows, from the Windows side and from the X side.

    def windows(self):
        return self.probe.windows(exe=os.path.basename(driver_exe()))

    def find_game(self):
        """The game window: the one owned, unlayered Quillmoor dialog, once shown."""
        return next((w for w in self.windows() if w.class_name == DIALOG_CLASS and w.visible
                     and w.title == "Quillmoor" and w.owner and not w.layered), None)

    def login_frame(self):
        return next((w for w in self.windows()
                     if w.class_name == DIALOG_CLASS and w.layered and not w.owner), None)

    def login_hidden(self):
        """The login frame and its panel (the layered dialogs) are both hidden."""
        return not any(w.visible for w in self.windows()
                       if w.class_name == DIALOG_CLASS and w.layered)

    def current(self):
        return next((w for w in self.windows() if w.hwnd == self.game.hwnd), None)

    def confirmation(self):
        return next((w for w in self.windows() if w.visible and w.class_name == DIALOG_CLASS
                     and (w.rect.width, w.rect.height) == CONFIRM_SIZE), None)

    def control(self, control_id):
        return next(w for w in self.probe.children(self.game.hwnd) if w.id == control_id)

    def click_control(self, control_id):
        x11.click(*self.control(control_id).rect.center)

    def wait_rect(self, rect, what):
        return wait_until(lambda: (w := self.current()) and w.visible and w.rect == rect and w,
                          30, what=what)

    def wait_hidden(self, what):
        wait_until(lambda: (w := self.current()) is not None and not w.visible, 30, what=what)

    def maximised_rect(self):
        return Rect(0, 0, self.work.width, self.work.height)

    def normal_rect(self):
        left = (self.work.left + self.work.right - NORMAL_SIZE[0]) // 2
        top = (self.work.top + self.work.bottom - NORMAL_SIZE[1]) // 2
        return Rect(left, top, left + NORMAL_SIZE[0], top + NORMAL_SIZE[1])

    @staticmethod
    def screen_pixel(x, y):
        with tempfile.NamedTemporaryFile(suffix=".png") as shot:
            subprocess.run(["import", "-window", "root", shot.name], check=True, timeout=60,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with Image.open(shot.name) as image:
                return image.convert("RGB").getpixel((x, y))

    def wait_drawn(self, x, y, looks_right, what):
        """Waits until the screen shows what the window should have painted at x, y:
        the launcher paints only once it is back in its message loop."""
        wait_until(lambda: looks_right(self.screen_pixel(x, y)), 30, what=what)

    def press_in_wine(self, key):
        """Presses a key while one of Wine's windows has the X focus, as hot keys need."""
        wine_window = (x11.search(name="^Quillmoor$") or
                       x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"))[0]
        x11.focus(wine_window)
        x11.key(key)

    def tray_icon_point(self):
        """Where the icon's cell is, with Wine's tray window raised above the game window,
        which covers it in the maximised and full-screen modes."""
        tray = wait_until(lambda: x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"), 20,
                          what="Wine's tray window")[0]
        x11.xdotool("windowraise", tray)
        left, top, _, _ = x11.geometry(tray)
        return left + x11.TRAY_CELL // 2, top + x11.TRAY_CELL // 2

    def double_click_tray_icon(self):
        x11.move_mouse(*self.tray_icon_point())
        x11.xdotool("click", "--repeat", 2, "--delay", 80, 1)

    def choose_exit_from_the_icon_menu(self):
        x11.click(*self.tray_icon_point(), button=3)
        menu = wait_until(lambda: next((w for w in self.probe.find(class_name="#32768")
                                        if w.visible), None), 20, what="the icon's menu")
        x11.screenshot("icon-menu")
        x11.click(*menu.rect.center)
        return wait_until(self.confirmation, 30, what="the close confirmation")

    # Tests.

    def test_opens_maximised_over_the_hidden_login_window_holding_keys_and_icon(self):
        self.assertEqual(self.game.rect, self.maximised_rect())
        wait_until(self.login_hidden, 30, what="the login window hidden")
        self.assertEqual(self.game.owner, self.login_frame().hwnd)
        self.assertFalse(self.probe.hotkey_free("F10"))
        self.assertFalse(self.probe.hotkey_free("F11"))
        self.assertTrue(x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"))
        self.assertTrue(self.control(RESTORE).visible)
        self.assertFalse(self.control(MAXIMISE).visible)

    def test_the_three_modes(self):
        dark = lambda rgb: max(rgb) < 100  # noqa: E731  the band's brown texture
        light = lambda rgb: min(rgb) > 200  # noqa: E731  the dialog's own background
        self.wait_drawn(600, 15, dark, "the band drawn across the maximised window")
        x11.screenshot("mode-maximized")
        self.click_control(RESTORE)
        normal = self.wait_rect(self.normal_rect(), "the centred 1000 x 700 window").rect
        self.assertTrue(self.control(MAXIMISE).visible)
        self.assertFalse(self.control(RESTORE).visible)
        self.wait_drawn(normal.left + 200, normal.top + 15, dark, "the band of the normal window")
        x11.screenshot("mode-normal")
        self.click_control(FULL_SCREEN)
        self.wait_rect(self.screen, "the full-screen window")
        self.assertFalse(self.control(CLOSE).visible)
        self.wait_drawn(normal.left // 2, self.screen.bottom - 20, light,
                        "the full-screen window drawn outside the old rectangle")
        self.wait_drawn(300, 15, light, "no band left at the top in full screen")
        x11.screenshot("mode-full-screen")
        self.press_in_wine("F11")
        self.wait_rect(self.maximised_rect(), "maximised again after F11")
        self.assertTrue(self.control(RESTORE).visible)

    def test_f11_from_the_normal_window_returns_to_maximised(self):
        self.click_control(RESTORE)
        self.wait_rect(self.normal_rect(), "the normal window")
        self.press_in_wine("F11")
        self.wait_rect(self.screen, "full screen after F11")
        self.press_in_wine("F11")
        self.wait_rect(self.maximised_rect(), "maximised after the second F11")

    def test_f10_hides_and_shows_the_window_in_the_same_place_and_mode(self):
        self.click_control(RESTORE)
        normal = self.wait_rect(self.normal_rect(), "the normal window")
        self.press_in_wine("F10")
        self.wait_hidden("hidden by F10")
        self.assertTrue(x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"), "the icon stays")
        # F11 does nothing to a hidden window.
        self.press_in_wine("F11")
        self.press_in_wine("F10")
        self.wait_rect(normal.rect, "back in place, still normal, after F10")

    def test_double_clicking_the_icon_toggles_the_window(self):
        self.double_click_tray_icon()
        self.wait_hidden("hidden by the icon")
        self.double_click_tray_icon()
        self.wait_rect(self.maximised_rect(), "shown again by the icon")

    def test_after_a_close_request_neither_key_acts_and_the_icon_is_gone(self):
        self.assertTrue(self.probe.close(self.game.hwnd))
        wait_until(lambda: self.probe.hotkey_free("F10") and self.probe.hotkey_free("F11"), 30,
                   what="both hot keys released")
        wait_until(lambda: not x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"), 30,
                   what="the icon gone")
        self.press_in_wine("F10")
        self.press_in_wine("F11")
        self.assertEqual(self.current().rect, self.maximised_rect())
        self.assertTrue(self.current().visible)
        x11.screenshot("after-close-request")

    def test_the_icon_menu_exit_asks_and_quits_with_16_leaving_no_key_or_icon(self):
        dialog = self.choose_exit_from_the_icon_menu()
        x11.click(dialog.rect.left + 40 + 30, dialog.rect.top + 72 + 13)
        self.assertEqual(self.launcher.wait_exit(30), 16)
        self.assertTrue(self.probe.hotkey_free("F10"))
        self.assertTrue(self.probe.hotkey_free("F11"))
        wait_until(lambda: not x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"), 30,
                   what="the icon gone")

    def test_the_icon_menu_exit_cancelled_keeps_the_game(self):
        dialog = self.choose_exit_from_the_icon_menu()
        x11.click(dialog.rect.left + 140 + 40, dialog.rect.top + 72 + 13)
        wait_until(lambda: self.confirmation() is None, 20, what="confirmation gone")
        self.assertTrue(self.launcher.running())
        self.assertTrue(self.current().visible)
        self.assertFalse(self.probe.hotkey_free("F10"))


if __name__ == "__main__":
    unittest.main(verbosity=2)

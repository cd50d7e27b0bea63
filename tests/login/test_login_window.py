"""The login window as a player meets it: the real launcher under Wine, real input."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))

from qmharness import (Probe, RecordingServer, Rect, WineProcess, desktop,  # noqa: E402
                       launcher_exe, wait_until, x11)
from qmharness.desktop import needs_desktop  # noqa: E402

LOGIN_PATH = "/quillmoor/loginexe/index.html"
FRAME_SIZE = (1334, 725)
DIALOG_CLASS = "QuillmoorDialog"
# The centres of the panel's close and minimise buttons, from the frame's corner.
CLOSE_BUTTON = (1208 + 27, 115 + 27)
MINIMISE_BUTTON = (1173 + 19, 137 + 19)


def white(rgb):
    """The other program's (xterm's) background."""
    return min(rgb) > 240


class LoginWindowTest(unittest.TestCase):
    def setUp(self):
        self.probe = Probe()
        self.portal = RecordingServer()
        self.portal.start()
        self.addCleanup(self.portal.stop)
        self.launcher = WineProcess(launcher_exe(), log_name=self.id().rsplit(".", 1)[-1],
                                    env={"QUILLMOOR_TEST_LOGIN_HOST": f"127.0.0.1:{self.portal.port}"})
        self.addCleanup(self.launcher.stop)
        self.frame = wait_until(self.find_frame, 90, what="the layered login frame")
        if desktop.on_desktop():
            # The player starts using the window once the window manager has made it the
            # active one; a focus still moving would end whatever the mouse began. The
            # panel is mapped after the frame, and whatever the manager does with the focus
            # when it maps the panel is done by the time the panel shows on the display.
            wait_until(lambda: len(self.login_xwindows()) == 2, 30,
                       what="the frame and the panel mapped by the window manager")
            self.wait_login_window_active("the login window active once started")

    def launcher_windows(self):
        return self.probe.windows(exe="Quillmoor.exe")

    def find_frame(self):
        for w in self.probe.find(title="Quillmoor", class_name=DIALOG_CLASS):
            if w.visible and w.layered and (w.rect.width, w.rect.height) == FRAME_SIZE:
                return w
        return None

    def current(self, hwnd):
        return next((w for w in self.launcher_windows() if w.hwnd == hwnd), None)

    def panel(self):
        return next((w for w in self.launcher_windows()
                     if w.owner == self.frame.hwnd and w.class_name == DIALOG_CLASS), None)

    def confirmation(self):
        return next((w for w in self.launcher_windows() if w.visible
                     and w.class_name == DIALOG_CLASS and (w.rect.width, w.rect.height) == (256, 110)),
                    None)

    def frame_xwindow(self):
        return wait_until(lambda: x11.search(name="^Quillmoor$", pid=self.launcher.pid), 30,
                          what="the frame's X window")[0]

    def login_xwindows(self):
        """The X windows of the frame and the panel (both have the frame's size)."""
        return [w for w in x11.search(pid=self.launcher.pid) if x11.geometry(w)[2:] == FRAME_SIZE
                and desktop.window_property(w, "_NET_WM_WINDOW_TYPE")]

    def wait_login_window_active(self, what):
        """The login window is active when the frame is, or the panel over it after a click."""
        wait_until(lambda: desktop.active_window() in self.login_xwindows(), 20, what=what)

    def panel_shown(self):
        return wait_until(lambda: (p := self.panel()) and p.visible and p, 30,
                          what="the panel shown")

    def frame_point(self, x, y):
        return self.frame.rect.left + x, self.frame.rect.top + y

    def wait_button_drawn(self, button, what):
        """A player presses a button once it is on the screen. Until the panel's first
        content reaches the display, a press there goes to the frame beneath and is lost."""
        point = self.frame_point(*button)
        # The frame's own art is near black under the buttons; their gold is bright.
        x11.wait_drawn(*point, lambda rgb: max(rgb) > 60, what)
        return point

    def wait_wood_drawn(self, x, y, what):
        """Likewise for a press on the frame's wood, which the panel lies over."""
        point = self.frame_point(x, y)
        x11.wait_drawn(*point, lambda rgb: rgb[0] > rgb[2] + 20 and sum(rgb) < 300, what)
        return point

    def drag(self, start, delta):
        x, y = start
        x11.xdotool("mousemove", "--sync", x, y, "mousedown", 1)
        x11.xdotool("mousemove", "--sync", x + delta[0] // 2, y + delta[1] // 2)
        x11.xdotool("mousemove", "--sync", x + delta[0], y + delta[1], "mouseup", 1)

    def test_frame_is_centred_on_the_work_area_and_the_panel_lies_over_it(self):
        width, height = self.probe.screen()
        area = self.probe.work_area()
        left = (area.left + area.right) // 2 - FRAME_SIZE[0] // 2
        top = (area.top + area.bottom) // 2 - FRAME_SIZE[1] // 2
        self.assertEqual((width, height), (1920, 1080))
        self.assertEqual(self.frame.rect, Rect(left, top, left + FRAME_SIZE[0], top + FRAME_SIZE[1]))
        # The desktop lane's taskbar takes the top 36 rows from the work area.
        self.assertEqual(self.frame.rect, Rect(293, 196, 1627, 921) if desktop.on_desktop()
                         else Rect(293, 178, 1627, 903))
        panel = wait_until(lambda: (p := self.panel()) and p.visible and p, 30, what="panel")
        self.assertEqual(panel.rect, self.frame.rect)
        self.assertTrue(panel.layered)
        x11.screenshot("login-window")

    def test_login_page_is_requested_from_the_portal(self):
        self.portal.wait_for_path(lambda p: p == LOGIN_PATH, timeout=60)

    def test_dragging_an_opaque_point_moves_frame_and_panel_together(self):
        wait_until(self.panel, 30, what="panel")
        before = self.frame.rect
        self.drag(self.wait_wood_drawn(200, 400, "the frame's wood drawn where the drag starts"),
                  (120, 60))
        moved = wait_until(lambda: (w := self.current(self.frame.hwnd)) and
                           w.rect.left == before.left + 120 and w, 20, what="frame moved by the drag")
        self.assertEqual(moved.rect.top, before.top + 60)
        wait_until(lambda: self.panel().rect == moved.rect, 20, what="panel following the frame")

    @unittest.skip("Wine hit-tests a colour-keyed layered window on every pixel, key colour "
                   "included, so the panel lying over the frame takes this press; on Windows "
                   "key-coloured pixels pass the mouse through")
    def test_a_transparent_point_does_not_start_a_drag(self):
        wait_until(self.panel, 30, what="panel")
        before = self.frame.rect
        self.drag(self.frame_point(3, 3), (150, 150))
        # The press went to whatever lies beneath; a real drag afterwards still works,
        # which also shows the first one was processed and ignored.
        self.assertEqual(self.current(self.frame.hwnd).rect, before)
        self.drag(self.frame_point(200, 400), (40, 0))
        wait_until(lambda: self.current(self.frame.hwnd).rect.left == before.left + 40, 20,
                   what="frame moved by the opaque drag")

    def open_close_confirmation(self):
        wait_until(self.panel, 30, what="panel")
        x11.click(*self.wait_button_drawn(CLOSE_BUTTON, "the panel's close button drawn"))
        return wait_until(self.confirmation, 30, what="the close confirmation")

    def test_close_button_asks_and_quits_with_16_on_ok(self):
        dialog = self.open_close_confirmation()
        x11.screenshot("close-confirmation")
        x11.click(dialog.rect.left + 40 + 30, dialog.rect.top + 72 + 13)
        self.assertEqual(self.launcher.wait_exit(30), 16)

    def test_close_cancelled_leaves_the_launcher_running(self):
        dialog = self.open_close_confirmation()
        x11.click(dialog.rect.left + 140 + 40, dialog.rect.top + 72 + 13)
        wait_until(lambda: self.confirmation() is None, 20, what="confirmation gone")
        self.assertTrue(self.launcher.running())
        self.assertTrue(self.current(self.frame.hwnd).visible)

    def test_wm_close_ends_the_launcher_without_a_question(self):
        self.assertTrue(self.probe.close(self.frame.hwnd))
        self.assertEqual(self.launcher.wait_exit(30), 0)

    def test_enter_and_escape_do_not_end_the_login_window(self):
        window = wait_until(lambda: x11.search(name="^Quillmoor$"), 30, what="X window")[0]
        x11.focus(window)
        x11.key("Return")
        x11.key("Escape")
        # Only a login window still running can ask the close question afterwards.
        self.open_close_confirmation()
        self.assertTrue(self.launcher.running())

    def test_minimise_button_hides_both_and_restore_brings_them_back(self):
        wait_until(self.panel, 30, what="panel")
        x11.click(*self.wait_button_drawn(MINIMISE_BUTTON, "the panel's minimise button drawn"))
        wait_until(lambda: self.current(self.frame.hwnd).minimized, 20, what="frame minimised")
        # The listing is taken while windows change state, so a look may miss the panel.
        wait_until(lambda: (p := self.panel()) is not None and not p.visible, 20,
                   what="panel hidden with the frame")
        self.probe.show(self.frame.hwnd, "restore")
        wait_until(lambda: (p := self.panel()) is not None and p.visible, 20, what="panel back")
        self.assertEqual(self.current(self.frame.hwnd).rect, self.frame.rect)
        wait_until(lambda: self.panel().rect == self.frame.rect, 20,
                   what="the panel back over the frame")

    def test_a_drag_moves_frame_and_panel_together_at_every_step(self):
        self.panel_shown()
        before = self.frame.rect
        x, y = self.wait_wood_drawn(200, 400, "the frame's wood drawn where the drag starts")
        x11.move_mouse(x, y)
        x11.xdotool("mousedown", 1)
        try:
            for step in (1, 2, 3):
                dx, dy = 60 * step, 25 * step
                x11.move_mouse(x + dx, y + dy)
                expected = Rect(before.left + dx, before.top + dy, before.right + dx,
                                before.bottom + dy)
                wait_until(lambda: self.current(self.frame.hwnd).rect == expected and
                           self.panel().rect == expected, 20,
                           what=f"frame and panel moved by step {step} while the button is held")
                if step == 2:
                    x11.screenshot("login-mid-drag")
        finally:
            x11.xdotool("mouseup", 1)

    # On a desktop: a window manager, a taskbar, and another program.

    def other_program(self, left, top):
        other = desktop.OtherProgram(left, top)
        self.addCleanup(other.stop)
        return other

    @needs_desktop
    def test_another_program_activated_over_the_login_window_covers_frame_and_panel(self):
        self.panel_shown()
        frame_window = self.frame_xwindow()
        close = self.frame_point(*CLOSE_BUTTON)
        self.other_program(close[0] - 150, close[1] - 80)
        x11.wait_drawn(*close, white, "the other program over the panel's close button")
        x11.screenshot("login-under-another-program")
        self.assertFalse(self.panel().topmost)

        desktop.click_taskbar_button(frame_window)
        self.wait_login_window_active("the login window active again")
        x11.wait_drawn(*close, lambda rgb: not white(rgb),
                       "the close button back over the other program")
        x11.screenshot("login-over-another-program")
        dialog = self.open_close_confirmation()
        self.assertFalse(dialog.topmost)

    @needs_desktop
    def test_the_taskbar_button_minimises_and_restores_frame_and_panel(self):
        self.panel_shown()
        frame_window = self.frame_xwindow()
        # A click on the active window's task button minimises it.
        desktop.click_taskbar_button(frame_window)
        wait_until(lambda: self.current(self.frame.hwnd).minimized, 20, what="frame minimised")
        wait_until(lambda: not self.panel().visible, 20, what="panel hidden with the frame")
        x11.screenshot("login-minimised-by-the-taskbar")
        desktop.click_taskbar_button(frame_window)
        wait_until(lambda: not self.current(self.frame.hwnd).minimized, 20, what="frame restored")
        self.assertEqual(self.current(self.frame.hwnd).rect, self.frame.rect)
        wait_until(lambda: self.panel_shown().rect == self.frame.rect, 20,
                   what="the panel back over the frame")
        self.wait_button_drawn(CLOSE_BUTTON, "the close button drawn again")


if __name__ == "__main__":
    unittest.main(verbosity=2)

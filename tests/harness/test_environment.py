"""The environment that the whole-program tests rely on, checked from Wine's side."""

import os
import subprocess
import unittest

from qmharness import (Probe, RecordingServer, Rect, WineProcess, wait_until,
                       wine_environment, x11)
from qmharness.config import wine_run


class DisplayTest(unittest.TestCase):
    def test_wine_sees_a_full_hd_screen_without_taskbar(self):
        probe = Probe()
        self.assertEqual(probe.screen(), (1920, 1080))
        # No window manager, no taskbar: the work area is the whole screen, so a
        # maximised window covers exactly 1920x1080.
        self.assertEqual(probe.work_area(), Rect(0, 0, 1920, 1080))


class ProgramTest(unittest.TestCase):
    """Starting, finding, closing and screenshotting a real Wine program."""

    def test_program_window_is_found_closed_and_exit_code_kept(self):
        probe = Probe()
        with WineProcess("notepad.exe") as notepad:
            window = wait_until(
                lambda: [w for w in probe.windows(exe="notepad.exe")
                         if w.class_name == "Notepad" and w.visible],
                what="a visible Notepad window")[0]
            self.assertGreater(window.rect.width, 0)
            # Notepad changes its extended style as it settles (drag and drop
            # turns on), so the window is matched by handle, not by record.
            self.assertIn(window.hwnd, [w.hwnd for w in probe.find(class_name="Notepad")])
            self.assertTrue(x11.search(pid=notepad.pid), "no X window carries the Linux PID")
            self.assertTrue(os.path.getsize(x11.screenshot("notepad")) > 0)
            self.assertTrue(probe.close(window.hwnd))
            self.assertEqual(notepad.wait_exit(30), 0)
        self.assertFalse(probe.close(window.hwnd), "closing a destroyed window must fail")


class HotKeyTest(unittest.TestCase):
    def test_f10_reaches_its_owner_once_a_wine_window_has_focus(self):
        probe = Probe()
        with WineProcess("notepad.exe") as notepad:
            xwin = wait_until(lambda: x11.search(pid=notepad.pid, name="Notepad"),
                              what="Notepad's X window")[0]
            with probe.start("hotkey", "F10", "--wait", 60000) as holder:
                self.assertEqual(holder.expect("registered"), "1")
                self.assertFalse(probe.hotkey_free("F10"), "a held hot key must be refused")
                x11.focus(xwin)
                x11.key("F10")
                self.assertEqual(holder.expect("pressed"), "1")
                self.assertEqual(holder.wait_exit(), 0)
        self.assertTrue(probe.hotkey_free("F10"), "F10 must be free once its owner ended")


class TrayTest(unittest.TestCase):
    def test_notification_icon_appears_in_wines_tray_window_and_gets_clicks(self):
        probe = Probe()
        with probe.start("tray", "--wait", 60000) as tray:
            self.assertEqual(tray.expect("added"), "1")
            x11.click_tray_icon(0, button=1)
            tray.expect("event", "0x202")  # WM_LBUTTONUP
            x11.click_tray_icon(0, button=3)
            tray.expect("event", "0x205")  # WM_RBUTTONUP
        wait_until(lambda: not x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"),
                   what="the tray window to go with its last icon")


class PortalTest(unittest.TestCase):
    def test_wine_http_stack_reaches_the_local_server(self):
        script = "Z:" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     "fetch.js").replace("/", "\\")
        pages = {"/quillmoor/loginexe/index.html": ("text/html", "登录")}
        with RecordingServer(pages) as server:
            done = subprocess.run(
                [wine_run(), "cscript", "//nologo", script,
                 server.url("/quillmoor/loginexe/index.html?client=1")],
                env=wine_environment(), stdin=subprocess.DEVNULL, capture_output=True,
                timeout=60)
            self.assertEqual(done.stdout.decode("utf-8", "replace").split()[0], "200")
            self.assertEqual(server.paths, ["/quillmoor/loginexe/index.html?client=1"])


if __name__ == "__main__":
    unittest.main(verbosity=2)

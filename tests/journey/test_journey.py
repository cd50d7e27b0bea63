"""The road of one login, as a player travels it: the real launcher under Wine, real keys,
mouse and notification icon.

Wine on the test machine has no HTML engine, so no login page can ask for the game. The
program under test is the tests' launcher given a login address that already carries the
game marker: its first navigation is the hand-off, raised by the real browser control and
taken by the launcher's own code. The login window's own journey (frame, panel, page
request, moving, closing) is in the login window test.
"""

import glob
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))

from qmharness import (Probe, RecordingServer, Rect, WineProcess, desktop,  # noqa: E402
                       launcher_exe, wait_until, x11)
from qmharness.config import artifact_path, wine_run  # noqa: E402
from qmharness.resources import ids  # noqa: E402
from qmharness.wine import wine_environment  # noqa: E402

# What the marked build asks for: its login address with the marker in front.
GAME_PATH = "/game.html?server=1&client=1&from=/quillmoor/loginexe/index.html"
DIALOG_CLASS = "QuillmoorDialog"
ALSA_NULL_DEVICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "audio",
                                "alsa-null-devices.conf")
CONFIRM_SIZE = (256, 110)
NORMAL_SIZE = (1000, 700)
LOGIN_SIZE = (1334, 725)
VEIL_ALPHA = 150
# Control ids of the title band.
CLOSE, MINIMISE, FULL_SCREEN, BOSS, CLEAN, RELOAD, SERVER, MAXIMISE, RESTORE = (
    ids.IDC_GAME_CLOSE, ids.IDC_GAME_MIN, ids.IDC_GAME_FULL, ids.IDC_GAME_BOSS,
    ids.IDC_GAME_CLEAN, ids.IDC_GAME_REFRESH, ids.IDC_GAME_SERVER, ids.IDC_GAME_MAX,
    ids.IDC_GAME_NORMAL)


def required(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError(f"{name} is not set: run this test through ctest")
    return value


def qmcache(*args):
    """Runs the cache tool in the test's prefix and returns its key=value lines."""
    done = subprocess.run([wine_run(), required("QUILLMOOR_QMCACHE"), *map(str, args)],
                          env=wine_environment(), capture_output=True, text=True, timeout=120,
                          check=True)
    return dict(line.strip().split("=", 1) for line in done.stdout.splitlines() if "=" in line)


class JourneyTest(unittest.TestCase):
    def setUp(self):
        self.probe = Probe()
        self.portal = RecordingServer(pages={
            "/game.html": ("text/html", "<html><body>game</body></html>"),
        })
        self.portal.start()
        self.addCleanup(self.portal.stop)
        self.launch()
        self.screen = Rect(0, 0, *self.probe.screen())
        self.work = self.probe.work_area()

    def launch(self):
        # The login address carries the marker, so the very first navigation hands off.
        # An ALSA null device gives Wine an audio endpoint; the tests' launcher reports
        # what the boss key does to the game's sound in the audio log.
        host = f"127.0.0.1:{self.portal.port}/game.html?server=1&client=1&from="
        name = self.id().rsplit(".", 1)[-1]
        self.audio_log = artifact_path(f"{name}-audio.log")
        if os.path.exists(self.audio_log):
            os.remove(self.audio_log)
        self.launcher = WineProcess(launcher_exe(), log_name=name, env={
            "QUILLMOOR_TEST_LOGIN_HOST": host,
            "ALSA_CONFIG_PATH": ALSA_NULL_DEVICE,
            "QUILLMOOR_AUDIO_LOG": self.audio_log,
        })
        self.addCleanup(self.launcher.stop)
        self.game = wait_until(self.find_game, 90, what="the game window")
        self.portal.wait_for_path(lambda p: p == GAME_PATH, 60)
        # This build hands off while the login window is still being made; the player's
        # journey starts once that is done, as it does when a login page asks for the game.
        wait_until(lambda: (f := self.login_frame()) and (f.rect.width, f.rect.height) ==
                   LOGIN_SIZE and f.layered, 60, what="the launcher done starting")

    # Windows, from the Windows side and from the X side.

    def windows(self):
        return self.probe.windows(exe="Quillmoor.exe")

    def find_game(self):
        """The game window: the one owned, unlayered Quillmoor dialog, once shown."""
        return next((w for w in self.windows() if w.class_name == DIALOG_CLASS and w.visible
                     and w.title == "Quillmoor" and w.owner and not w.layered), None)

    def login_frame(self):
        return next((w for w in self.windows() if w.class_name == DIALOG_CLASS
                     and w.title == "Quillmoor" and not w.owner), None)

    def login_hidden(self):
        """The login frame and its panel (the layered dialogs) are both hidden."""
        return not any(w.visible for w in self.windows()
                       if w.class_name == DIALOG_CLASS and w.layered and w.alpha != VEIL_ALPHA)

    def current(self):
        return next((w for w in self.windows() if w.hwnd == self.game.hwnd), None)

    def confirmation(self):
        return next((w for w in self.windows() if w.visible and w.class_name == DIALOG_CLASS
                     and (w.rect.width, w.rect.height) == CONFIRM_SIZE), None)

    def veil(self):
        return next((w for w in self.windows() if w.visible and w.class_name == DIALOG_CLASS
                     and w.layered and w.alpha == VEIL_ALPHA), None)

    def hidden_veil(self):
        return next((w for w in self.windows() if not w.visible and w.class_name == DIALOG_CLASS
                     and w.layered and w.alpha == VEIL_ALPHA), None)

    def control(self, control_id):
        return next(w for w in self.probe.children(self.game.hwnd) if w.id == control_id)

    def click_control(self, control_id):
        x11.click(*self.control(control_id).rect.center)

    def wait_rect(self, rect, what):
        return wait_until(lambda: (w := self.current()) and w.visible and w.rect == rect and w,
                          30, what=what)

    def wait_hidden(self, what):
        wait_until(lambda: (w := self.current()) is not None and not w.visible, 30, what=what)
        # Hidden for the system at once, the window is done hiding only once the launcher
        # takes messages again (seconds later under Wine without a window manager).
        self.assertTrue(self.probe.answers(self.game.hwnd), "the launcher answers again")

    def maximised_rect(self):
        """Over the work area, from its own corner (below a taskbar along the top)."""
        return self.work

    def normal_rect(self):
        left = (self.work.left + self.work.right - NORMAL_SIZE[0]) // 2
        top = (self.work.top + self.work.bottom - NORMAL_SIZE[1]) // 2
        return Rect(left, top, left + NORMAL_SIZE[0], top + NORMAL_SIZE[1])

    def wait_drawn(self, x, y, looks_right, what):
        """Waits until the screen shows what the window should have painted at x, y:
        the launcher paints only once it is back in its message loop."""
        wait_until(lambda: looks_right(x11.screen_pixel(x, y)), 30, what=what)

    @staticmethod
    def icon_shown():
        """The notification icon: in Wine's own tray window on the bare display, docked in
        the taskbar's tray on the desktop."""
        if desktop.on_desktop():
            return bool(desktop.tray_icons())
        return bool(x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"))

    def press_in_wine(self, key):
        """Presses a key while one of Wine's windows has the X focus, as hot keys need: the
        game window, or the icon's window while the game is hidden."""
        wine_windows = x11.search(name="^Quillmoor$")
        if not wine_windows and desktop.on_desktop():
            wine_windows = [desktop.tray_icon()[0]]
        wine_window = (wine_windows or x11.search(name=f"^{x11.TRAY_WINDOW_NAME}$"))[0]
        x11.focus(wine_window)
        x11.key(key)

    def tray_icon_point(self):
        """Where the icon is: docked in the taskbar's tray on the desktop; on the bare display
        in its cell of Wine's tray window, raised above the game window, which covers it in
        the maximised and full-screen modes."""
        if desktop.on_desktop():
            return desktop.tray_icon()[1]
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

    def answer(self, dialog, ok):
        if ok:
            x11.click(dialog.rect.left + 40 + 30, dialog.rect.top + 72 + 13)
        else:
            x11.click(dialog.rect.left + 140 + 40, dialog.rect.top + 72 + 13)
            wait_until(lambda: self.confirmation() is None, 20, what="confirmation gone")

    def ask_from_the_band(self, control_id):
        self.click_control(control_id)
        return wait_until(self.confirmation, 30, what="the confirmation")

    def wait_keys_and_icon_released(self):
        wait_until(lambda: self.probe.hotkey_free("F10") and self.probe.hotkey_free("F11"), 30,
                   what="both hot keys released")
        wait_until(lambda: not self.icon_shown(), 30, what="the icon gone")

    def assert_nothing_left_behind(self):
        """Exit code 16 and no process, window, hot key or icon of the launcher remain."""
        self.assertEqual(self.launcher.wait_exit(30), 16)
        self.assertEqual(self.windows(), [])
        self.assertTrue(self.probe.hotkey_free("F10"))
        self.assertTrue(self.probe.hotkey_free("F11"))
        wait_until(lambda: not self.icon_shown(), 30, what="the icon gone")

    # The hand-off and the window modes.

    def test_opens_maximised_over_the_hidden_login_window_holding_keys_and_icon(self):
        self.assertEqual(self.game.rect, self.maximised_rect())
        wait_until(self.login_hidden, 30, what="the login window hidden")
        self.assertEqual(self.game.owner, self.login_frame().hwnd)
        self.assertFalse(self.probe.hotkey_free("F10"))
        self.assertFalse(self.probe.hotkey_free("F11"))
        self.assertTrue(self.icon_shown())
        self.assertTrue(self.control(RESTORE).visible)
        self.assertFalse(self.control(MAXIMISE).visible)
        x11.screenshot("hand-off")

    def test_the_three_modes(self):
        dark = lambda rgb: max(rgb) < 100  # noqa: E731  the band's brown texture
        light = lambda rgb: min(rgb) > 200  # noqa: E731  the dialog's own background
        self.wait_drawn(600, self.work.top + 15, dark, "the band drawn across the maximised window")
        x11.screenshot("mode-maximized")
        self.click_control(RESTORE)
        normal = self.wait_rect(self.normal_rect(), "the centred 1000 x 700 window").rect
        self.assertTrue(self.control(MAXIMISE).visible)
        self.assertFalse(self.control(RESTORE).visible)
        self.wait_drawn(normal.left + 200, normal.top + 15, dark, "the band of the normal window")
        x11.screenshot("mode-normal")
        self.click_control(MAXIMISE)
        self.wait_rect(self.maximised_rect(), "maximised again by its button")
        self.click_control(FULL_SCREEN)
        self.wait_rect(self.screen, "the full-screen window")
        self.assertFalse(self.control(CLOSE).visible)
        self.wait_drawn(300, 15, light, "no band (nor taskbar) left at the top in full screen")
        x11.screenshot("mode-full-screen")
        self.press_in_wine("F11")
        self.wait_rect(self.maximised_rect(), "maximised again after F11")
        self.assertTrue(self.control(RESTORE).visible)

    def test_full_screen_from_the_normal_window_is_drawn_and_f11_returns_to_maximised(self):
        self.click_control(RESTORE)
        normal = self.wait_rect(self.normal_rect(), "the normal window").rect
        self.press_in_wine("F11")
        self.wait_rect(self.screen, "full screen after F11")
        light = lambda rgb: min(rgb) > 200  # noqa: E731
        self.wait_drawn(normal.left // 2, self.screen.bottom - 20, light,
                        "the full-screen window drawn outside the old rectangle")
        self.press_in_wine("F11")
        self.wait_rect(self.maximised_rect(), "maximised after the second F11")

    def test_minimise_button_and_restore_keep_the_mode(self):
        self.click_control(MINIMISE)
        wait_until(lambda: (w := self.current()) and w.minimized, 30, what="minimised")
        # Wine here has no taskbar; the restore a taskbar button would ask for.
        self.probe.show(self.game.hwnd, "restore")
        self.wait_rect(self.maximised_rect(), "restored, still maximised")
        self.assertFalse(self.current().minimized)

    # The boss key and the notification icon.

    def test_boss_key_by_button_and_f10_hide_and_show_in_the_same_place_and_mode(self):
        self.click_control(RESTORE)
        normal = self.wait_rect(self.normal_rect(), "the normal window")
        self.click_control(BOSS)
        self.wait_hidden("hidden by the boss button")
        self.assertTrue(self.icon_shown(), "the icon stays")
        # F11 does nothing to a hidden window.
        self.press_in_wine("F11")
        self.press_in_wine("F10")
        self.wait_rect(normal.rect, "back in place, still normal, after F10")
        self.press_in_wine("F10")
        self.wait_hidden("hidden by F10")
        self.press_in_wine("F10")
        self.wait_rect(normal.rect, "back again after F10")

    def test_the_first_click_after_leaving_full_screen_reaches_the_band(self):
        self.click_control(FULL_SCREEN)
        self.wait_rect(self.screen, "the full-screen window")
        self.press_in_wine("F10")
        self.wait_hidden("hidden by F10 in full screen")
        self.double_click_tray_icon()
        self.wait_rect(self.screen, "shown again by the icon, still in full screen")
        self.press_in_wine("F11")
        self.wait_rect(self.maximised_rect(), "maximised after F11")
        self.click_control(RESTORE)
        self.wait_rect(self.normal_rect(), "the normal window after the first click on the band")

    def audio_state(self):
        """(endpoints, muted) from the launcher's audio log, None before its first line."""
        try:
            with open(self.audio_log) as log:
                fields = dict(field.split("=", 1) for field in log.read().split())
        except FileNotFoundError:
            return None
        return int(fields["endpoints"]), int(fields["muted"])

    def test_the_boss_key_silences_the_game_while_it_is_hidden(self):
        wait_until(lambda: self.audio_state() == (1, 0), 30, what="one endpoint, sounding")
        self.press_in_wine("F10")
        self.wait_hidden("hidden by F10")
        wait_until(lambda: self.audio_state() == (1, 1), 30, what="the game silent")
        self.press_in_wine("F10")
        self.wait_rect(self.maximised_rect(), "back after F10")
        wait_until(lambda: self.audio_state() == (1, 0), 30, what="the game sounding again")

    def test_holding_f10_hides_the_game_once(self):
        """A second and a half of auto-repeat is one press: the game hides and stays hidden
        while the launcher works through whatever came meanwhile."""
        x11.focus(x11.search(name="^Quillmoor$")[0])
        x11.xdotool("keydown", "F10", "sleep", "1.5", "keyup", "F10")
        self.wait_hidden("hidden by the held F10")
        for _ in range(5):
            self.assertTrue(self.probe.answers(self.game.hwnd), "the launcher answers")
            self.assertFalse(self.current().visible, "shown again by the key's repeat")

    def test_double_clicking_the_icon_toggles_the_window(self):
        self.double_click_tray_icon()
        self.wait_hidden("hidden by the icon")
        self.double_click_tray_icon()
        self.wait_rect(self.maximised_rect(), "shown again by the icon")

    def test_the_icon_menu_exit_cancelled_keeps_the_game(self):
        self.answer(self.choose_exit_from_the_icon_menu(), ok=False)
        self.assertTrue(self.launcher.running())
        self.assertTrue(self.current().visible)
        self.assertFalse(self.probe.hotkey_free("F10"))

    # On a desktop: a window manager, a taskbar with its tray, and another program.

    def game_xwindow(self):
        return wait_until(lambda: x11.search(name="^Quillmoor$"), 30,
                          what="the game's X window")[0]

    @desktop.needs_desktop
    def test_the_taskbar_button_minimises_the_game_and_one_double_click_brings_it_back(self):
        game_window = self.game_xwindow()
        desktop.wait_active(game_window, what="the game active after the hand-off")
        desktop.click_taskbar_button(game_window)
        wait_until(lambda: (w := self.current()) and w.minimized, 30,
                   what="the game minimised by its task button")
        x11.screenshot("game-minimised-by-the-taskbar")
        self.double_click_tray_icon()
        self.wait_rect(self.maximised_rect(), "the game back, maximised, after one double-click")
        self.assertFalse(self.current().minimized)
        desktop.click_taskbar_button(game_window)
        wait_until(lambda: (w := self.current()) and w.minimized, 30,
                   what="the game minimised again")
        desktop.click_taskbar_button(game_window)
        self.wait_rect(self.maximised_rect(), "the game restored by its task button")

    @desktop.needs_desktop
    def test_switching_to_another_program_during_the_purge_and_back(self):
        # Files only: an earlier purge in this prefix may have left WinINet unable to add
        # entries (see the cache tool).
        self.assertEqual(qmcache("files", 30000)["filled"], "1")
        self.click_control(CLEAN)
        wait_until(self.veil, 30, what="the veil")
        other = desktop.OtherProgram(left=600, top=400)
        self.addCleanup(other.stop)
        # The other program stays in front while the purge goes on.
        x11.wait_drawn(*other.centre(), lambda rgb: min(rgb) > 240,
                       "the other program drawn over the veil")
        x11.screenshot("purge-under-another-program")
        self.assertIsNotNone(self.veil(), "the purge is still going on")
        desktop.click_taskbar_button(self.game_xwindow())
        wait_until(lambda: desktop.active_window() in x11.search(pid=self.launcher.pid), 20,
                   what="the launcher active again")
        x11.key("Escape")
        wait_until(lambda: self.veil() is None, 30, what="the veil gone after Esc")
        self.assertTrue(self.current().visible)
        self.assertTrue(self.launcher.running())

    # The other band buttons.

    @unittest.skipUnless(os.environ.get("QUILLMOOR_HTML_ENGINE"),
                         "Wine here has no HTML engine: with no document loaded, the "
                         "control's refresh has nothing to load again")
    def test_reload_asks_the_portal_for_the_game_page_again(self):
        self.click_control(RELOAD)
        wait_until(lambda: self.portal.paths.count(GAME_PATH) >= 2, 30,
                   what="a second request for the game page")

    def test_clean_shows_the_veil_until_the_cache_is_empty(self):
        self.assertEqual(qmcache("fill", 3000)["filled"], "1")
        before = qmcache("count")
        self.assertEqual((before["entries"], before["cookies"], before["files"]),
                         ("5", "3", "3000"))
        self.click_control(CLEAN)
        veil = wait_until(self.veil, 30, what="the veil")
        self.assertEqual(veil.rect, self.work)
        x11.screenshot("clean-veil")
        wait_until(lambda: self.veil() is None, 120, what="the veil gone")
        after = qmcache("count")
        self.assertEqual(after, {"entries": "0", "cookies": "0", "files": "0",
                                 "desktop_ini": "4", "folders": "1"})
        self.assertTrue(self.current().visible)
        self.assertTrue(self.launcher.running())

    # A purge long enough to act during it: the temporary Internet files folder filled
    # straight from the Unix side, which makes files many times faster than Wine does.

    def cache_folder(self):
        folders = glob.glob(os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", "*",
                                         "AppData", "Local", "Microsoft", "Windows", "INetCache"))
        self.assertEqual(len(folders), 1, folders)
        return folders[0]

    def fill_cache_folder(self, files, per_folder=1000):
        root = tempfile.mkdtemp(prefix="bulk-", dir=self.cache_folder())
        for index in range(files):
            folder = os.path.join(root, str(index // per_folder))
            if index % per_folder == 0:
                os.makedirs(folder)
            open(os.path.join(folder, f"{index}.tmp"), "wb").close()
        return root

    @staticmethod
    def files_below(folder):
        return sum(len(names) for _, _, names in os.walk(folder))

    def start_a_long_purge(self):
        """Starts a purge of a large cache and waits for its veil to settle in front: a click
        that comes while the window manager is still handing the focus to the veil would
        land in the middle of that hand-over, which no player's next click does."""
        bulk = self.fill_cache_folder(200000)
        self.click_control(CLEAN)
        veil = wait_until(self.veil, 30, what="the veil")
        wait_until(lambda: (w := self.probe.foreground()) and w.hwnd == veil.hwnd, 30,
                   what="the veil in the foreground")
        return bulk

    def test_the_icon_menu_exit_during_a_purge_asks_above_the_veil(self):
        bulk = self.start_a_long_purge()
        question = self.choose_exit_from_the_icon_menu()
        x11.screenshot("exit-question-over-the-veil")
        self.answer(question, ok=False)
        self.assertTrue(self.veil(), "the purge goes on")
        self.assertTrue(self.launcher.running())
        self.answer(self.choose_exit_from_the_icon_menu(), ok=True)
        self.assert_nothing_left_behind()
        self.assertGreater(self.files_below(bulk), 0, "the purge was not cut short")

    def test_f10_during_a_purge_hides_the_veil_with_the_game_and_brings_both_back(self):
        self.start_a_long_purge()
        self.press_in_wine("F10")
        self.wait_hidden("the game hidden by F10")
        wait_until(self.hidden_veil, 30, what="the veil hidden with the game")
        x11.screenshot("boss-key-during-purge")
        self.press_in_wine("F10")
        self.wait_rect(self.maximised_rect(), "the game back after F10")
        wait_until(self.veil, 30, what="the veil back over the game")
        x11.screenshot("boss-key-back-during-purge")
        wait_until(lambda: self.veil() is None and self.hidden_veil() is None, 300,
                   what="the purge at its end")
        self.assertTrue(self.current().visible)

    def test_server_choice_cancelled_keeps_the_game(self):
        self.answer(self.ask_from_the_band(SERVER), ok=False)
        self.assertTrue(self.current().visible)
        self.assertTrue(self.login_hidden())

    def test_server_choice_confirmed_brings_back_the_login_window_and_frees_keys_and_icon(self):
        dialog = self.ask_from_the_band(SERVER)
        x11.screenshot("server-choice-question")
        self.answer(dialog, ok=True)
        wait_until(lambda: self.current() is None, 30, what="the game window destroyed")
        frame = wait_until(lambda: (w := self.login_frame()) and w.visible and w, 30,
                           what="the login window shown again")
        self.assertEqual((frame.rect.width, frame.rect.height), LOGIN_SIZE)
        self.wait_keys_and_icon_released()
        self.assertTrue(self.launcher.running())
        x11.screenshot("server-choice")

    def test_close_cancelled_keeps_the_game(self):
        self.answer(self.ask_from_the_band(CLOSE), ok=False)
        self.assertTrue(self.launcher.running())
        self.assertTrue(self.current().visible)

    def test_close_confirmed_quits_with_16_leaving_nothing_behind(self):
        self.answer(self.ask_from_the_band(CLOSE), ok=True)
        self.assert_nothing_left_behind()

    def test_after_a_close_request_neither_key_acts_and_the_icon_is_gone(self):
        self.assertTrue(self.probe.close(self.game.hwnd))
        self.wait_keys_and_icon_released()
        self.press_in_wine("F10")
        self.press_in_wine("F11")
        self.assertEqual(self.current().rect, self.maximised_rect())
        self.assertTrue(self.current().visible)

    # Shutdown from every state.

    def test_the_icon_menu_exit_from_every_state_quits_with_16_leaving_nothing_behind(self):
        def normal():
            self.click_control(RESTORE)
            self.wait_rect(self.normal_rect(), "the normal window")

        def full_screen():
            self.click_control(FULL_SCREEN)
            self.wait_rect(self.screen, "the full-screen window")
            if desktop.on_desktop():
                # The full-screen game covers the taskbar while it is active, as on Windows:
                # the player reaches the icon from another program.
                other = desktop.OtherProgram(left=100, top=100)
                self.addCleanup(other.stop)

        def hidden():
            self.press_in_wine("F10")
            self.wait_hidden("hidden by F10")

        def minimised():
            self.click_control(MINIMISE)
            wait_until(lambda: (w := self.current()) and w.minimized, 30, what="minimised")

        states = [("maximised", lambda: None), ("normal", normal),
                  ("full screen", full_screen), ("hidden", hidden), ("minimised", minimised)]
        for index, (name, reach) in enumerate(states):
            with self.subTest(state=name):
                if index:
                    self.launcher.stop()  # a state that failed must not hold keys and icon
                    self.launch()
                reach()
                self.answer(self.choose_exit_from_the_icon_menu(), ok=True)
                self.assert_nothing_left_behind()


if __name__ == "__main__":
    unittest.main(verbosity=2)

#!/usr/bin/python3
"""The browser build of QZ Kelvarin in headless Chromium.

Serves the web page (build-web/site, made by ./dev.sh web) on localhost and drives it as a
visitor would, through Selenium and Chromium's DevTools protocol: the question, a tile
consulted by click and by keyboard, the result read from the page's accessibility tree,
Back, the menus, About, a link and the referral opening in new tabs, the refer-a-friend
window's Exit leading to a fresh start; the page in Hindi under a Hindi browser; a phone's
portrait viewport with touch; and the windows' pixels against the desktop program's.

Each step waits at most its own few seconds and fails naming what it waited for. Exit status
0 when every check passed, 1 when one failed, 77 (ctest's skip) when there is no web page to
test and KELVARIN_WEB_REQUIRED is not set.

    KELVARIN_WEB_SITE=build-web/site tests/web/tst_web.py [--keep DIR]
"""

import argparse
import functools
import http.server
import os
import sys
import tempfile
import threading
import time
import urllib.parse

SKIP = 77


class PageError(Exception):
    """Replaced by web_page's once it is loaded: Selenium is only needed when there is a page."""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the site's folder as a static web host would, without a log line per file."""

    def log_message(self, *args):
        pass


def serve(site):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/index.html" % server.server_address[1]


class Checks:
    """Runs named steps; a failed step is reported and ends the run's remaining steps."""

    def __init__(self):
        self.failures = []

    def step(self, name, action):
        started = time.monotonic()
        try:
            said = action()
        except (PageError, AssertionError) as error:
            self.failures.append("%s: %s" % (name, error))
            print("FAIL  %s (%.1f s): %s" % (name, time.monotonic() - started, error))
            return False
        print("PASS  %s (%.1f s)" % (name, time.monotonic() - started))
        if said:
            print("      " + said)
        return True


ENGLISH = {
    "question": "Please Enter Your Question",
    "cell 0": "You will have good results in the task you take up.",
    "cell 0 reference": "In Sita's worship of Gauri (Balakanda: 235.4.a)",
    "cell 17": "There is some doubt in completion of this task. Have faith in God and everything will be fine.",
}
HINDI = {
    "question": "कृपया अपना प्रश्न लिखें",
    "back": "वापस",
    "cell 0": "आप जो कार्य हाथ में लेंगे, उसमें आपको अच्छा फल मिलेगा।",
}


def desktop_run(url, keep):
    checks = Checks()
    page = Page(url, language="en", keep=keep)
    try:
        def ask(question):
            page.wait_for_window("question dialog", size=(350, 240))
            page.click_in("question dialog", (15 + 100, 168 + 10))
            page.type_text(question)
            page.keys("TAB", "ENTER")
            page.wait_gone("question dialog")

        def load():
            page.open()
            page.wait_for_window("question dialog", size=(350, 240))
            page.enable_screen_reader()
            assert ENGLISH["question"] in page.accessible_names(), \
                "the question dialog's texts are missing from the accessibility tree"

        def consult_by_click():
            ask("Will it rain?")
            page.main_window()
            page.click_tile(0)
            page.wait_for_text(ENGLISH["cell 0"])
            page.wait_for_text(ENGLISH["cell 0 reference"])
            page.wait_for_text("Will it rain?")
            page.save_screenshot("web-desktop")
            names = page.accessible_names()
            assert "Back" in names, "no button named Back in the accessibility tree"

        def back_and_keyboard():
            page.click_in("main window", page.result_back_button())
            page.wait_for_window("question dialog", size=(350, 240))
            ask("And tomorrow?")
            # Tab enters the grid at the tile last consulted (0); two right, one down: cell 17.
            page.keys("TAB", "ARROW_RIGHT", "ARROW_RIGHT", "ARROW_DOWN", "ENTER")
            page.wait_for_text(ENGLISH["cell 17"])
            page.wait_for_text("And tomorrow?")

        def tiles_for_screen_readers():
            tiles = page.accessible_buttons(prefix="सु, row 1, column 1")
            assert tiles, "the first tile is no button named \"सु, row 1, column 1\" in the accessibility tree"
            named = {name for name in page.accessible_names() if ", row " in name}
            assert len(named) == 225, "%d tiles have a name of their own in the accessibility tree" % len(named)
            items = [name for role, name in page.accessible_nodes() if role == "menuitem"]
            assert items[:3] == ["File", "Help", "Donate"], "the menu bar's items: %s" % items

        def about():
            page.keys_with_alt("h")
            page.keys("a")
            page.wait_for_window("About", size=(367, 226))
            page.keys("ESCAPE")
            page.wait_gone("About")

        def link_in_new_tab():
            page.click_in("main window", page.result_forum_link())
            address = page.wait_for_new_tab()
            assert urllib.parse.urlsplit(address).hostname == "orlavane.example", \
                "the forum line opened %s" % address

        def referral_and_fresh_start():
            page.keys_with_alt("f")
            page.keys("x")
            page.wait_for_window("refer-a-friend window", size=(741, 315))
            fields = {"txtName": "Zoë & co", "txtEmail": "zoe@mail.example",
                      "txtFriendName": "Bob", "txtFriendEmail": "bob@mail.example"}
            page.fill_referral(fields)
            address = page.wait_for_new_tab()
            query = urllib.parse.parse_qs(urllib.parse.urlsplit(address).query)
            assert query.get("taf1") == ["Zoë & co"], "the referral carried taf1=%s" % query.get("taf1")
            assert query.get("taf5") == ["bob@mail.example"], "the referral carried taf5=%s" % query.get("taf5")
            page.keys_with_alt("x")
            page.wait_gone("refer-a-friend window")
            # A page is not ended: it starts afresh with its question.
            page.wait_for_window("question dialog", size=(350, 240))

        def second_tab():
            # Each tab holds a program of its own: a second one starts as the first did.
            first = page.driver.current_window_handle
            page.driver.switch_to.new_window("tab")
            try:
                page.driver.get(page.url)
                page.wait_for_window("question dialog", size=(350, 240))
                page.enable_screen_reader()
                page.wait_for_text(ENGLISH["question"])
                assert "Application is already running" not in page.accessible_names(), \
                    "the second tab was turned away as a second copy"
            finally:
                page.driver.close()
                page.driver.switch_to.window(first)

        for name, action in [("load: the question dialog, in the accessibility tree", load),
                             ("ask and consult a tile by click", consult_by_click),
                             ("Back, a new question, a tile by keyboard", back_and_keyboard),
                             ("the tiles and the menu bar for screen readers", tiles_for_screen_readers),
                             ("About from the Help menu, closed by Escape", about),
                             ("the forum line opens a new tab", link_in_new_tab),
                             ("the referral opens a new tab; Exit starts afresh", referral_and_fresh_start),
                             ("a second tab starts a program of its own", second_tab)]:
            if not checks.step(name, action):
                break
    finally:
        page.close()
    return checks.failures


def pixel_run(url, keep, shots):
    """The question dialog, the grid and About against the desktop program's offscreen pictures."""
    checks = Checks()
    reference = tempfile.mkdtemp(prefix="web-shots-")
    for language in ("en", "hi"):
        # Devanagari as the page draws it: in Noto Sans Devanagari, the font the page brings.
        fonts = os.environ.get("KELVARIN_NOTO_FONTCONFIG", "")
        if os.system("FONTCONFIG_FILE='%s' QT_QPA_PLATFORM=offscreen '%s' %s '%s' >/dev/null 2>&1"
                     % (fonts, shots, language, reference)) != 0:
            checks.failures.append("kelvarin-window-shots could not render the desktop program's windows")
            return checks.failures
    for language in ("en", "hi"):
        page = Page(url, language=language, keep=keep)
        try:
            def compare(window, shot):
                report = compare_pictures(page.window_picture(window), os.path.join(reference, shot), keep,
                                          shot[:-len(".png")])
                assert report.passes, report.summary
                return report.summary

            def question():
                page.open()
                return compare("question dialog", "%s-question.png" % language)

            def grid():
                page.click_in("question dialog", (15 + 100, 168 + 10))
                page.type_text("?")
                page.keys("TAB", "ENTER")
                page.wait_gone("question dialog")
                return compare("main window", "%s-main-grid.png" % language)

            def about():
                page.keys_with_alt("h")
                page.keys("a")
                summary = compare("About", "%s-about.png" % language)
                page.keys("ESCAPE")
                return summary

            for name, action in [("the question dialog", question), ("the grid", grid), ("About", about)]:
                if not checks.step("%s as the desktop program draws it (%s)" % (name, language), action):
                    break
        finally:
            page.close()
    return checks.failures


def hindi_run(url, keep):
    checks = Checks()
    page = Page(url, language="hi", keep=keep)
    try:
        def load():
            page.open()
            page.wait_for_window("question dialog", size=(350, 240))
            page.enable_screen_reader()
            page.wait_for_text(HINDI["question"])

        def consult():
            page.click_in("question dialog", (15 + 100, 168 + 10))
            page.type_text("क्या वर्षा होगी?")
            page.keys("TAB", "ENTER")
            page.wait_gone("question dialog")
            page.click_tile(0)
            page.wait_for_text(HINDI["cell 0"])
            page.wait_for_text(HINDI["back"])
            page.save_screenshot("web-hindi")

        for name, action in [("Hindi under a Hindi browser", load),
                             ("a consultation in Hindi", consult)]:
            if not checks.step(name, action):
                break
    finally:
        page.close()
    return checks.failures


def phone_run(url, keep):
    checks = Checks()
    page = Page(url, language="en", keep=keep, phone=(390, 844))
    try:
        def fits():
            page.open()
            page.wait_for_window("question dialog")
            width = page.script("return document.documentElement.scrollWidth")
            assert width <= 390, "the page is %d CSS px wide: it scrolls sideways" % width
            main = page.window_rect("main window")
            assert main["x"] >= 0 and main["x"] + main["width"] <= 390, \
                "the main window stands at %s, outside the 390 px viewport" % main
            tile = main["width"] / 530.0 * 35
            assert tile >= 24, "a tile is %.1f x %.1f CSS px, under 24 x 24" % (tile, tile)

        def keyboard():
            page.tap_in("question dialog", (15 + 100, 168 + 10))
            tag = page.script("return document.activeElement && document.activeElement.tagName")
            assert tag in ("INPUT", "TEXTAREA"), \
                "tapping the question box focused %s, which brings up no on-screen keyboard" % tag
            page.type_text("Will it rain?")
            page.tap_in("question dialog", (144 + 33, 200 + 13))
            page.wait_gone("question dialog")

        def tap():
            page.tap_tile(0)
            page.enable_screen_reader()
            page.wait_for_text(ENGLISH["cell 0"])
            page.save_screenshot("web-phone")

        for name, action in [("a 390 x 844 phone: no sideways scrolling, tiles of 24 px or more", fits),
                             ("tapping the question box brings up the on-screen keyboard", keyboard),
                             ("a tap consults a tile", tap)]:
            if not checks.step(name, action):
                break
    finally:
        page.close()
    return checks.failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--keep", help="a folder for screenshots and differences")
    args = parser.parse_args()

    site = os.environ.get("KELVARIN_WEB_SITE", "")
    if not os.path.isfile(os.path.join(site, "index.html")):
        message = "no web page in %r: ./dev.sh web makes it" % site
        if os.environ.get("KELVARIN_WEB_REQUIRED"):
            print("FAIL  " + message)
            return 1
        print("SKIP  " + message)
        return SKIP
    shots = os.environ.get("KELVARIN_WINDOW_SHOTS", "")

    global Page, PageError, compare_pictures
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    try:
        from web_page import Page, PageError, compare_pictures
    except ImportError as error:
        print("FAIL  the browser test needs Selenium (python3-selenium; ./dev.sh web installs it): %s" % error)
        return 1

    server, url = serve(site)
    failures = []
    try:
        failures += desktop_run(url, args.keep)
        if shots:
            failures += pixel_run(url, args.keep, shots)
        failures += hindi_run(url, args.keep)
        failures += phone_run(url, args.keep)
    finally:
        server.shutdown()
    if failures:
        print("%d check(s) failed:\n  %s" % (len(failures), "\n  ".join(failures)))
        return 1
    print("every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

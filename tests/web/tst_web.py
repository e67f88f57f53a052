#!/usr/bin/python3
"""The browser build of QZ Kelvarin in headless Chromium.

Serves the web page (build-web/site, made by ./dev.sh web) on localhost and drives it as a
visitor would, through Selenium and Chromium's DevTools protocol: the question, a tile
consulted by click and by keyboard, the result read from the page's accessibility tree,
Back, the menus, About, a link and the referral opening in new tabs, the refer-a-friend
window's Exit leading to a fresh start; the page in Hindi under a Hindi browser; a phone upright
and turned, with touch, in English and Hindi; and the windows' pixels against the desktop
program's.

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
    """The question dialog, the grid, a verse card and About against the desktop program's offscreen
    pictures."""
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

            def card():
                # The centre tile's verse card (cell 112, verse 112 mod 9 = 4), decoded by the JPEG
                # plugin linked into the page, beside the desktop program's; the band holds the
                # card and the white around it, neither the heading above nor the question below.
                # Both are the committed file stretched by Qt alike: no text is drawn, so all but
                # a few pixels must be alike. A card missing (white) differs in a fifth of the
                # band (11 954 of its 61 100 pixels), another verse's in its lettering.
                page.click_tile(112)
                shot = "%s-result-112.png" % language
                band = (30, 155, 470, 130)
                reports = []

                def shown():
                    reports.append(compare_pictures(page.window_picture("main window"), os.path.join(reference, shot),
                                                    keep, "%s-card" % language, area=band, share=0.995))
                    return reports[-1].passes
                try:
                    page.wait(shown, WAIT, "the verse card")
                except PageError:
                    raise AssertionError(reports[-1].summary if reports else "no picture of the result page")
                return reports[-1].summary

            for name, action in [("the question dialog", question), ("the grid", grid), ("the verse card", card),
                                 ("About", about)]:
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


PHONE = {
    "en": {"question box": "Please Enter Your Question", "ok": "OK", "first tile": "सु, row 1, column 1",
           "tile": ", row ", "back": "Back", "answer": ENGLISH["cell 0"], "exit": "Exit"},
    "hi": {"question box": HINDI["question"], "ok": "ठीक है", "first tile": "सु, पंक्ति 1, स्तंभ 1",
           "tile": ", पंक्ति ", "back": HINDI["back"], "answer": HINDI["cell 0"], "exit": "बाहर निकलें"},
}


def phone_run(url, keep, language, size):
    """A phone's screen: the compact windows fill it upright and turned, read at a phone's text
    size, with tiles and buttons a finger can hit, and a pinch zooms the page."""
    checks = Checks()
    width, height = size
    said = PHONE[language]
    shot = "phone-%s-%s" % ("upright" if height > width else "turned", language)
    page = Page(url, language=language, keep=keep, phone=size)

    def covering():
        return next((w for w in page.windows()
                     if abs(w["width"] - width) <= 1 and abs(w["height"] - height) <= 1), None)

    def sheet():
        return next((w for w in page.windows() if abs(w["width"] - width) <= 1 and w["height"] < height - 1), None)

    def tiles_shown():
        return page.accessible_rects(lambda own: said["tile"] in own, "button")

    loading_text = {"en": "Loading QZ Kelvarin…", "hi": "QZ Kelvarin लोड हो रहा है…"}[language]

    try:
        def loading():
            # Over a network slow enough to watch: the loading text in the browser's language,
            # a progress bar that fills as the program's code comes, and then the program.
            page.open(network={"offline": False, "latency": 20, "downloadThroughput": 50e6 / 8,
                               "uploadThroughput": 50e6 / 8})
            seen = []
            deadline = time.monotonic() + WAIT
            while time.monotonic() < deadline:
                state = page.script("const s = document.getElementById('status');"
                                    "return [s.hidden, document.getElementById('message').textContent,"
                                    " document.getElementById('progress').value]")
                seen.append(state)
                if state[0]:
                    break
                time.sleep(0.05)
            page.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                            "downloadThroughput": -1, "uploadThroughput": -1})
            assert seen and seen[-1][0], "the loading text was still shown after %.0f s" % WAIT
            texts = {text for hidden, text, _ in seen if not hidden}
            assert texts == {loading_text}, "while loading the page said %s" % texts
            partly = [value for hidden, _, value in seen if not hidden and 0 < value < 1]
            assert partly, "the progress bar never showed part of the program's code come: %s" % [
                value for _, _, value in seen]
            return "%d glimpses while loading, the bar at %s" % (len(seen), ", ".join("%.2f" % v for v in partly[:4]))

        def fills():
            if size[1] < size[0]:
                page.open()
            # The main window covers the screen; the question dialog is a sheet across its top.
            main = page.wait(covering, WAIT, "a window covering the %d x %d screen" % size)
            assert (round(main["x"]), round(main["y"])) == (0, 0), "the main window stands at %s" % main
            question = page.wait(sheet, WAIT, "the question dialog across the screen")
            assert round(question["y"]) == 0, "the question dialog stands at %s, not at the top" % question
            wide = page.script("return document.documentElement.scrollWidth")
            assert wide <= width, "the page is %d CSS px wide: it scrolls sideways" % wide
            viewport = page.script("return document.querySelector('meta[name=viewport]').content")
            assert "user-scalable=no" not in viewport and "maximum-scale" not in viewport, \
                "the page forbids zooming: %s" % viewport
            page.enable_screen_reader()
            page.save_screenshot(shot + "-question")

        def question_box():
            # The largest box that takes typing: Qt keeps a small one of its own in the page's
            # corner, where it reads the keys.
            def largest():
                boxes = page.accessible_rects(lambda own: True, "textbox", editable=True)
                return max(boxes, key=lambda r: r[2] * r[3]) if len(boxes) > 1 else None
            return page.wait(largest, WAIT, "the question box on the page")

        def keyboard():
            # A tap in the question box focuses a text field: a phone brings up its keyboard.
            box = question_box()
            page.tap_at(box[0] + box[2] / 2, box[1] + box[3] / 2)
            tag = page.script("return document.activeElement && document.activeElement.tagName")
            assert tag in ("INPUT", "TEXTAREA"), \
                "tapping the question box focused %s, which brings up no on-screen keyboard" % tag
            page.type_text("Will it rain?")
            page.tap_named(said["ok"], role="button")
            page.wait(lambda: sheet() is None, WAIT, "the question dialog to close")
            return "the question box at %d, %d, %d x %d" % box

        def tiles():
            rects = page.wait(lambda: len(tiles_shown()) == 225 and tiles_shown(), WAIT, "the 225 tiles on the page")
            smallest = min(min(r[2], r[3]) for r in rects)
            assert smallest >= 24, "a tile is %.1f CSS px across, under 24" % smallest
            outside = [r for r in rects if r[0] < 0 or r[1] < 0 or r[0] + r[2] > width + 0.5
                       or r[1] + r[3] > height + 0.5]
            assert not outside, "%d tiles lie outside the screen: %s" % (len(outside), outside[:3])
            page.save_screenshot(shot + "-grid")
            return "tiles of %.1f CSS px" % smallest

        def consult():
            page.tap_named(said["first tile"], role="button")
            page.wait_for_text(said["answer"])
            time.sleep(0.5)  # a frame or two for the page to be painted
            # The answer's column, from the top of the screen down past the answer: its
            # caption, "Result of Your Query", in maroon, and the answer below it in black. (Qt's
            # page for screen readers may keep an element where its widget stood when the page
            # was laid out before: its left and width hold, its top may not.)
            answer = page.wait_for_rect(said["answer"])
            column = (answer[0], 0, answer[2], min(height, answer[1] + answer[3] + 60))
            picture = page.picture(column)
            if keep:
                with open(os.path.join(keep, shot + "-answer.png"), "wb") as f:
                    f.write(picture)
            tall = first_line_below_caption(picture, column[3])
            assert tall >= 16, "the answer's first line is %.1f CSS px high as painted" % tall
            back = page.wait_for_rect(said["back"], role="button")
            assert back[2] >= 44 and back[3] >= 44, "Back is %.0f x %.0f CSS px" % (back[2], back[3])
            page.save_screenshot(shot + "-result")
            return "the answer %.1f CSS px high, Back %.0f x %.0f" % (tall, back[2], back[3])

        def pinch():
            # Two fingers spread apart over the grid: the page zooms, and no tile is consulted.
            # Zoomed back out, the program goes on: the next step's tap consults.
            first_tile = page.wait_for_rect(said["first tile"], role="button")
            grid = page.picture(first_tile)
            tiles = page.accessible_rects(lambda own: said["tile"] in own, "button")
            middle = sorted(tiles, key=lambda r: abs(r[0] - width / 2) + abs(r[1] - height / 2))[0]
            page.pinch(middle[0] + middle[2] / 2, middle[1] + middle[3] / 2)
            zoom = page.wait(lambda: page.script("return window.visualViewport.scale") > 1.5 and
                             page.script("return window.visualViewport.scale"), 10, "the pinch to zoom the page")
            page.cdp("Emulation.setPageScaleFactor", {"pageScaleFactor": 1})
            time.sleep(0.5)
            assert page.picture(first_tile) == grid, "the pinch consulted a tile: the grid is gone"
            return "zoomed to %.1fx over the tile at %d, %d" % (zoom, middle[0], middle[1])

        def refer():
            # Back (which has the focus), the next question by keys, then File, Exit.
            page.keys("ENTER")
            page.wait(sheet, WAIT, "the question dialog after Back")
            page.type_text("?")
            page.keys("TAB", "ENTER")
            page.wait(lambda: sheet() is None, WAIT, "the question dialog to close")
            page.keys_with_alt("f")
            page.keys("x")
            page.wait_for_rect(said["exit"], role="button")
            time.sleep(0.5)
            wide = page.script("return document.documentElement.scrollWidth")
            assert wide <= width, "the refer-a-friend window makes the page %d CSS px wide" % wide
            page.save_screenshot(shot + "-refer")

        steps = [("%s: the loading text in the browser's language, with its progress" % shot, loading)] \
            if size[1] > size[0] else []
        for name, action in steps + [("%s: the program fills the screen, zoom allowed" % shot, fills),
                             ("%s: a tap in the question box brings up the keyboard" % shot, keyboard),
                             ("%s: every tile on the screen, at least 24 CSS px" % shot, tiles),
                             ("%s: a pinch over the grid zooms the page and consults nothing" % shot, pinch),
                             ("%s: a tap consults; the answer at least 16 CSS px, Back at least 44 x 44" % shot,
                              consult),
                             ("%s: Back, a question, File, Exit: the refer-a-friend window fits the width" % shot,
                              refer)]:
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

    global WAIT, Page, PageError, compare_pictures, first_line_below_caption
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    try:
        from web_page import WAIT, Page, PageError, compare_pictures, first_line_below_caption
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
        for language in ("en", "hi"):
            for size in ((390, 844), (844, 390)):
                failures += phone_run(url, args.keep, language, size)
    finally:
        server.shutdown()
    if failures:
        print("%d check(s) failed:\n  %s" % (len(failures), "\n  ".join(failures)))
        return 1
    print("every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

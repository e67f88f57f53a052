#!/usr/bin/python3
"""What Orca says to a blind user who consults the oracle with the keyboard alone.

Starts the real program (KELVARIN_EXECUTABLE) under the real Orca on a private desktop
(orca_session.Desktop), drives it with key events only and, after each key, waits for the
phrases Orca must speak, reading them from Orca's debug log. A phrase matches when the
utterances since the key, joined, contain it (case and runs of spaces ignored), so the test
holds for Orca 43 to 48, which differ in the words they put around a name.

    tst_orca.py --language en|hi [--keep]

Every step is checked and reported, what Orca said included; the exit status is 1 when any
step failed. --keep leaves the run's folder (Orca's whole debug log, the program's output).
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orca_session import Desktop, SetupError, wait_until  # noqa: E402

# How long Orca may take to speak after a key, on a busy machine.
SPEECH_TIMEOUT = 20
# How long the speech must pause before the next key, so that what Orca says late about one
# step is not taken for what it says about the next.
QUIET_SECONDS = 1.0

# The texts a user must hear, in each language. The tile consulted is row 2, column 3
# (cell 17): answer 8 and the card of verse 8, whose English the card carries in both.
PHRASES = {
    "en": {
        "question_window": "QZ Kelvarin: question",
        "question_text": "Close your eyes and take a deep breath",
        "question_box": "Please Enter Your Question",
        "question": "Will I pass my exam",
        "ok": "OK",
        "first_tile": "row 1, column 1",
        "tile": "row 2, column 3",
        "edge_tile": "row 1, column 3",
        "answer": "There is some doubt in completion of this task",
        "reference": "In the conversation between Shiva and Parvati",
        "verse_english": "May all the wishes of your heart bear fruit",
        "back": "Back",
        "referral_window": "QZ Kelvarin: refer a friend",
        "exit": "Exit",
        "visit_forum": "Click Here To Visit",
        "name": "Your Name",
        "submit": "Refer A Friend Now",
        "email": "Your Email Address",
        "friend_email": "Friend's Email Address",
        "friend_name": "Friend's Name",
        "product_link": "Click Here To Visit Dunmere Softwares",
        "typed_name": "Annika",
    },
    "hi": {
        "question_window": "QZ Kelvarin: प्रश्न",
        "question_text": "आँखें बंद करके गहरी साँस लें",
        "question_box": "कृपया अपना प्रश्न लिखें",
        # Typed in Latin letters: xdotool types other scripts by remapping a key for each
        # letter, which drops letters now and then.
        "question": "Kya meri pariksha safal hogi",
        "ok": "ठीक है",
        "first_tile": "पंक्ति 1, स्तंभ 1",
        "tile": "पंक्ति 2, स्तंभ 3",
        "edge_tile": "पंक्ति 1, स्तंभ 3",
        "answer": "इस कार्य के पूरा होने में कुछ संदेह है",
        "reference": "शिव-पार्वती संवाद में",
        "verse_english": "May all the wishes of your heart bear fruit",
        "back": "वापस",
        "referral_window": "QZ Kelvarin: मित्र को बताएँ",
        "exit": "बाहर निकलें",
        "visit_forum": "पर जाने के लिए यहाँ क्लिक करें",
        "name": "आपका नाम",
        "submit": "अभी मित्र को बताएँ",
        "email": "आपका ई-मेल पता",
        "friend_email": "मित्र का ई-मेल पता",
        "friend_name": "मित्र का नाम",
        "product_link": "डनमियर सॉफ़्टवेयर देखने के लिए यहाँ क्लिक करें",
        "typed_name": "Ramesh",
    },
}


def normalized(text):
    return re.sub(r"\s+", " ", text).strip().casefold()


class Run:
    def __init__(self, desktop, phrases):
        self.desktop = desktop
        self.phrases = phrases
        self.failures = []
        self.number = 0

    # --- driving ------------------------------------------------------------------------

    def xdotool(self, *args):
        # xdotool types text outside ASCII only under a UTF-8 locale.
        result = self.desktop.run_checked(["xdotool"] + list(args))
        if result.returncode != 0:
            print("       xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))

    def keys(self, *keys):
        self.xdotool("key", "--delay", "250", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "60", text)

    def wait_for_quiet(self):
        speech = self.desktop.speech
        deadline = time.monotonic() + 10
        last, since = speech.mark(), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = speech.mark()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET_SECONDS:
                return

    def window_shown(self, title, size):
        """True when a window of that title and size is on the screen."""
        ids = self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", title]).split()
        for window in ids:
            geometry = self.desktop.run(["xdotool", "getwindowgeometry", "--shell", window])
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == size:
                return True
        return False

    # --- checking -------------------------------------------------------------------------

    def step(self, what, action, expect=(), absent=(), whole=()):
        """Does action (a function, or None to only listen), then waits until Orca has
        spoken every phrase named in expect, in that order. Checks that none in absent was
        spoken, and that every utterance that holds a phrase of whole without its last letter
        holds all of it."""
        self.number += 1
        self.wait_for_quiet()
        speech = self.desktop.speech
        mark = speech.mark()
        if action:
            action()
        wanted = [self.phrases.get(key, key) for key in expect]
        unwanted = [self.phrases.get(key, key) for key in absent]
        entire = [self.phrases.get(key, key) for key in whole]

        def heard():
            return normalized(" ".join(speech.since(mark)))

        def missing_in_order():
            # The phrases must come in the order given, each after the one before.
            text, at, missing = heard(), 0, []
            for phrase in wanted:
                found = text.find(normalized(phrase), at)
                if found < 0:
                    missing.append(phrase)
                else:
                    at = found + len(normalized(phrase))
            return missing

        deadline = time.monotonic() + SPEECH_TIMEOUT
        while time.monotonic() < deadline:
            if not missing_in_order():
                break
            time.sleep(0.1)
        if absent or whole:
            self.wait_for_quiet()
        said = speech.since(mark)
        missing = missing_in_order()
        spoken = [p for p in unwanted if normalized(p) in heard()]
        cut = [p for p in entire for u in said
               if normalized(p[:-1]) in normalized(u) and normalized(p) not in normalized(u)]
        ok = not missing and not spoken and not cut
        print("%s %2d. %s" % ("PASS" if ok else "FAIL", self.number, what))
        if not ok:
            for p in missing:
                print("       not heard (in this order): %r" % p)
            for p in spoken:
                print("       heard, but must not be: %r" % p)
            for p in cut:
                print("       heard without its last letter: %r" % p)
            self.failures.append(what)
        for utterance in said:
            print("       Orca: %r" % utterance)
        sys.stdout.flush()
        return ok

    def require(self, condition, timeout, what):
        try:
            wait_until(condition, timeout, what)
        except SetupError as error:
            print("FAIL     %s" % error)
            self.failures.append(what)
            raise


def consult(run, start):
    p = run.phrases
    # The main window with the question dialog above it.
    run.step("the program starts: the question dialog by its own name, and its text",
             start, ["question_window", "question_text", "question_box"])
    run.require(lambda: run.window_shown("^QZ Kelvarin", (350, 240)), 30, "the question dialog")
    run.wait_for_quiet()
    run.type(p["question"])
    run.step("Tab from the question box to OK", lambda: run.keys("Tab"), ["ok"])
    run.step("Shift+Tab back: the whole question is read",
             lambda: run.keys("shift+Tab"), ["question_box", "question"], whole=["question"])
    run.keys("Tab")
    run.step("OK closes the dialog: the grid names its current tile",
             lambda: run.keys("Return"), ["first_tile"])
    run.step("Tab on the grid names the tile again", lambda: run.keys("Tab"), ["first_tile"])
    run.step("arrows move the tile", lambda: run.keys("Right", "Right", "Down"), ["tile"])
    run.step("Up to the top row", lambda: run.keys("Up"), ["edge_tile"])
    run.step("Up at the top edge: the same tile once more", lambda: run.keys("Up"), ["edge_tile"])
    run.step("Down again", lambda: run.keys("Down"), ["tile"])
    run.step("Enter consults: the answer and the reference are spoken without another key",
             lambda: run.keys("Return"), ["answer", "reference"])
    # Flat review from the top left, line by line.
    run.step("flat review reads the verse, the question, the answer and the reference",
             lambda: run.keys("Insert+KP_Home", *["KP_Page_Up"] * 18),
             ["verse_english", "question", "answer", "reference"])
    absent = ["(B)"] if run.desktop.language == "hi" else []
    run.step("Where Am I names Back, without its access key", lambda: run.keys("KP_Enter"),
             ["back"], absent)
    run.step("Back asks the next question", lambda: run.keys("Return"),
             ["question_text", "question_box"])
    run.type(p["question"])
    run.keys("Tab")
    run.step("OK after Back: the grid names the tile last consulted", lambda: run.keys("Return"), ["tile"])


def refer(run):
    p = run.phrases
    # Hindi writes the access key's letter apart: the names are spoken without it.
    no_key = ["(X)", "(N)"] if run.desktop.language == "hi" else []
    # The main window closed one way in English, the other in Hindi: the window manager's
    # Alt+F4, or File, Exit.
    if run.desktop.language == "en":
        how, close_keys = "Alt+F4", ["alt+F4"]
    else:
        how, close_keys = "File, Exit", ["alt+f", "x"]
    run.step("%s: the refer-a-friend window by its own name, the focus on Exit" % how,
             lambda: run.keys(*close_keys), ["referral_window", "exit"])
    run.require(lambda: run.window_shown("^QZ Kelvarin", (741, 315)), 30, "the refer-a-friend window")
    order = [("the forum button", "visit_forum"), ("the name box", "name"),
             ("Refer A Friend Now", "submit"), ("the e-mail box", "email"),
             ("the friend's e-mail box", "friend_email"), ("the friend's name box", "friend_name"),
             ("the product link, past no hidden box", "product_link"), ("back to Exit", "exit")]
    for what, key in order:
        run.step("Tab to %s" % what, lambda: run.keys("Tab"), [key], no_key)
    run.keys("Tab", "Tab")  # Exit -> the forum button -> the name box
    run.wait_for_quiet()
    run.type(p["typed_name"])
    run.keys("Tab")
    run.step("Shift+Tab back into the name box: its whole text is read",
             lambda: run.keys("shift+Tab"), ["name", "typed_name"], whole=["typed_name"])
    program = run.desktop.process("program")
    run.keys("alt+x")
    run.require(lambda: program.poll() is not None, 20, "the program to end after Alt+X")
    if program.returncode != 0:
        print("FAIL     the program ended with status %d" % program.returncode)
        run.failures.append("exit status")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--language", choices=sorted(PHRASES), default="en")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()

    executable = os.environ.get("KELVARIN_EXECUTABLE", "")
    if not os.access(executable, os.X_OK):
        print("KELVARIN_EXECUTABLE must name the built program")
        return 2

    try:
        with Desktop(args.language, keep=args.keep) as desktop:
            print("Orca run in %s (%s)" % (desktop.root, "kept" if args.keep else "removed afterwards"))
            run = Run(desktop, PHRASES[args.language])
            try:
                # Links open nothing: xdg-open finds no handler registered for web
                # addresses (an installed browser registers itself) and runs $BROWSER.
                no_handlers = desktop.path("no-handlers")
                os.makedirs(no_handlers, exist_ok=True)
                consult(run, lambda: desktop.start_program(executable, {
                    "BROWSER": "true", "XDG_DATA_DIRS": no_handlers, "XDG_CONFIG_DIRS": no_handlers}))
                refer(run)
            except SetupError:
                pass
            finally:
                output = desktop.log("program").strip()
                if output:
                    print("The program's output:\n" + output)
    except SetupError as error:
        print("The desktop for Orca did not come up: %s" % error)
        return 1
    except subprocess.TimeoutExpired as error:
        print("A tool did not answer: %s" % error)
        return 1

    if run.failures:
        print("%d of %d steps failed" % (len(run.failures), run.number))
        return 1
    print("All %d steps passed" % run.number)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The web page of QZ Kelvarin beside a bare Qt for WebAssembly program's, built the same way.

    benchmarks/compare-web.py [BUILD_DIR] [--runs N]      (BUILD_DIR: build-web)

BUILD_DIR/site is the program's page, BUILD_DIR/wasm/bare-site the bare program's
(benchmarks/bare_qt.cpp: a main window with a menu bar, a frameless dialog of the
program's sizes and a page that a press brings, nothing else); ./dev.sh web makes both.
Prints:

- the bytes a first visit fetches (index.html, the .js and the .wasm), as they are and as a
  static host sends the .gz (gzip -9) and .br (brotli -q 11) copies beside them;
- on a desktop (1024 x 768, served from this machine, as stored): the time from navigation
  to the question dialog painted, in headless Chromium with an empty profile each time (a
  first visit), the two pages taken in turns, N rounds;
- on a phone (390 x 844 at 3 device pixels per CSS pixel, with touch), over Chromium's
  emulation of a mobile network (PHONE_NETWORK: 9 Mbit/s down, 1.5 Mbit/s up, 150 ms
  round trip) with the CPU slowed 4 times, the files sent gzip-compressed as a host sends
  the .gz copies beside them: the time from navigation to the question dialog painted, and
  from a tap (after the question, or the bare dialog, is dismissed) to the page it brings
  painted: the grid answering a tap.

Each time: the medians, the ratio of the medians and the median of each round's ratio.
Asserts nothing.
"""

import argparse
import functools
import http.server
import io
import os
import statistics
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

PAGES = {"program": ("site", "qz-kelvarin"), "bare Qt": ("wasm/bare-site", "bare-qt")}
# A mobile network as Chromium emulates one: bytes per second down and up, round trip in ms.
PHONE_NETWORK = {"offline": False, "downloadThroughput": 9e6 / 8, "uploadThroughput": 1.5e6 / 8, "latency": 150}
PHONE_CPU_SLOWDOWN = 4

# The dialog painted: a frameless window lower than the page whose canvas is there (350 x 240
# on a desktop; on a phone the program's question dialog is a sheet across the screen).
# Returns the time since navigation began, in milliseconds, or null.
PAINTED = """
const root = document.querySelector('#qt-shadow-container');
if (!root || !root.shadowRoot) return null;
for (const w of root.shadowRoot.querySelectorAll('.qt-window.frameless')) {
    const c = w.querySelector('canvas');
    const r = c ? c.getBoundingClientRect() : null;
    if (r && r.width > 100 && r.height > 100 && r.height < window.innerHeight - 1)
        return performance.now();
}
return null;
"""

# Arms the measurement of a tap: the time of the first pointer going down, and then of the
# first frame in which the main window's canvas shows another colour at that point.
ARM_TAP = """
window.kelvarinTap = null;
window.kelvarinAnswered = null;
window.addEventListener('pointerdown', event => {
    if (window.kelvarinTap !== null) return;
    window.kelvarinTap = performance.now();
    const root = document.querySelector('#qt-shadow-container').shadowRoot;
    let largest = null;
    for (const c of root.querySelectorAll('.qt-window canvas')) {
        const r = c.getBoundingClientRect();
        if (!largest || r.width * r.height > largest.r.width * largest.r.height) largest = {c, r};
    }
    const scale = largest.c.width / largest.r.width;
    const x = Math.floor((event.clientX - largest.r.left) * scale);
    const y = Math.floor((event.clientY - largest.r.top) * scale);
    const context = largest.c.getContext('2d');
    const before = Array.from(context.getImageData(x, y, 1, 1).data).join();
    const look = () => {
        if (Array.from(context.getImageData(x, y, 1, 1).data).join() !== before)
            window.kelvarinAnswered = performance.now();
        else
            requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
}, true);
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Compressed(Quiet):
    """Sends a file's .gz copy, when it has one and the browser takes gzip, as a host that serves
    precompressed files does."""

    def send_head(self):
        path = self.translate_path(self.path)
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path + ".gz"):
            with open(path + ".gz", "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            return io.BytesIO(data)
        return super().send_head()


def sizes(folder, app):
    """The bytes of a first visit as stored, and as the .gz and .br copies beside the files
    (the site's build writes them: gzip -9, brotli -q 11) send them."""
    files = ["index.html", app + ".js", app + ".wasm"]
    raw = packed = squeezed = 0
    for name in files:
        path = os.path.join(folder, name)
        for suffix in (".gz", ".br"):
            if not os.path.isfile(path + suffix):
                sys.exit("%s%s is missing: the site's build writes the compressed copies" % (path, suffix))
        raw += os.path.getsize(path)
        packed += os.path.getsize(path + ".gz")
        squeezed += os.path.getsize(path + ".br")
    return raw, packed, squeezed


def browser(phone):
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=1024,768", "--lang=en"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if phone:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", PHONE_NETWORK)
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": PHONE_CPU_SLOWDOWN})
    return driver


def wait_for_question(driver):
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        if driver.execute_script(PAINTED) is not None:
            # One more frame for the first paint to reach the screen.
            return driver.execute_async_script(
                "const done = arguments[0]; requestAnimationFrame(() => done(performance.now()));")
        time.sleep(0.005)
    raise RuntimeError("no question dialog within 120 s")


def first_paint(url, phone=False):
    """The question dialog painted, in ms since navigation; on a phone, also a tap answered."""
    driver = browser(phone)
    try:
        driver.get(url)
        painted = wait_for_question(driver)
        if not phone:
            return painted, None
        # The question dismissed (the program's takes a question and OK; the bare dialog
        # Escape), then a tap in the middle of the screen's upper half.
        chain = ActionChains(driver)
        chain.send_keys("?" + Keys.TAB + Keys.ENTER).pause(0.5).send_keys(Keys.ESCAPE).perform()
        time.sleep(2)
        driver.execute_script(ARM_TAP)
        for kind in ("touchStart", "touchEnd"):
            driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [{"x": 195, "y": 300}] if kind == "touchStart" else []})
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            answered = driver.execute_script(
                "return window.kelvarinAnswered !== null && window.kelvarinAnswered - window.kelvarinTap")
            if answered is not False:
                return painted, answered
            time.sleep(0.01)
        raise RuntimeError("no answer to a tap within 60 s at " + url)
    finally:
        driver.quit()


def report(what, times):
    program, bare = times["program"], times["bare Qt"]
    print("%s, median of %d: program %.0f ms, bare Qt %.0f ms" % (
        what, len(program), statistics.median(program), statistics.median(bare)))
    print("    ratio of the medians %.2f, median of the rounds' ratios %.2f" % (
        statistics.median(program) / statistics.median(bare),
        statistics.median(p / b for p, b in zip(program, bare))))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    servers, urls, phone_urls = [], {}, {}
    for name, (folder, app) in PAGES.items():
        path = os.path.join(args.build, folder)
        if not os.path.isfile(os.path.join(path, "index.html")):
            sys.exit("no page in %s: ./dev.sh web makes it" % path)
        raw, packed, squeezed = sizes(path, app)
        print("%-8s first visit: %6.2f MB as stored, %5.2f MB gzip, %5.2f MB brotli"
              % (name, raw / 1e6, packed / 1e6, squeezed / 1e6))
        for handler, table in ((Quiet, urls), (Compressed, phone_urls)):
            server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=path))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            servers.append(server)
            table[name] = "http://127.0.0.1:%d/index.html" % server.server_address[1]

    desktop = {name: [] for name in PAGES}
    phone_painted = {name: [] for name in PAGES}
    phone_tap = {name: [] for name in PAGES}
    for round_number in range(args.runs):
        order = list(PAGES) if round_number % 2 == 0 else list(reversed(PAGES))
        for name in order:
            desktop[name].append(first_paint(urls[name])[0])
            painted, tap = first_paint(phone_urls[name], phone=True)
            phone_painted[name].append(painted)
            phone_tap[name].append(tap)
    for server in servers:
        server.shutdown()

    report("desktop: question dialog painted", desktop)
    report("phone: question dialog painted", phone_painted)
    report("phone: a tap answered", phone_tap)


if __name__ == "__main__":
    main()

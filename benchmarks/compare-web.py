#!/usr/bin/python3
"""The web page of QZ Kelvarin beside a bare Qt for WebAssembly program's, built the same way.

    benchmarks/compare-web.py [BUILD_DIR] [--runs N]      (BUILD_DIR: build-web)

BUILD_DIR/site is the program's page, BUILD_DIR/wasm/bare-site the bare program's
(benchmarks/bare_qt.cpp: a main window with a menu bar and a frameless dialog of the
program's sizes, nothing else); ./dev.sh web makes both. Prints:

- the bytes a first visit fetches (index.html, the .js and the .wasm), as they are and as a
  static host sends them compressed: gzip -9 and brotli -q 11;
- the time from navigation to the question dialog painted, in headless Chromium with an
  empty profile each time (a first visit), the two pages taken in turns, N rounds: medians,
  the ratio of the medians and the median of each round's ratio.

Asserts nothing. The page is served from this machine: the time is the browser's start and
the program's, not a network's.
"""

import argparse
import functools
import gzip
import http.server
import os
import statistics
import subprocess
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

PAGES = {"program": ("site", "qz-kelvarin"), "bare Qt": ("wasm/bare-site", "bare-qt")}

# The dialog painted: a frameless window of 350 x 240 whose canvas has been drawn on. Returns
# the time since navigation began, in milliseconds, or null.
PAINTED = """
const root = document.querySelector('#qt-shadow-container');
if (!root || !root.shadowRoot) return null;
for (const w of root.shadowRoot.querySelectorAll('.qt-window.frameless')) {
    const c = w.querySelector('canvas');
    const r = c ? c.getBoundingClientRect() : null;
    if (r && Math.round(r.width) === 350 && Math.round(r.height) === 240)
        return performance.now();
}
return null;
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def sizes(folder, app):
    files = ["index.html", app + ".js", app + ".wasm"]
    raw = packed = squeezed = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
        squeezed += len(subprocess.run(["brotli", "-q", "11", "-c"], input=data, capture_output=True,
                                       check=True).stdout)
    return raw, packed, squeezed


def first_paint(url):
    options = Options()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=1024,768", "--lang=en"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(url)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            painted = driver.execute_script(PAINTED)
            if painted is not None:
                # One more frame for the first paint to reach the screen.
                return driver.execute_async_script(
                    "const done = arguments[0]; requestAnimationFrame(() => done(performance.now()));")
            time.sleep(0.005)
        raise RuntimeError("no question dialog within 60 s at " + url)
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", nargs="?", default="build-web")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()

    servers, urls = [], {}
    for name, (folder, app) in PAGES.items():
        path = os.path.join(args.build, folder)
        if not os.path.isfile(os.path.join(path, "index.html")):
            sys.exit("no page in %s: ./dev.sh web makes it" % path)
        raw, packed, squeezed = sizes(path, app)
        print("%-8s first visit: %6.2f MB as stored, %5.2f MB gzip, %5.2f MB brotli"
              % (name, raw / 1e6, packed / 1e6, squeezed / 1e6))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=path))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        servers.append(server)
        urls[name] = "http://127.0.0.1:%d/index.html" % server.server_address[1]

    times = {name: [] for name in PAGES}
    for round_number in range(args.runs):
        order = list(PAGES) if round_number % 2 == 0 else list(reversed(PAGES))
        for name in order:
            times[name].append(first_paint(urls[name]))
    for server in servers:
        server.shutdown()

    program, bare = times["program"], times["bare Qt"]
    print("question dialog painted, median of %d: program %.0f ms, bare Qt %.0f ms" % (
        args.runs, statistics.median(program), statistics.median(bare)))
    print("ratio of the medians %.2f, median of the rounds' ratios %.2f" % (
        statistics.median(program) / statistics.median(bare),
        statistics.median(p / b for p, b in zip(program, bare))))


if __name__ == "__main__":
    main()

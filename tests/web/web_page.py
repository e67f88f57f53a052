"""The web page of QZ Kelvarin in headless Chromium, as tst_web.py drives it.

Qt for WebAssembly draws each window of the program into a canvas of its own, inside a
shadow root of the page; the windows are found there by their size (the program's windows
have fixed sizes) and clicked, tapped and typed into through Chromium's DevTools protocol at
points given in the window's own pixels. What the program says is read from the page's
accessibility tree, once Qt's "Enable Screen Reader" button has been pressed, as a screen
reader's user does.
"""

import base64
import os
import struct
import time
import urllib.parse
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# The windows of the desktop forms by their fixed sizes (their contents, in CSS pixels), and
# whether Qt draws a frame around them.
WINDOWS = {
    "question dialog": ((350, 240), False),
    "main window": ((530, 548), True),
    "About": ((367, 226), True),
    "refer-a-friend window": ((741, 315), True),
}
WAIT = 30.0

# What the page's shadow root holds: every Qt window with its frame's flags and the place of
# its contents on the page.
WINDOWS_SCRIPT = """
const root = document.querySelector('#qt-shadow-container');
if (!root || !root.shadowRoot) return [];
return Array.from(root.shadowRoot.querySelectorAll('.qt-window')).map(w => {
    const c = w.querySelector('.qt-window-contents').getBoundingClientRect();
    return {frameless: w.classList.contains('frameless'), visible: c.width > 0 && c.height > 0,
            x: c.x, y: c.y, width: c.width, height: c.height};
});
"""


class PageError(Exception):
    pass


class Page:
    def __init__(self, url, language="en", keep=None, phone=None):
        self.url = url
        self.language = language
        self.keep = keep
        self.phone = phone
        self.driver = None
        self.opened_before = 0

    # --- the browser --------------------------------------------------------------------

    def open(self, network=None):
        """Starts Chromium on the page; `network`: Chromium's emulated network conditions for
        the load (its full speed otherwise)."""
        options = Options()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--no-first-run", "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-popup-blocking", "--window-size=1024,768",
                         "--lang=" + self.language):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": self.language})
        try:
            self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        except WebDriverException as error:
            raise PageError("Chromium did not start (packages chromium and chromium-driver): %s" % error.msg)
        if self.phone:
            width, height = self.phone
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if network:
            self.cdp("Network.enable")
            self.cdp("Network.emulateNetworkConditions", network)
        # Every address the page hands to window.open, as a new tab gets it.
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.kelvarinOpened = [];
            const open = window.open.bind(window);
            window.open = (url, ...rest) => { window.kelvarinOpened.push(String(url)); return open(url, ...rest); };
        """})
        self.reload()

    def reload(self):
        self.driver.get(self.url)
        self.opened_before = 0

    def close(self):
        if self.driver:
            self.save_screenshot("last-%s%s" % (self.language, "-phone" if self.phone else ""))
            self.driver.quit()
            self.driver = None

    def save_screenshot(self, name):
        """The whole viewport as NAME.png in the keep folder, when there is one."""
        if self.keep:
            os.makedirs(self.keep, exist_ok=True)
            self.driver.save_screenshot(os.path.join(self.keep, name + ".png"))

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def script(self, source):
        return self.driver.execute_script(source)

    def viewport(self):
        """The page's width and height in CSS pixels."""
        return tuple(self.script("return [window.innerWidth, window.innerHeight]"))

    # --- windows ------------------------------------------------------------------------

    def windows(self):
        """Every window the program shows, with its contents' place on the page."""
        return [window for window in self.script(WINDOWS_SCRIPT) if window["visible"]]

    def find_window(self, name):
        (width, height), framed = WINDOWS[name]
        for window in self.windows():
            if window["frameless"] == framed:
                continue
            if abs(window["width"] - width) <= 2 and abs(window["height"] - height) <= 2:
                return window
        return None

    def wait_for_window(self, name, size=None, timeout=WAIT):
        found = self.wait(lambda: self.find_window(name), timeout, "the %s to come up" % name)
        return found

    def wait_gone(self, name, timeout=WAIT):
        self.wait(lambda: self.find_window(name) is None, timeout, "the %s to close" % name)

    def main_window(self):
        return self.wait_for_window("main window")

    def window_rect(self, name):
        return self.wait_for_window(name)

    def point_in(self, name, point):
        window = self.wait_for_window(name)
        return window["x"] + point[0], window["y"] + point[1]

    def click_in(self, name, point):
        x, y = self.point_in(name, point)
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent",
                     {"type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})
            time.sleep(0.05)

    def tap_in(self, name, point):
        self.tap_at(*self.point_in(name, point))

    def pinch(self, x, y):
        """Two fingers put down close together at x, y and spread apart, as a phone's user zooms."""
        def fingers(apart):
            return [{"x": x - apart, "y": y, "id": 1}, {"x": x + apart, "y": y, "id": 2}]
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": fingers(20)})
        for apart in range(25, 160, 5):
            self.cdp("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": fingers(apart)})
            time.sleep(0.016)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_at(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        time.sleep(0.05)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    # The main window's parts, in its own pixels: the menu bar's 18 pixels, then the client
    # area, where the grid starts 2 pixels in and 1 down, and the result page lies 1 pixel
    # left and 7 up.
    @staticmethod
    def tile_centre(cell):
        row, column = divmod(cell, 15)
        return 2 + 35 * column + 17, 18 + 1 + 35 * row + 17

    def click_tile(self, cell):
        self.click_in("main window", self.tile_centre(cell))

    def tap_tile(self, cell):
        self.tap_in("main window", self.tile_centre(cell))

    @staticmethod
    def result_back_button():
        return -1 + 458 + 33, 18 - 7 + 448 + 13

    @staticmethod
    def result_forum_link():
        return -1 + 89 + 175, 18 - 7 + 8 + 14

    def fill_referral(self, fields):
        # The boxes and Submit in the form's panel (Frame2, at 8, 216 in the window).
        boxes = {"txtName": (6, 24), "txtEmail": (240, 24), "txtFriendName": (6, 48), "txtFriendEmail": (240, 48)}
        for name, text in fields.items():
            x, y = boxes[name]
            self.click_in("refer-a-friend window", (8 + x + 100, 216 + y + 9))
            time.sleep(0.2)  # the box gives up its hint once its focus has been reported
            self.type_text(text)
        self.click_in("refer-a-friend window", (8 + 128 + 112, 216 + 72 + 9))

    # --- keys -----------------------------------------------------------------------------

    def keys(self, *names):
        chain = ActionChains(self.driver)
        for name in names:
            chain.send_keys(getattr(Keys, name) if len(name) > 1 else name)
            chain.pause(0.05)
        chain.perform()

    def keys_with_alt(self, letter):
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()
        time.sleep(0.2)

    def type_text(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    # --- what the program says -------------------------------------------------------------

    def enable_screen_reader(self):
        """Presses Qt's button that builds the page's accessibility tree, in every window."""
        self.script("""
            const root = document.querySelector('#qt-shadow-container').shadowRoot;
            for (const button of root.querySelectorAll('button'))
                if (button.textContent === 'Enable Screen Reader') button.click();
        """)

    def accessible_nodes(self):
        tree = self.cdp("Accessibility.getFullAXTree")
        nodes = []
        for node in tree.get("nodes", []):
            if node.get("ignored"):
                continue
            name = (node.get("name") or {}).get("value", "")
            role = (node.get("role") or {}).get("value", "")
            nodes.append((role, name))
        return nodes

    def accessible_names(self):
        return [name for _, name in self.accessible_nodes() if name]

    def accessible_rects(self, matches, role=None, editable=False):
        """Where the page shows what screen readers meet with a name that `matches` (and that
        role; only what takes typing, when editable): a list of x, y, width and height in CSS
        pixels."""
        nodes = self.cdp("Accessibility.getFullAXTree").get("nodes", [])
        by_id = {node["nodeId"]: node for node in nodes}
        rects = []
        for node in nodes:
            if node.get("ignored"):
                continue
            if role and (node.get("role") or {}).get("value") != role:
                continue
            if not matches((node.get("name") or {}).get("value", "")):
                continue
            if editable and any(p.get("name") == "readonly" and (p.get("value") or {}).get("value")
                                for p in node.get("properties", [])):
                continue
            # A text is a node of its element's: the element has the box.
            while node is not None:
                try:
                    model = self.cdp("DOM.getBoxModel", {"backendNodeId": node["backendDOMNodeId"]})["model"]
                    xs, ys = model["border"][0::2], model["border"][1::2]
                    rects.append((min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))
                    break
                except (KeyError, WebDriverException):
                    node = by_id.get(node.get("parentId"))
        return rects

    def accessible_rect(self, name, role=None, prefix=False):
        """The first of accessible_rects for a name (or one starting with it), or None."""
        rects = self.accessible_rects(lambda own: own.startswith(name) if prefix else own == name, role)
        return rects[0] if rects else None

    def wait_for_rect(self, name, role=None, prefix=False, timeout=WAIT):
        return self.wait(lambda: self.accessible_rect(name, role, prefix), timeout,
                         "\"%s\" on the page for screen readers" % name)

    def tap_named(self, name, role=None, prefix=False):
        x, y, width, height = self.wait_for_rect(name, role, prefix)
        self.tap_at(x + width / 2, y + height / 2)

    def picture(self, rect):
        """What the page shows in a rectangle of CSS pixels, as a PNG at the screen's density."""
        x, y, width, height = rect
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(shot["data"])

    def accessible_buttons(self, prefix):
        return [name for role, name in self.accessible_nodes() if role == "button" and name.startswith(prefix)]

    def wait_for_text(self, text, timeout=WAIT):
        self.wait(lambda: any(text in name for name in self.accessible_names()), timeout,
                  "\"%s\" in the accessibility tree" % text)

    def wait_for_new_tab(self, timeout=WAIT):
        def opened():
            addresses = self.script("return window.kelvarinOpened || []")
            return addresses[self.opened_before:] if len(addresses) > self.opened_before else None
        addresses = self.wait(opened, timeout, "a new tab")
        self.opened_before += len(addresses)
        tabs = self.driver.window_handles
        if len(tabs) < 2:
            raise PageError("the page asked for %s but no new tab opened" % addresses)
        main = self.driver.current_window_handle
        for tab in tabs:
            if tab != main:
                self.driver.switch_to.window(tab)
                self.driver.close()
        self.driver.switch_to.window(main)
        return addresses[-1]

    def window_picture(self, name):
        """The window's contents as the page shows them, a PNG in CSS pixels."""
        window = self.wait_for_window(name)
        time.sleep(0.5)  # a frame or two for the last paint
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": window["x"], "y": window["y"], "width": round(window["width"]),
            "height": round(window["height"]), "scale": 1}})
        return base64.b64decode(shot["data"])

    # --- waiting ----------------------------------------------------------------------------

    def wait(self, condition, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise PageError("waited %.0f s for %s" % (timeout, what))
            time.sleep(0.1)


# --- pictures -------------------------------------------------------------------------------

def read_png(data):
    """Width, height and rows of RGBA bytes of an 8-bit, non-interlaced PNG (Qt's and Chromium's)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PageError("not a PNG picture")
    at, chunks, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or not channels or interlace:
        raise PageError("a PNG kind this reader does not know (depth %d, colour %d)" % (depth, colour))
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 4 else
                    bytes(v for x in range(width) for v in (*line[x * 3:x * 3 + 3], 255)))
        previous = line
    return width, height, rows


def first_line_below_caption(png, css_height):
    """How high, in CSS pixels, the first line of black text below the first maroon caption of
    a picture is, as painted: from the top of its highest letter to the bottom of its lowest,
    the rows that hold its ink (black, or the grey of its smoothed edges)."""
    width, height, rows = read_png(png)
    per_css = height / css_height

    def has(row, kind):
        for x in range(width):
            r, g, b = row[x * 4:x * 4 + 3]
            if kind == "caption" and r > 90 and g < 60 and b < 60:
                return True
            if kind == "text" and max(r, g, b) < 150 and max(r, g, b) - min(r, g, b) < 40:
                return True
        return False

    y = next((y for y in range(height) if has(rows[y], "caption")), height)
    while y < height and has(rows[y], "caption"):
        y += 1
    while y < height and not has(rows[y], "text"):
        y += 1
    top = y
    while y < height and has(rows[y], "text"):
        y += 1
    return (y - top) / per_css


class Comparison:
    # Text is drawn by the same fonts but by two builds of Qt and FreeType: the desktop's hints
    # letters as fontconfig asks, the page's Qt has no fontconfig. Their smoothing of a
    # letter's edge differs, in places by a whole pixel; the tiles, lines, fills and the rest of
    # every window are exact. Pixels count as alike within LEVELS per channel, and SHARE of
    # them must be alike. Measured: 97.2% (the Hindi question dialog, the densest text) to
    # 99.97% (the grid); a missing bold face gave 83.8%, Devanagari drawn as empty boxes 88.2%.
    LEVELS = 24
    SHARE = 0.96

    def __init__(self, alike, total, largest, share=SHARE):
        self.alike, self.total, self.largest, self.share = alike, total, largest, share
        self.passes = total > 0 and alike / total >= share

    @property
    def summary(self):
        return "%.2f%% of %d pixels alike within %d levels (at least %.1f%% needed); largest difference %d" % (
            100.0 * self.alike / max(1, self.total), self.total, self.LEVELS, 100 * self.share, self.largest)


def compare_pictures(png, reference_path, keep, label, area=None, share=Comparison.SHARE):
    """The page's picture against the desktop's, whole or in an area (x, y, width, height) of both."""
    width, height, rows = read_png(png)
    with open(reference_path, "rb") as f:
        ref_width, ref_height, ref_rows = read_png(f.read())
    if (width, height) != (ref_width, ref_height):
        raise PageError("%s is %dx%d in the page and %dx%d on the desktop" % (label, width, height, ref_width,
                                                                             ref_height))
    left, top, across, down = area or (0, 0, width, height)
    alike, largest = 0, 0
    for row, ref_row in zip(rows[top:top + down], ref_rows[top:top + down]):
        for x in range(left, left + across):
            difference = max(abs(row[x * 4 + i] - ref_row[x * 4 + i]) for i in range(3))
            largest = max(largest, difference)
            alike += difference <= Comparison.LEVELS
    if keep:
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, "web-%s.png" % label), "wb") as f:
            f.write(png)
    return Comparison(alike, across * down, largest, share)

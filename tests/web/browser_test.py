#!/usr/bin/env python3
"""The web build played in headless chromium: a phone run by touch and a desktop run by mouse.

Serves build/web/ on 127.0.0.1, opens it, draws a cart, starts the fight, waits for the result,
reloads and finds the progress kept. Fails on any console error or uncaught exception; saves
screenshots and checks they are not blank. Prints the load-to-first-frame time, the median
fight frame time and the download sizes. Exits 77 (skipped) when the web build or the browser
is missing.
"""
import argparse
import base64
import gzip
import io
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

SKIP = 77
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RECORD_KEY = "MySettings"


def skip(reason):
    print(f"web browser test SKIPPED: {reason}")
    sys.exit(SKIP)


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server(web_dir):
    port = free_port()
    env = dict(os.environ, LANCERS_WEB_QUIET="1")
    server = subprocess.Popen(
        [sys.executable, os.path.join(ROOT, "tests/web/serve.py"), "--root", web_dir, "--port",
         str(port)], env=env)
    for _ in range(100):
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return server, f"http://127.0.0.1:{port}/"
        except OSError:
            time.sleep(0.05)
    server.kill()
    raise Failure("the test server did not start")


def open_browser(profile, width, height, scale, mobile):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ["--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
                 f"--user-data-dir={profile}", "--disable-dev-shm-usage",
                 f"--window-size={width},{height}"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.set_script_timeout(30)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})
    if mobile:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    return driver


class Page:
    def __init__(self, driver, url, mobile, scale):
        self.driver = driver
        self.url = url
        self.mobile = mobile
        self.scale = scale
        self.log = []

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def check_console(self):
        for entry in self.driver.get_log("browser"):
            self.log.append(entry)
            if entry["level"] == "SEVERE":
                raise Failure(f"console error: {entry['message']}")

    def wait(self, what, predicate, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.check_console()
            value = predicate()
            if value:
                return value
            time.sleep(0.1)
        raise Failure(f"timed out after {seconds} s waiting for {what}")

    def load(self):
        self.driver.get(self.url + "?seed=7&frameLog=1")
        started = time.time()
        self.wait("the game's first frame", lambda: self.js(
            "return window.lancers && window.lancers.firstFrameAt"), 60)
        self.wait("the match scene", lambda: self.scene() == "Match", 60)
        first_match_frame = time.time() - started
        return first_match_frame

    def scene(self):
        return self.js("return window.Module && Module.ccall ? "
                       "Module.ccall('lancers_scene', 'string', [], []) : ''")

    def record(self):
        text = self.js("return Module.ccall('lancers_pref_string', 'string', ['string'], "
                       "[arguments[0]])", RECORD_KEY)
        return json.loads(text) if text else {}

    def rect(self, path):
        """The UI object's centre in CSS pixels from the top-left, or None."""
        text = self.js("return Module.ccall('lancers_ui_rect', 'string', ['string'], "
                       "[arguments[0]])", path)
        if not text:
            return None
        x, y, w, h = (float(v) for v in text.split())
        drawable_h = self.js("return document.getElementById('canvas').height")
        return ((x + w / 2) / self.scale, (drawable_h - (y + h / 2)) / self.scale)

    def world_to_css(self, x, y):
        text = self.js("return Module.ccall('lancers_world_to_screen', 'string', "
                       "['number', 'number'], [arguments[0], arguments[1]])", x, y)
        if not text:
            raise Failure("the page has no main camera")
        sx, sy = (float(v) for v in text.split())
        drawable_h = self.js("return document.getElementById('canvas').height")
        return (sx / self.scale, (drawable_h - sy) / self.scale)

    def press(self, p):
        if self.mobile:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchStart", "touchPoints": [{"x": p[0], "y": p[1], "id": 1}]})
        else:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mousePressed", "x": p[0], "y": p[1], "button": "left", "buttons": 1,
                "clickCount": 1})

    def move(self, p):
        if self.mobile:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchMove", "touchPoints": [{"x": p[0], "y": p[1], "id": 1}]})
        else:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseMoved", "x": p[0], "y": p[1], "button": "left", "buttons": 1})

    def release(self, p):
        if self.mobile:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": "touchEnd", "touchPoints": []})
        else:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseReleased", "x": p[0], "y": p[1], "button": "left", "buttons": 0,
                "clickCount": 1})

    def stroke(self, points, seconds=0.6):
        step = seconds / max(len(points) - 1, 1)
        if self.mobile:
            send = lambda kind, p: self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": kind, "touchPoints": [] if kind == "touchEnd" else
                [{"x": p[0], "y": p[1], "id": 1}]})
            send("touchStart", points[0])
            for p in points[1:]:
                time.sleep(step)
                send("touchMove", p)
            time.sleep(step)
            send("touchEnd", points[-1])
        else:
            mouse = lambda kind, p, buttons: self.driver.execute_cdp_cmd(
                "Input.dispatchMouseEvent", {"type": kind, "x": p[0], "y": p[1],
                                             "button": "left", "buttons": buttons,
                                             "clickCount": 1})
            mouse("mousePressed", points[0], 1)
            for p in points[1:]:
                time.sleep(step)
                mouse("mouseMoved", p, 1)
            time.sleep(step)
            mouse("mouseReleased", points[-1], 0)

    def tap(self, point):
        # Slow enough for frames of a software GPU to see the press and the release apart.
        if not self.mobile:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseMoved", "x": point[0], "y": point[1], "button": "none",
                "buttons": 0})
            time.sleep(0.3)
        self.press(point)
        time.sleep(0.3)
        self.release(point)

    def screenshot(self, path):
        data = base64.b64decode(self.driver.get_screenshot_as_base64())
        with open(path, "wb") as f:
            f.write(data)
        return data


def non_blank(png):
    """Whether a PNG shows more than one colour (decoded with the standard library)."""
    import struct
    import zlib
    pos, chunks = 8, []
    width = height = 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = len(raw) // height
    seen = set()
    for row in range(0, height, max(height // 40, 1)):
        line = raw[row * stride + 1:(row + 1) * stride]  # filtered bytes still differ
        seen.add(line[: stride // 2])
        if len(seen) > 3:
            return True
    return False


def script_strokes(path):
    """The strokes of a session script: lists of (t, (x, y) world) from down to up."""
    strokes, current = [], None
    with open(path) as f:
        for line in f:
            event = json.loads(line)
            kind = event.get("pointer")
            if kind == "down" and "world" in event:
                current = [(event["t"], event["world"])]
            elif kind == "move" and current is not None and "world" in event:
                current.append((event["t"], event["world"]))
            elif kind == "up" and current is not None:
                strokes.append(current)
                current = None
    return strokes


def play(page, shots, label):
    """Draws the winning cart of the fight fixture, fights, waits for a result screen.

    Returns the result, the stored record after it, and the fight's frame times in ms."""
    before = page.record()
    page.wait("the drawing screen", lambda: page.rect("Canvas/DrawLayer") is not None, 30)
    time.sleep(0.5)
    for stroke in script_strokes(os.path.join(ROOT, "tests/fixtures/scripts/FightWin.jsonl")):
        points = [page.world_to_css(*world) for _, world in stroke]
        page.stroke(points, stroke[-1][0] - stroke[0][0])
        time.sleep(0.4)
    page.screenshot(os.path.join(shots, f"{label}-drawn.png"))
    fight = page.wait("the fight button", lambda: page.rect("Canvas/DrawLayer/FightButton"), 10)
    page.tap(fight)
    page.js("window.lancers.frameTimes = []; var last = performance.now();"
            "(function tick(now) { window.lancers.frameTimes.push(now - last); last = now;"
            " if (!window.lancers.fightOver) requestAnimationFrame(tick); })"
            "(performance.now());")
    # Drag sideways and hold the finger there to drive at the opponent until a result shows.
    time.sleep(1.0)
    view = (page.js("return window.innerWidth"), page.js("return window.innerHeight"))
    start = (view[0] * 0.4, view[1] * 0.6)
    page.press(start)
    for i in range(1, 11):
        time.sleep(0.03)
        page.move((start[0] + i * view[0] * 0.02, start[1]))
    hold = (start[0] + view[0] * 0.2, start[1])
    result = None
    try:
        end = time.time() + 90
        while time.time() < end and result is None:
            page.check_console()
            for layer in ("Canvas/WinLayer", "Canvas/GameoverLayer"):
                if page.rect(layer) is not None:
                    result = layer.split("/")[1]
            time.sleep(0.2)
    finally:
        page.release(hold)
    page.js("window.lancers.fightOver = true")
    if result is None:
        page.screenshot(os.path.join(shots, f"{label}-no-result.png"))
        raise Failure("no result screen within 90 s of the fight's start")
    frame_times = page.js("return window.lancers.frameTimes.slice(5)")
    # The engine's own time per frame (the step, drawing included) from its frame log, over
    # the fight: from the tap to the result.
    log = page.js("return FS.readFile('/frames.log', {encoding: 'utf8'})")
    # The file is written as the frames go, so its last line may be cut short.
    # Each entry: the whole step, and the step less the drawing the browser does for it.
    engine_ms = [(float(fields[2]), float(fields[2]) - float(fields[3]))
                 for fields in (line.split() for line in log.splitlines()[1:])
                 if len(fields) == 6]
    engine_ms = engine_ms[-len(frame_times):] if frame_times else engine_ms
    time.sleep(1.0)
    png = page.screenshot(os.path.join(shots, f"{label}-result.png"))
    if not non_blank(png):
        raise Failure(f"the {label} result screenshot is blank")
    page.wait("the record saved to IndexedDB", lambda: page.record().get("gamesPlayed", 0) >
              before.get("gamesPlayed", 0) and not page.js("return Module.lancersSaving()"), 10)
    return result, page.record(), frame_times, engine_ms


def run(name, web_dir, url, shots, width, height, scale, mobile):
    profile = tempfile.mkdtemp(prefix=f"lancers-web-{name}-")
    driver = open_browser(profile, width, height, scale, mobile)
    try:
        page = Page(driver, url, mobile, scale)
        load_s = page.load()
        drawable = page.js("var c = document.getElementById('canvas'); return [c.width, c.height]")
        if drawable != [round(width * scale), round(height * scale)]:
            raise Failure(f"the canvas draws {drawable}, not the screen's "
                          f"{width * scale}x{height * scale} pixels")
        result, record, frame_times, engine_ms = play(page, shots, name)
        # Back in the same browser profile, the store comes back from IndexedDB.
        page.load()
        kept = page.record()
        for key in ("gamesPlayed", "gamesWin", "Coins"):
            if kept.get(key) != record.get(key):
                raise Failure(f"after a reload {key} is {kept.get(key)}, was {record.get(key)}")
        page.screenshot(os.path.join(shots, f"{name}-reloaded.png"))
        # Another tab in front hides the page: the game pauses (no frames) and saves at once.
        saves = page.js("return window.lancers.saves")
        main = driver.current_window_handle
        driver.switch_to.new_window("tab")
        time.sleep(2.0)
        driver.close()
        driver.switch_to.window(main)
        if page.js("return window.lancers.saves") <= saves:
            raise Failure("hiding the page did not save the settings to IndexedDB")
        # The back gesture on a phone, Escape on the desktop: the exit dialog.
        view = (page.js("return window.innerWidth"), page.js("return window.innerHeight"))
        page.tap((view[0] * 0.5, view[1] * 0.3))  # a touch first: browsers ask for one
        time.sleep(1.5)
        if mobile:
            page.js("history.back()")
        else:
            for kind in ("keyDown", "keyUp"):
                driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                    "type": kind, "key": "Escape", "code": "Escape",
                    "windowsVirtualKeyCode": 27, "nativeVirtualKeyCode": 27})
        page.wait("the exit dialog after " + ("back" if mobile else "Escape"),
                  lambda: page.rect("Canvas/ExitLayer") is not None, 10)
        page.screenshot(os.path.join(shots, f"{name}-exit.png"))
        page.check_console()
        median = statistics.median(frame_times) if frame_times else float("nan")
        engine = statistics.median(e[0] for e in engine_ms) if engine_ms else float("nan")
        logic = statistics.median(e[1] for e in engine_ms) if engine_ms else float("nan")
        print(f"{name}: {width}x{height} css at {scale}x: {result}, gamesPlayed "
              f"{record.get('gamesPlayed')}, kept after reload; load to match frame "
              f"{load_s:.2f} s; fight frames: median {median:.1f} ms apart, the engine's "
              f"step {engine:.2f} ms, {logic:.2f} ms of it not drawing (medians of "
              f"{len(frame_times)})")
        return load_s, median
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def sizes(web_dir):
    total = 0
    for name in ("lancers.wasm", "lancers.js", "lancers.data", "index.html"):
        with open(os.path.join(web_dir, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 6))
        total += packed
        print(f"size: {name} {len(data) / 1e6:.2f} MB, {packed / 1e6:.2f} MB gzip")
    print(f"size: download {total / 1e6:.2f} MB gzip")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--web-dir", default=os.path.join(ROOT, "build/web"))
    parser.add_argument("--shots", default=os.path.join(ROOT, "build/web-test"))
    parser.add_argument("--only", choices=["phone", "desktop"])
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "lancers.wasm")):
        skip(f"no web build in {args.web_dir} (scripts/web build makes it; CI does)")
    for tool in ("chromium", "chromedriver"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (scripts/web setup installs it)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("python3-selenium is not installed (scripts/web setup installs it)")
    os.makedirs(args.shots, exist_ok=True)
    server, url = start_server(args.web_dir)
    try:
        sizes(args.web_dir)
        if args.only != "desktop":
            run("phone", args.web_dir, url, args.shots, 360, 780, 3, True)
        if args.only != "phone":
            run("desktop", args.web_dir, url, args.shots, 1280, 800, 1, False)
    except Failure as failure:
        print(f"web browser test FAILED: {failure}")
        return 1
    finally:
        server.terminate()
        server.wait()
    print("web browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The web player's figures, measured in the page: a demo novel published with the built
program, served on the loopback address and read in headless Chromium through its DevTools
protocol. Prints one JSON object: the player's bytes gzip-compressed, the time from opening the
page to its first frame and to the first page after Cross, and each page turn after a reading
time, as performance.now measures them in the page: from the key, and from the animation frame
whose pad read sees it, as the native page-turn figures are timed.

    bench/web_figures.py PROGRAM [NOVEL]
"""
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

program = os.path.abspath(sys.argv[1])
novel = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "novels",
                                                            "01-the-borrowed-umbrella")
work = tempfile.mkdtemp(prefix="hanashi-web-figures-")
site = os.path.join(work, "site")


class Browser:
    """Headless Chromium over --remote-debugging-pipe: commands on its descriptor 3, answers on 4."""

    def __init__(self, profile):
        commands_read, self.commands = os.pipe()
        self.answers, answers_write = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--remote-debugging-pipe"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def renumber():
            os.dup2(commands_read, 3)
            os.dup2(answers_write, 4)

        self.process = subprocess.Popen([shutil.which("chromium")] + flags, pass_fds=(3, 4),
                                        preexec_fn=renumber, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(answers_write)
        self.pending = b""
        self.last = 0
        self.session = None

    def call(self, method, params=None):
        self.last += 1
        message = {"id": self.last, "method": method, "params": params or {}}
        if self.session:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.pending:
                chunk = os.read(self.answers, 1 << 16)
                if not chunk:
                    raise RuntimeError("Chromium ended")
                self.pending += chunk
            text, self.pending = self.pending.split(b"\0", 1)
            answer = json.loads(text)
            if answer.get("id") == self.last:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def close(self):
        try:
            self.session = None
            self.call("Browser.close")
        except (RuntimeError, OSError):
            pass
        self.process.wait(timeout=10)


# Records, in the page, when each frame that changes the canvas is shown, and when each key goes down.
INSTRUMENT = """new Promise((done) => {
  const wait = () => {
    if (!(window.Module && Module.hanashi && Module.hanashi.shownFrames > 0)) { setTimeout(wait, 1); return; }
    const show = Module.hanashi.showFrame;
    window.figures = {firstFrame: performance.now(), changes: [], keys: [], began: 0};
    // The program's frame begins, and reads the pad, once the animation frame it waits for comes.
    const next = Module.hanashi.nextAnimationFrame;
    Module.hanashi.nextAnimationFrame = () => next().then(() => { figures.began = performance.now(); });
    let last = null;
    Module.hanashi.showFrame = (pixels, width, height) => {
      show(pixels, width, height);
      let same = last !== null;
      for (let i = 0; same && i < pixels.length; i += 97) same = pixels[i] === last[i];
      if (!same) { figures.changes.push([performance.now(), figures.began]); last = pixels.slice(); }
    };
    window.addEventListener('keydown', () => figures.keys.push(performance.now()), true);
    done(true);
  };
  wait();
})"""


def main():
    publish = subprocess.run([program, "publish", novel, "--out", site], capture_output=True, text=True)
    if publish.returncode != 0:
        sys.exit("publish failed: " + publish.stdout + publish.stderr)
    player = sum(os.path.getsize(os.path.join(site, name)) for name in ("hanashi.js", "hanashi.wasm"))
    compressed = sum(len(gzip.compress(open(os.path.join(site, name), "rb").read(), 9))
                     for name in ("hanashi.js", "hanashi.wasm"))
    server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                               "--directory", site], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port = int(server.stdout.readline().split(" port ")[1].split()[0])
        browser = Browser(os.path.join(work, "profile"))
        try:
            target = browser.call("Target.createTarget", {"url": "about:blank"})
            browser.session = browser.call("Target.attachToTarget", {"targetId": target["targetId"],
                                                                     "flatten": True})["sessionId"]
            browser.call("Page.enable")
            opened = time.monotonic()
            browser.call("Page.navigate", {"url": "http://127.0.0.1:%d/index.html" % port})
            browser.evaluate(INSTRUMENT)
            first_frame_ms = browser.evaluate("figures.firstFrame")
            turns = []
            for _ in range(8):
                # Half a second of reading time, then Cross.
                browser.evaluate("new Promise((done) => setTimeout(() => done(true), 500))")
                for kind in ("keyDown", "keyUp"):
                    browser.call("Input.dispatchKeyEvent", {"type": kind, "code": "Enter", "key": "Enter"})
                # From the key, and from the animation frame after it, whose pad read sees the key.
                turns.append(browser.evaluate(
                    "new Promise((done) => { const key = figures.keys[figures.keys.length - 1];"
                    " const poll = () => { const shown = figures.changes.find((change) => change[0] > key);"
                    " if (shown === undefined) { requestAnimationFrame(poll); return; }"
                    " done([shown[0] - key, shown[0] - shown[1]]); };"
                    " poll(); })"))
            first_page_ms = browser.evaluate("figures.changes.find((change) => change[0] > figures.keys[0])[0]")
        finally:
            browser.close()
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    from_key = [turn[0] for turn in turns[1:]]
    from_read = [turn[1] for turn in turns[1:]]
    print(json.dumps({"player_bytes": player, "player_gzip_bytes": compressed,
                      "first_frame_ms": first_frame_ms, "first_page_ms": first_page_ms,
                      "turn_from_key_mean_ms": sum(from_key) / len(from_key), "turn_from_key_worst_ms": max(from_key),
                      "turn_mean_ms": sum(from_read) / len(from_read), "turn_worst_ms": max(from_read),
                      "first_turn_ms": turns[0][1]}))


main()

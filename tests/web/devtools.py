"""Headless Chromium driven through its DevTools protocol, with Python's standard library only:
a web server for a folder on a free port of 127.0.0.1, the browser with a profile of its own,
and a small websocket client for the protocol's commands and events."""

import base64
import functools
import http.server
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class Server:
    """The folder served on 127.0.0.1, on a port the system picks."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.port, path)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class Browser:
    """Debian's chromium, headless. The profile stays between restarts of one Browser, so what
    a page stored survives a restart, as it does for a player."""

    def __init__(self, width=800, height=800):
        self.profile = tempfile.mkdtemp(prefix="velmora-chromium-")
        self.width, self.height = width, height
        self.process = None
        self.start()

    def start(self):
        arguments = ["/usr/bin/chromium", "--headless=new", "--remote-debugging-port=0",
                     "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (self.width, self.height),
                     "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                     "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # root may not use the browser's sandbox
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.05)
        self.port = int(open(port_file).read().split("\n")[0])
        os.remove(port_file)
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json" % self.port))
        self.page = self._connect(next(t for t in targets if t["type"] == "page"))
        self.others = []

    def _connect(self, target):
        page = Connection(target["webSocketDebuggerUrl"])
        page.call("Page.enable")
        page.call("Runtime.enable")
        # A headless page has no window to be focused in; the clipboard serves only focused ones.
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        return page

    def new_page(self):
        """Another tab of the same browser and profile, on about:blank."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        page = self._connect(json.load(urllib.request.urlopen(request)))
        self.others.append(page)
        return page

    def stop(self):
        if self.process:
            for page in [self.page] + self.others:
                page.close()
            self.others = []
            self.process.terminate()
            self.process.wait(timeout=30)
            self.process = None

    def restart(self):
        self.stop()
        self.start()

    def close(self):
        self.stop()
        shutil.rmtree(self.profile, ignore_errors=True)


class Connection:
    """One websocket to a DevTools target: commands with their answers, events kept in order."""

    def __init__(self, url):
        rest = url[len("ws://"):]
        address, path = rest.split("/", 1)
        host, port = address.split(":")
        self.socket = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.socket.sendall(("GET /%s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\n"
                             "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                             "Sec-WebSocket-Version: 13\r\n\r\n" % (path, address, key)).encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.socket.recv(4096)
            if not chunk:
                raise RuntimeError("no websocket answer")
            answer += chunk
        if b" 101 " not in answer.split(b"\r\n")[0]:
            raise RuntimeError("websocket refused: %r" % answer)
        self.buffer = answer.split(b"\r\n\r\n", 1)[1]
        self.next_id = 0
        self.events = []

    def close(self):
        self.socket.close()

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.socket.recv(1 << 16)
            if not chunk:
                raise RuntimeError("websocket closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def _receive(self):
        message = b""
        while True:
            head = self._read(2)
            final, opcode = head[0] & 0x80, head[0] & 0x0F
            length = head[1] & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            if opcode == 8:
                raise RuntimeError("websocket closed by the browser")
            if opcode in (0, 1, 2):
                message += payload
                if final:
                    return json.loads(message)

    def _send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        head = bytes([0x81])
        if len(data) < 126:
            head += bytes([0x80 | len(data)])
        elif len(data) < 1 << 16:
            head += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.socket.sendall(head + mask + masked)

    def call(self, method, **params):
        self.next_id += 1
        self._send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = self._receive()
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_event(self, method, timeout=30):
        deadline = time.time() + timeout
        while True:
            for index, event in enumerate(self.events):
                if event["method"] == method:
                    return self.events.pop(index)
            if time.time() > deadline:
                raise RuntimeError("no %s within %d s" % (method, timeout))
            self.socket.settimeout(max(0.1, deadline - time.time()))
            try:
                self.events.append(self._receive())
            except socket.timeout:
                pass
            finally:
                self.socket.settimeout(60)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def console(self):
        """The page's console lines and uncaught errors so far, taken from the event list."""
        self.evaluate("0")  # the events sent before its answer are read with it
        lines = []
        kept = []
        for event in self.events:
            if event["method"] == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]))
            elif event["method"] == "Runtime.exceptionThrown":
                lines.append("exception: " + json.dumps(event["params"]["exceptionDetails"])[:2000])
            else:
                kept.append(event)
        self.events = kept
        return lines

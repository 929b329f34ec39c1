#!/usr/bin/python3
"""A calendar feed server for the fetch tests, on 127.0.0.1 only.

    feed_server.py READY_FILE [LIFETIME_SECONDS]

Listens on three free ports: plain http, https with a certificate for
`localhost` from a test CA, and https with one from a CA nobody trusts
(TLS 1.2 only, as Wine speaks it). It makes the certificates with openssl in
a folder of its own, then writes READY_FILE (whole, by a rename) as
"key value" lines: http, https, untrusted (the ports), closed (a port nobody
listens on), ca (the test CA's PEM file). It stops on GET /quit or after
LIFETIME_SECONDS (120 by default), whichever comes first, and removes its
folder.
"""
import gzip
import http.server
import os
import random
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

FEED = (b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tulma tests//feed//EN\r\n"
        b"X-WR-CALNAME:Test feed\r\nBEGIN:VEVENT\r\nUID:1@test\r\n"
        b"DTSTART:20270105T093000Z\r\nDTEND:20270105T100000Z\r\nSUMMARY:Dentist\r\n"
        b"END:VEVENT\r\nEND:VCALENDAR\r\n")
ETAG = '"feed-v1"'
LAST_MODIFIED = "Tue, 05 Jan 2027 09:00:00 GMT"
LIMIT = 20 * 1024 * 1024
TODAY_ETAG = '"today-v1"'
served = {}  # "path status": how many such answers went out
served_lock = threading.Lock()
stopping = threading.Event()
waiting = {}
waiting_lock = threading.Lock()
soon = {"version": 1}  # the events of /soon: their base moment and the feed's version
soon_lock = threading.Lock()


def make_certificates(folder):
    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n")
    for ca in ("ca", "unknown-ca"):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                "-keyout", ca + ".key", "-out", ca + ".pem",
                "-subj", "/CN=Tulma " + ca + " for tests",
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign")
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", ca + "-server.key",
                "-out", ca + "-server.csr", "-subj", "/CN=localhost")
        openssl("x509", "-req", "-in", ca + "-server.csr", "-CA", ca + ".pem",
                "-CAkey", ca + ".key", "-CAcreateserial", "-days", "2",
                "-extfile", "server.ext", "-out", ca + "-server.pem")


def today_feed():
    day = time.strftime("%Y%m%d")
    after = time.strftime("%Y%m%d", time.localtime(time.time() + 86400))
    events = [("dentist", "DTSTART:%sT093000\r\nDTEND:%sT100000" % (day, day), "치과"),
              ("trip", "DTSTART;VALUE=DATE:%s\r\nDTEND;VALUE=DATE:%s" % (day, after),
               "가족 여행")]
    text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:가족\r\n"
    for uid, times, summary in events:
        text += "BEGIN:VEVENT\r\nUID:%s@test\r\n%s\r\nSUMMARY:%s\r\nEND:VEVENT\r\n" % (
            uid, times, summary)
    return (text + "END:VCALENDAR\r\n").encode("utf-8")


def soon_feed():
    """Events around the moment of the first ask, the same at every ask after
    it: one in five minutes, one begun two minutes before; from version 2
    also one in eight minutes. Times in UTC."""
    with soon_lock:
        base = soon.setdefault("base", time.time())
        version = soon["version"]
    events = [("in-five", base + 300, "회의"), ("begun", base - 120, "지난 회의")]
    if version >= 2:
        events.append(("in-eight", base + 480, "통화"))
    text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:곧\r\n"
    for uid, start, summary in events:
        text += ("BEGIN:VEVENT\r\nUID:%s@test\r\nDTSTART:%s\r\nDURATION:PT30M\r\n"
                 "SUMMARY:%s\r\nEND:VEVENT\r\n") % (
            uid, time.strftime("%Y%m%dT%H%M%SZ", time.gmtime(start)), summary)
    return (text + "END:VCALENDAR\r\n").encode("utf-8"), '"soon-v%d"' % version


def busy_feed(count, seed):
    """A calendar of `count` events around today, the same for the same seed
    (for bench/idle-cpu): meetings, weekly and daily series, all-day and
    multi-day events, over ten years as a busy calendar gathers them."""
    rng = random.Random(seed)
    now = time.time()
    text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Busy %d\r\n" % seed
    for i in range(count):
        start = now + rng.randint(-9 * 365, 365) * 86400 + rng.randint(8, 18) * 3600
        stamp = time.strftime("%Y%m%dT%H%M00Z", time.gmtime(start - start % 1800))
        day = time.strftime("%Y%m%d", time.gmtime(start))
        kind = rng.random()
        if kind < 0.75:
            times = "DTSTART:%s\r\nDURATION:PT1H" % stamp
        elif kind < 0.85:
            after = time.strftime("%Y%m%d", time.gmtime(start + rng.randint(1, 4) * 86400))
            times = "DTSTART;VALUE=DATE:%s\r\nDTEND;VALUE=DATE:%s" % (day, after)
        elif kind < 0.97:
            times = "DTSTART:%s\r\nDURATION:PT30M\r\nRRULE:FREQ=WEEKLY;COUNT=%d" % (
                stamp, rng.randint(4, 60))
        else:
            times = "DTSTART:%s\r\nDURATION:PT15M\r\nRRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;COUNT=%d" % (
                stamp, rng.randint(20, 250))
        text += ("BEGIN:VEVENT\r\nUID:%d-%d@busy\r\n%s\r\nSUMMARY:Meeting %d\r\n"
                 "LOCATION:Room %d\r\nEND:VEVENT\r\n") % (seed, i, times, i, i % 40)
    return (text + "END:VCALENDAR\r\n").encode("utf-8")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    ports = {}

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        key = "%s %d" % (self.path.partition("?")[0], status)
        with served_lock:
            served[key] = served.get(key, 0) + 1
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def redirect(self, status, location):
        headers = [("Location", location)] if location is not None else []
        self.answer(status, b"", headers)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        parts = path.strip("/").split("/")
        args = dict(urllib.parse.parse_qsl(query))
        here = "https://localhost:%d" % self.ports["https"] if self.server.secure \
            else "http://127.0.0.1:%d" % self.ports["http"]
        if path == "/today":
            # Events of the server's today, in floating time (the computer's clock).
            if self.headers.get("If-None-Match") == TODAY_ETAG:
                self.answer(304, b"", [("ETag", TODAY_ETAG)])
            else:
                self.answer(200, today_feed(), [("ETag", TODAY_ETAG)])
        elif parts[0] == "busy" and len(parts) == 3:
            # /busy/COUNT/SEED
            self.answer(200, busy_feed(int(parts[1]), int(parts[2])), [("ETag", '"busy"')])
        elif path == "/soon":
            body, etag = soon_feed()
            if self.headers.get("If-None-Match") == etag:
                self.answer(304, b"", [("ETag", etag)])
            else:
                self.answer(200, body, [("ETag", etag)])
        elif path == "/soon/next":
            # /soon's next version: one event more, the others as they were.
            with soon_lock:
                soon["version"] += 1
            self.answer(200, b"ok\n")
        elif path == "/served":
            # How many answers of a path and status went out: /served?key=/today%20304
            with served_lock:
                count = served.get(args.get("key", ""), 0)
            self.answer(200, str(count).encode())
        elif path == "/feed":
            self.answer(200, FEED, [("Content-Type", "text/calendar")])
        elif path == "/etag":
            if self.headers.get("If-None-Match") == ETAG:
                self.answer(304, b"", [("ETag", ETAG)])
            else:
                self.answer(200, FEED, [("ETag", ETAG)])
        elif path == "/modified":
            if self.headers.get("If-Modified-Since") == LAST_MODIFIED:
                self.answer(304)
            else:
                self.answer(200, FEED, [("Last-Modified", LAST_MODIFIED)])
        elif parts[0] == "redirect" and len(parts) == 2:
            self.redirect(int(parts[1]), here + "/feed")
        elif path == "/relative/redirect":
            self.redirect(302, "../feed")
        elif path == "/no-location":
            self.redirect(302, None)
        elif parts[0] == "chain" and len(parts) == 2:
            left = int(parts[1])
            if left == 0:
                self.answer(200, FEED)
            else:
                self.redirect(301, "/chain/%d" % (left - 1))
        elif path == "/moved-then-found":
            self.redirect(301, "/redirect/302")
        elif path == "/to-http":
            self.redirect(302, "http://127.0.0.1:%d/feed" % self.ports["http"])
        elif parts[0] == "status" and len(parts) == 2:
            self.answer(int(parts[1]), b"nothing here\n")
        elif path == "/slow-headers":
            # Holds the headers back; /waiting?tag=T says how many such requests wait.
            tag = args.get("tag", "")
            with waiting_lock:
                waiting[tag] = waiting.get(tag, 0) + 1
            try:
                stopping.wait(float(args.get("seconds", "10")))
            finally:
                with waiting_lock:
                    waiting[tag] -= 1
            if not stopping.is_set():
                self.answer(200, FEED)
        elif path == "/waiting":
            with waiting_lock:
                self.answer(200, str(waiting.get(args.get("tag", ""), 0)).encode())
        elif path == "/slow-body":
            # Each piece comes well within a receive timeout; the whole never ends in time.
            self.send_response(200)
            self.send_header("Content-Length", "50")
            self.end_headers()
            for _ in range(50):
                if stopping.wait(0.2):
                    break
                self.wfile.write(b"x")
                self.wfile.flush()
        elif path == "/huge/declared":
            self.send_response(200)
            self.send_header("Content-Length", str(LIMIT + 1))
            self.end_headers()
            self.wfile.write(b"x" * 65536)
        elif path == "/huge/streamed":
            self.send_response(200)
            self.send_header("Connection", "close")
            self.end_headers()
            piece = b"x" * 65536
            for _ in range(LIMIT // len(piece) + 16):
                self.wfile.write(piece)
            self.close_connection = True
        elif path == "/limit":
            # Exactly the largest body allowed.
            self.answer(200, b"x" * LIMIT)
        elif path == "/garbage":
            self.wfile.write(b"\x00\xff\x13 this is no HTTP answer \x00\x01\r\n\r\n")
            self.close_connection = True
        elif path == "/gzip":
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                self.answer(200, gzip.compress(FEED), [("Content-Encoding", "gzip")])
            else:
                self.answer(200, FEED)
        elif path == "/echo":
            self.answer(200, str(self.headers).encode("utf-8"))
        elif path == "/quit":
            self.answer(200, b"bye\n")
            stopping.set()
        else:
            self.answer(404, b"no such path\n")


def serve(port_name, context=None):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.secure = context is not None
    if context:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    Handler.ports[port_name] = server.server_address[1]
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    return server


def tls(folder, name):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(os.path.join(folder, name + "-server.pem"),
                            os.path.join(folder, name + "-server.key"))
    return context


def main():
    ready_file = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 120
    folder = tempfile.mkdtemp(prefix="tulma-feed-server.")
    servers = []
    try:
        make_certificates(folder)
        servers.append(serve("http"))
        servers.append(serve("https", tls(folder, "ca")))
        servers.append(serve("untrusted", tls(folder, "unknown-ca")))
        closed = socket.socket()
        closed.bind(("127.0.0.1", 0))
        Handler.ports["closed"] = closed.getsockname()[1]
        closed.close()
        lines = ["%s %d" % item for item in Handler.ports.items()]
        lines.append("ca " + os.path.join(folder, "ca.pem"))
        with open(ready_file + ".part", "w") as ready:
            ready.write("\n".join(lines) + "\n")
        os.replace(ready_file + ".part", ready_file)
        stopping.wait(lifetime)
        stopping.set()
    finally:
        for server in servers:
            server.shutdown()
            server.server_close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

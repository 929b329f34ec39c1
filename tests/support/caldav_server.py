#!/usr/bin/python3
"""A CalDAV server for the account tests, on 127.0.0.1 only.

    caldav_server.py READY_FILE radicale|xandikos [LIFETIME_SECONDS]

Starts Debian's radicale (htpasswd authentication, plain, for the user
"alice") or xandikos (no authentication; its answers use ns0: prefixes) on
a free port with a temporary store, with an https front for it with a
certificate for `localhost` from a test CA (TLS 1.2, as Wine speaks it).
Once the server answers it makes the calendars "Work" (events, with a
colour), "Tasks" (to-dos only) and, for radicale, one event in "Work"; then
writes READY_FILE (whole, by a rename) as "key value" lines: http, https
(the ports), ca (the test CA's PEM file), user, password, work (the Work
calendar's path).

Commands come as a file READY_FILE.cmd (written whole); the answer is
written to READY_FILE.done: "stop" (the server goes away, the port stays
closed), "start" (it comes back on the same port), "curl ARGS..." (curl is
run with those arguments against the server, its output the answer),
"quit". It also stops after LIFETIME_SECONDS (300 by default).
"""
import os
import shlex
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from feed_server import make_certificates  # noqa: E402

USER = "alice"
PASSWORD = "app pass 2027"
EVENT = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tulma tests//caldav//EN\r\n"
         "BEGIN:VEVENT\r\nUID:standup@test\r\nDTSTART:{day}T090000\r\nDTEND:{day}T093000\r\n"
         "SUMMARY:스탠드업 회의\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


class Server:
    def __init__(self, kind, folder, port):
        self.kind, self.folder, self.port = kind, folder, port
        self.process = None
        if kind == "radicale":
            with open(os.path.join(folder, "users"), "w") as users:
                users.write("%s:%s\n" % (USER, PASSWORD))
            with open(os.path.join(folder, "config"), "w") as config:
                config.write(
                    "[server]\nhosts = 127.0.0.1:%d\n[auth]\ntype = htpasswd\n"
                    "htpasswd_filename = %s\nhtpasswd_encryption = plain\ndelay = 0\n"
                    "[storage]\nfilesystem_folder = %s\n[rights]\ntype = owner_only\n"
                    "[logging]\nlevel = warning\n"
                    % (port, os.path.join(folder, "users"), os.path.join(folder, "store")))

    def start(self):
        if self.kind == "radicale":
            command = ["radicale", "-C", os.path.join(self.folder, "config")]
        else:
            command = ["xandikos", "--defaults", "-d", os.path.join(self.folder, "store"),
                       "-l", "127.0.0.1", "-p", str(self.port)]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(self.folder, "log"), "a"))
        deadline = time.monotonic() + 30
        while not answers(self.port):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the %s server did not start" % self.kind)
            time.sleep(0.02)

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None


def tls_front(folder, backend_port):
    """https on a port of its own, passed on to the plain server."""
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(os.path.join(folder, "ca-server.pem"),
                            os.path.join(folder, "ca-server.key"))
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)

    def pipe(a, b):
        try:
            while True:
                data = a.recv(65536)
                if not data:
                    break
                b.sendall(data)
        except OSError:
            pass
        finally:
            for s in (a, b):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def serve():
        while True:
            client, _ = listener.accept()
            try:
                secure = context.wrap_socket(client, server_side=True)
                backend = socket.create_connection(("127.0.0.1", backend_port))
            except OSError:
                client.close()
                continue
            threading.Thread(target=pipe, args=(secure, backend), daemon=True).start()
            threading.Thread(target=pipe, args=(backend, secure), daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    return listener.getsockname()[1]


def request(method, url, body=None, auth=True, headers=None):
    r = urllib.request.Request(url, data=body.encode() if body else None, method=method)
    r.add_header("Content-Type", "application/xml; charset=utf-8")
    for k, v in (headers or {}).items():
        r.add_header(k, v)
    if auth:
        import base64
        token = base64.b64encode(("%s:%s" % (USER, PASSWORD)).encode()).decode()
        r.add_header("Authorization", "Basic " + token)
    with urllib.request.urlopen(r, timeout=10) as answer:
        return answer.status


def mkcalendar(url, name, components, colour=None, auth=True):
    comps = "".join('<C:comp name="%s"/>' % c for c in components)
    colour_prop = '<I:calendar-color>%s</I:calendar-color>' % colour if colour else ""
    body = ('<?xml version="1.0" encoding="utf-8"?><C:mkcalendar xmlns:D="DAV:" '
            'xmlns:C="urn:ietf:params:xml:ns:caldav" xmlns:I="http://apple.com/ns/ical/">'
            '<D:set><D:prop><D:displayname>%s</D:displayname>%s'
            '<C:supported-calendar-component-set>%s</C:supported-calendar-component-set>'
            '</D:prop></D:set></C:mkcalendar>' % (name, colour_prop, comps))
    request("MKCALENDAR", url, body, auth)


def main():
    ready_file, kind = sys.argv[1], sys.argv[2]
    lifetime = float(sys.argv[3]) if len(sys.argv) > 3 else 300
    folder = tempfile.mkdtemp(prefix="tulma-caldav-server.")
    server = None
    try:
        make_certificates(folder)
        port = free_port()
        server = Server(kind, folder, port)
        server.start()
        base = "http://127.0.0.1:%d" % port
        auth = kind == "radicale"
        home = "/%s/" % USER if auth else "/user/calendars/"
        work = home + "work/"
        mkcalendar(base + work, "Work", ["VEVENT"], "#FF8000FF", auth)
        mkcalendar(base + home + "tasks/", "Tasks", ["VTODO"], None, auth)
        day = time.strftime("%Y%m%d")
        request("PUT", base + work + "standup.ics", EVENT.format(day=day), auth,
                {"Content-Type": "text/calendar; charset=utf-8"})
        https = tls_front(folder, port)
        lines = ["http %d" % port, "https %d" % https, "ca " + os.path.join(folder, "ca.pem"),
                 "user " + USER, "password " + PASSWORD.replace(" ", "+"), "work " + work]
        with open(ready_file + ".part", "w") as ready:
            ready.write("\n".join(lines) + "\n")
        os.replace(ready_file + ".part", ready_file)
        end = time.monotonic() + lifetime
        command_file = ready_file + ".cmd"
        while time.monotonic() < end:
            if not os.path.exists(command_file):
                time.sleep(0.02)
                continue
            with open(command_file) as f:
                words = shlex.split(f.read())
            os.remove(command_file)
            answer = "ok"
            if not words:
                answer = "empty"
            elif words[0] == "stop":
                server.stop()
            elif words[0] == "start":
                server.start()
            elif words[0] == "curl":
                done = subprocess.run(["curl", "-s"] + words[1:], capture_output=True,
                                      text=True, cwd=folder)
                answer = done.stdout
            elif words[0] == "quit":
                end = 0
            with open(ready_file + ".done.part", "w") as f:
                f.write(answer)
            os.replace(ready_file + ".done.part", ready_file + ".done")
    finally:
        if server:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()

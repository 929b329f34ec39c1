#!/usr/bin/python3
"""Reads the objects the program writes for CalDAV (event_objects_sample) with
Debian's python3-icalendar, and the titles with python3-vobject (icalendar
4.0.3 undoes the escapes \\n, \\; and \\, wrongly), and checks each against
the values expected.json gives: the times in UTC, the first alarm, the
series' EXDATEs and its overrides' RECURRENCE-IDs. Also the lines: CRLF, at
most 75 octets, UTF-8 throughout.

Usage: check_event_objects.py SAMPLE_PROGRAM WORK_DIR
Fails when either parser is missing."""
import datetime
import json
import os
import subprocess
import sys

try:
    import icalendar
    import vobject
except ImportError as e:
    sys.exit("%s (scripts/setup installs it); this interpreter: %s" % (e, sys.executable))

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def utc_text(value):
    """A date as 2027-01-30, a time as its UTC instant 2027-01-04T23:30:00."""
    if isinstance(value, datetime.datetime):
        check(value.tzinfo is not None, "a floating time %s" % value)
        return value.astimezone(datetime.timezone.utc).replace(tzinfo=None).isoformat()
    return value.isoformat()


def values_of(prop):
    """The times of an EXDATE or RECURRENCE-ID property (one or a list)."""
    props = prop if isinstance(prop, list) else [prop]
    out = []
    for p in props:
        if hasattr(p, "dts"):
            out += [utc_text(d.dt) for d in p.dts]
        else:
            out.append(utc_text(p.dt))
    return out


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    subprocess.run([program, work], check=True)
    expected = json.load(open(os.path.join(work, "expected.json"), encoding="utf-8"))
    uids = set()
    for want in expected:
        name = want["file"]
        raw = open(os.path.join(work, name), "rb").read()
        raw.decode("utf-8")
        check(raw.endswith(b"\r\n"), name + ": does not end in CRLF")
        lines = raw.split(b"\r\n")[:-1]
        check(all(b"\n" not in l and b"\r" not in l for l in lines), name + ": a bare CR or LF")
        check(all(len(l) <= 75 for l in lines), name + ": a line longer than 75 octets")

        calendar = icalendar.Calendar.from_ical(raw)
        check(str(calendar.get("VERSION")) == "2.0", name + ": VERSION")
        events = list(calendar.walk("VEVENT"))
        masters = [e for e in events if e.get("RECURRENCE-ID") is None]
        check(len(masters) == 1, name + ": %d masters" % len(masters))
        master = masters[0]
        uid = str(master.get("UID"))
        check(all(str(e.get("UID")) == uid for e in events), name + ": UIDs differ")
        if want["fresh"]:
            check(uid not in uids, name + ": UID %s again" % uid)
            check(len(uid) == 36 and uid[14] == "4", name + ": UID %s is no version 4 UUID" % uid)
            uids.add(uid)
        check(master.get("DTSTAMP") is not None, name + ": no DTSTAMP")
        check(utc_text(master.get("DTSTART").dt) == want["start"],
              "%s: DTSTART %s, want %s" % (name, utc_text(master.get("DTSTART").dt), want["start"]))
        check(utc_text(master.get("DTEND").dt) == want["end"],
              "%s: DTEND %s, want %s" % (name, utc_text(master.get("DTEND").dt), want["end"]))
        alarms = list(master.walk("VALARM"))
        if want["trigger"] is None:
            check(not alarms, name + ": an alarm")
        else:
            check(len(alarms) == 1, name + ": %d alarms" % len(alarms))
            if alarms:
                trigger = alarms[0].get("TRIGGER").dt
                check(trigger == datetime.timedelta(seconds=want["trigger"]),
                      "%s: TRIGGER %s, want %s s" % (name, trigger, want["trigger"]))
                check(str(alarms[0].get("ACTION")) == "DISPLAY", name + ": ACTION")
        exdates = values_of(master.get("EXDATE")) if master.get("EXDATE") is not None else []
        check(sorted(exdates) == sorted(want["exdates"]),
              "%s: EXDATE %s, want %s" % (name, exdates, want["exdates"]))
        overrides = [utc_text(e.get("RECURRENCE-ID").dt) for e in events if e not in masters]
        check(sorted(overrides) == sorted(want["overrides"]),
              "%s: RECURRENCE-ID %s, want %s" % (name, overrides, want["overrides"]))

        title = vobject.readOne(raw.decode("utf-8")).vevent.summary.value
        check(title == want["summary"], "%s: SUMMARY %r, want %r" % (name, title, want["summary"]))

    if failures:
        for f in failures:
            print("FAIL:", f)
        sys.exit(1)
    print("ok: %d objects" % len(expected))


main()

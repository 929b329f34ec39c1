#!/usr/bin/python3
"""Reads the sample own-days export with two real iCalendar parsers (Debian's
python3-icalendar and python3-vobject) and checks it event by event against
the dates the model gives (expected.json) and against dates of the official
lunar tables. python3-icalendar 4.0.3 reads the escapes \\n, \\; and \\,
wrongly, so the names and descriptions are checked exactly through vobject,
which reads them as RFC 5545 says.

Usage: check_own_days_ics.py SAMPLE_PROGRAM WORK_DIR
Fails when either parser is missing."""
import datetime
import json
import os
import subprocess
import sys

try:
    import icalendar
except ImportError:
    sys.exit("python3-icalendar is missing (scripts/setup installs it); "
             "this interpreter: " + sys.executable)

try:
    import vobject
except ImportError:
    sys.exit("python3-vobject is missing (scripts/setup installs it); "
             "this interpreter: " + sys.executable)

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def main():
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    subprocess.run([program, work], check=True)
    raw = open(os.path.join(work, "days.ics"), "rb").read()
    expected = json.load(open(os.path.join(work, "expected.json"), encoding="utf-8"))

    # Content lines: CRLF only, at most 75 octets, UTF-8 throughout.
    raw.decode("utf-8")
    check(raw.endswith(b"\r\n"), "the file does not end in CRLF")
    lines = raw.split(b"\r\n")[:-1]
    check(all(b"\n" not in l and b"\r" not in l for l in lines), "a bare CR or LF")
    check(all(len(l) <= 75 for l in lines), "a line longer than 75 octets")
    check(any(l.startswith(b" ") for l in lines), "the long name was not folded")

    calendar = icalendar.Calendar.from_ical(raw)
    check(str(calendar.get("VERSION")) == "2.0", "VERSION")
    check(calendar.get("PRODID") is not None, "PRODID")

    found = {}
    uids = set()
    for event in calendar.walk("VEVENT"):
        start = event.get("DTSTART").dt
        end = event.get("DTEND").dt
        name = str(event.get("SUMMARY"))
        uid = str(event.get("UID"))
        check(type(start) is datetime.date, "%s: DTSTART is not a date" % uid)
        check(end == start + datetime.timedelta(days=1), "%s: DTEND is not the next day" % uid)
        check(uid not in uids, "UID %s twice" % uid)
        uids.add(uid)
        stamp = event.get("DTSTAMP").dt
        check(stamp == datetime.datetime(2026, 1, 1, 8, 30, tzinfo=datetime.timezone.utc)
              or (stamp.utcoffset() == datetime.timedelta(0)
                  and stamp.replace(tzinfo=None) == datetime.datetime(2026, 1, 1, 8, 30)),
              "%s: DTSTAMP %s" % (uid, stamp))
        found.setdefault(name, []).append(start.isoformat())

    want = {day["name"]: day["dates"] for day in expected if day["dates"]}
    check(sorted(found) == sorted(want),
          "names differ: got %r, want %r" % (sorted(found), sorted(want)))
    for name, dates in want.items():
        check(sorted(found.get(name, [])) == sorted(dates), "dates of %r differ" % name)
    check("지난 행사" not in found, "a past one-time day was exported")

    # Dates from the official tables (tests/data/korean_lunar_months.tsv).
    anchors = {
        "어머니 생신": ["2026-09-25", "2027-09-15"],      # 추석
        "윤5월 제사": ["2027-06-14", "2028-07-02"],       # ordinary 5th month; 2028 leap 5th
        "섣달 그믐": ["2026-02-16", "2027-02-06", "2029-02-12"],  # 2028's 12th month has 29 days
        "윤일 생일, 축하!": ["2027-02-28", "2028-02-29"],
        "창립 기념일": ["2027-05-01"],
    }
    for name, dates in anchors.items():
        for date in dates:
            check(date in found.get(name, []), "%r lacks %s" % (name, date))
    check(len(found.get("어머니 생신", [])) == 20, "20 years of 어머니 생신")

    descriptions = {str(e.get("SUMMARY")): str(e.get("DESCRIPTION"))
                    for e in calendar.walk("VEVENT")}
    check(descriptions.get("윤5월 제사") == "음력 윤5월 10일", "description of a leap-month day")
    check(descriptions.get("창립 기념일") == "2027년 5월 1일\n쉬는 날", "description of a day off")

    check_texts_with_vobject(raw, want)

    if failures:
        for f in failures:
            print("FAIL:", f)
        sys.exit(1)
    print("ok: %d events, %d days" % (len(uids), len(found)))


def check_texts_with_vobject(raw, want):
    """Every name and description as it was set, escapes undone."""
    calendar = vobject.readOne(raw.decode("utf-8"))
    names = {}
    descriptions = {}
    for event in calendar.vevent_list:
        name = event.summary.value
        names.setdefault(name, []).append(event.dtstart.value.isoformat())
        descriptions[name] = event.description.value
    check(sorted(names) == sorted(want),
          "vobject: names differ: got %r, want %r" % (sorted(names), sorted(want)))
    for name, dates in want.items():
        check(sorted(names.get(name, [])) == sorted(dates), "vobject: dates of %r differ" % name)
    check(descriptions.get("창립 기념일") == "2027년 5월 1일\n쉬는 날",
          "vobject: description of a day off: %r" % descriptions.get("창립 기념일"))
    odd = [n for n in names if n.startswith("탭")]
    check(len(odd) == 1 and "\\역슬래시; 쌍반점, 쉼표" in odd[0] and "\n바꿈" in odd[0],
          "vobject: escaped name read as %r" % odd)


main()

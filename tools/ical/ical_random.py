# Random RRULEs for the iCalendar references (tools/ical/make-rules and
# make-feed), within what RFC 5545 allows per frequency and what
# python3-dateutil reads the RFC's way.
DAYS = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]


def pick(rng, low, high, count, negative=False, zero=False):
    values = set()
    while len(values) < count:
        v = rng.randint(low, high)
        if negative and rng.random() < 0.3:
            v = -v
        if v != 0 or zero:
            values.add(v)
    return ",".join(str(v) for v in sorted(values))


def random_rule(rng):
    freq = rng.choice(["DAILY", "WEEKLY", "MONTHLY", "YEARLY", "YEARLY", "MONTHLY"])
    parts = ["FREQ=" + freq]
    if rng.random() < 0.4:
        parts.append("INTERVAL=%d" % rng.randint(2, 5))
    by = 0
    if rng.random() < (0.5 if freq == "YEARLY" else 0.25):
        parts.append("BYMONTH=" + pick(rng, 1, 12, rng.randint(1, 3)))
        by += 1
    if freq == "YEARLY" and rng.random() < 0.2:
        parts.append("BYWEEKNO=" + pick(rng, 1, 53, rng.randint(1, 3), negative=True))
        by += 1
    elif freq == "YEARLY" and rng.random() < 0.15:
        parts.append("BYYEARDAY=" + pick(rng, 1, 366, rng.randint(1, 4), negative=True))
        by += 1
    if freq != "WEEKLY" and rng.random() < 0.3:
        parts.append("BYMONTHDAY=" + pick(rng, 1, 31, rng.randint(1, 3), negative=True))
        by += 1
    if rng.random() < 0.55:
        ordinal = freq in ("MONTHLY", "YEARLY") and "BYWEEKNO" not in ";".join(parts) \
            and rng.random() < 0.5
        days = rng.sample(DAYS, rng.randint(1, 3))
        if ordinal:
            limit = 5 if freq == "MONTHLY" or "BYMONTH" in ";".join(parts) else 53
            items = []
            for d in days:
                n = rng.randint(1, limit if rng.random() < 0.2 else min(limit, 4))
                if rng.random() < 0.4:
                    n = -n
                items.append("%d%s" % (n, d))
            parts.append("BYDAY=" + ",".join(items))
        else:
            parts.append("BYDAY=" + ",".join(days))
        by += 1
    if rng.random() < 0.1:
        parts.append("BYHOUR=" + pick(rng, 0, 23, rng.randint(1, 2), zero=True))
        if rng.random() < 0.5:
            parts.append("BYMINUTE=" + pick(rng, 0, 59, rng.randint(1, 2), zero=True))
        by += 1
    if by and rng.random() < 0.25:
        parts.append("BYSETPOS=" + pick(rng, 1, 4, rng.randint(1, 2), negative=True))
    if rng.random() < 0.25:
        parts.append("WKST=" + rng.choice(DAYS))
    return parts

# Prints the expected Greenwich differences of data/tests/time_zones_test.cpp, as Python's zoneinfo
# finds them over the system's tzdata:  /usr/bin/python3 data/tools/zone_cases.py
# The difference is the hours added to local time to give universal time. "skipped": the local
# time does not exist (the time before the jump is given); "repeated": it occurs twice, and the
# first occurrence is given.
from datetime import datetime, timezone
from zoneinfo import ZoneInfo

cases = [
    ("Europe/Madrid", 1930, 1, 15, 12, 0), ("Europe/Madrid", 1930, 7, 15, 12, 0),
    ("Europe/Madrid", 1938, 1, 15, 12, 0), ("Europe/Madrid", 1938, 7, 15, 12, 0),
    ("Europe/Madrid", 1942, 1, 15, 12, 0), ("Europe/Madrid", 1942, 7, 15, 12, 0),
    ("Europe/Madrid", 1975, 1, 15, 12, 0), ("Europe/Madrid", 1975, 7, 15, 12, 0),
    ("Europe/London", 1941, 1, 15, 12, 0), ("Europe/London", 1941, 7, 15, 12, 0),
    ("Europe/London", 1968, 12, 15, 12, 0), ("Europe/London", 1970, 1, 15, 12, 0),
    ("Europe/London", 1971, 7, 15, 12, 0), ("Europe/London", 1972, 1, 15, 12, 0),
    ("Europe/Paris", 1944, 1, 15, 12, 0), ("Europe/Paris", 1944, 9, 15, 12, 0),
    ("America/New_York", 1950, 1, 15, 12, 0), ("America/New_York", 1950, 7, 15, 12, 0),
    ("America/New_York", 2010, 1, 15, 12, 0), ("America/New_York", 2010, 7, 15, 12, 0),
    ("America/Argentina/Buenos_Aires", 1990, 1, 15, 12, 0),
    ("America/Argentina/Buenos_Aires", 2009, 1, 15, 12, 0),
    ("Asia/Kolkata", 1943, 7, 15, 12, 0), ("Europe/Moscow", 2012, 7, 15, 12, 0),
    ("Australia/Sydney", 2000, 1, 15, 12, 0), ("Australia/Sydney", 2000, 7, 15, 12, 0),
    ("Asia/Kathmandu", 1990, 7, 15, 12, 0), ("Europe/Dublin", 2020, 1, 15, 12, 0),
    ("Europe/Madrid", 2100, 7, 15, 12, 0), ("Australia/Sydney", 2100, 1, 15, 12, 0),
    # Estonia kept standard time through 2000 and 2001 between the European rules.
    ("Europe/Tallinn", 2000, 7, 4, 12, 0), ("Europe/Tallinn", 2002, 7, 4, 12, 0),
    ("Europe/Madrid", 2023, 3, 26, 2, 30), ("America/New_York", 2010, 3, 14, 2, 30),
    ("Europe/Madrid", 2023, 10, 29, 2, 30), ("America/New_York", 2010, 11, 7, 1, 30),
]

for zone, y, mo, d, h, mi in cases:
    local = datetime(y, mo, d, h, mi, tzinfo=ZoneInfo(zone))
    back = local.astimezone(timezone.utc).astimezone(ZoneInfo(zone))
    status = "single"
    if back.replace(tzinfo=None) != local.replace(tzinfo=None):
        status = "skipped"
    elif local.utcoffset() != local.replace(fold=1).utcoffset():
        status = "repeated"
    difference = -int(local.utcoffset().total_seconds())
    print(f'{{"{zone}", {{{y}, {mo}, {d}, {h}, {mi}, 0}}, {difference}, LocalTimeStatus::{status}}},')

// Builds data/files/zonas.dat, the history of every time zone that geo.zon names, from the
// system's compiled IANA time zone files (Debian's tzdata in /usr/share/zoneinfo), so that
// orrery never reads the host's zone files itself.
//
//   node data/tools/make_zones.mjs data/files [/usr/share/zoneinfo]
//
// The file is ASCII text, CR LF. A zone is a line "Z name" followed by its periods, each a line
// "start offset kind": the universal time the period begins (seconds from 1970-01-01 00:00, "-"
// for the first period, which has no beginning), the seconds east of Greenwich of its local
// time, and its kind: M local mean time (the zone's time before its first standard time), E
// standard time, V summer time, W double summer time (two hours or more ahead). A zone whose
// summer time still follows a yearly rule ends with a line
// "R offsetA kindA offsetB kindB m.w.d/seconds m.w.d/seconds": from the start of its last
// period on, period B begins in month m, week w (5: the last) on weekday d (0: Sunday) at the
// given seconds of local time of A, and period A begins again at the second date, in local time
// of B.
import { readFileSync, writeFileSync } from 'fs';
import { join } from 'path';

const [outputDirectory, zoneDirectory = '/usr/share/zoneinfo'] = process.argv.slice(2);
if (!outputDirectory) throw new Error('usage: node make_zones.mjs OUTPUT_DIRECTORY [ZONEINFO]');

// The 64-bit part of a TZif file: transitions, local time types, and the rule string at its end.
function readTzif(path) {
  const data = readFileSync(path);
  if (data.toString('latin1', 0, 4) !== 'TZif' || data[4] < 0x32) throw new Error(`${path}: not TZif 2+`);
  const counts = at => [0, 1, 2, 3, 4, 5].map(i => data.readUInt32BE(at + 20 + 4 * i));
  const [isut1, isstd1, leap1, time1, type1, char1] = counts(0);
  const second = 44 + time1 * 5 + type1 * 6 + char1 + leap1 * 8 + isstd1 + isut1;
  const [, , , timecnt, typecnt, charcnt] = counts(second);
  let p = second + 44;
  const times = [];
  for (let i = 0; i < timecnt; ++i, p += 8) times.push(Number(data.readBigInt64BE(p)));
  const indices = [...data.subarray(p, p + timecnt)];
  p += timecnt;
  const types = [];
  for (let i = 0; i < typecnt; ++i, p += 6)
    types.push({ offset: data.readInt32BE(p), dst: data[p + 4] !== 0, abbreviationAt: data[p + 5] });
  const abbreviations = data.toString('latin1', p, p + charcnt);
  for (const type of types)
    type.abbreviation = abbreviations.slice(type.abbreviationAt, abbreviations.indexOf('\0', type.abbreviationAt));
  const text = data.toString('latin1');
  const footer = text.slice(text.lastIndexOf('\n', text.length - 2) + 1, text.length - 1);
  return { times, indices, types, footer };
}

// Periods {start, offset, dst, abbreviation}: type 0 before the first transition; neighbours
// that do not differ are one period.
function periodsOf(tzif) {
  const periods = [{ start: null, ...tzif.types[0] }];
  tzif.times.forEach((time, i) => {
    const type = tzif.types[tzif.indices[i]];
    const last = periods[periods.length - 1];
    if (type.offset === last.offset && type.dst === last.dst) return;
    periods.push({ start: time, ...type });
  });
  return periods;
}

// M, E, V or W for each period. Summer time is measured from the standard time before it (or
// after it, when none came before); a "summer" time behind its standard time (Dublin's winter)
// is the standard time, and the standard periods around it are its summer.
function kindsOf(periods) {
  const kinds = periods.map((p, i) => (i === 0 && p.abbreviation === 'LMT' ? 'M' : 'E'));
  const standardNear = i => {
    for (let j = i - 1; j >= 0; --j) if (!periods[j].dst) return periods[j].offset;
    for (let j = i + 1; j < periods.length; ++j) if (!periods[j].dst) return periods[j].offset;
    return periods[i].offset - 3600;
  };
  periods.forEach((p, i) => {
    if (!p.dst) return;
    const save = p.offset - standardNear(i);
    if (save >= 0) { kinds[i] = save >= 7200 ? 'W' : 'V'; return; }
    for (const j of [i - 1, i + 1])
      if (j > 0 && j < periods.length && !periods[j].dst && periods[j].offset > p.offset) kinds[j] = 'V';
  });
  return kinds;
}

// A POSIX TZ rule string ("CET-1CEST,M3.5.0,M10.5.0/3") as {a, b, toB, toA}, or null when the
// zone keeps one offset.
function parseRule(footer) {
  let rest = footer;
  const name = () => {
    const m = rest.match(/^(<[^>]*>|[A-Za-z]+)/);
    if (!m) return null;
    rest = rest.slice(m[0].length);
    return m[0];
  };
  const clock = () => {  // [+-]hh[:mm[:ss]] in seconds
    const m = rest.match(/^([+-]?)(\d+)(?::(\d+))?(?::(\d+))?/);
    if (!m) return null;
    rest = rest.slice(m[0].length);
    const seconds = Number(m[2]) * 3600 + Number(m[3] || 0) * 60 + Number(m[4] || 0);
    return m[1] === '-' ? -seconds : seconds;
  };
  const date = () => {
    const m = rest.match(/^,M(\d+)\.(\d)\.(\d)/);
    if (!m) throw new Error(`rule ${footer}: only M dates are read`);
    rest = rest.slice(m[0].length);
    let time = 7200;
    if (rest.startsWith('/')) { rest = rest.slice(1); time = clock(); }
    return { month: Number(m[1]), week: Number(m[2]), day: Number(m[3]), time };
  };
  name();
  const standard = -clock();
  if (!name()) return null;
  const westOfDst = clock();
  const summer = westOfDst === null ? standard + 3600 : -westOfDst;
  const toB = date();
  const toA = date();
  const ahead = summer > standard;
  const kindOf = save => (save >= 7200 ? 'W' : 'V');
  return {
    a: { offset: standard, kind: ahead ? 'E' : kindOf(standard - summer) },
    b: { offset: summer, kind: ahead ? kindOf(summer - standard) : 'E' },
    toB, toA,
  };
}

const daysFromCivil = (y, m, d) => Math.floor(Date.UTC(y, m - 1, d) / 86400000);

// The universal time of a rule date in a year, given in local time of `offset`.
function ruleInstant(rule, year, offset) {
  const first = daysFromCivil(year, rule.month, 1);
  const weekdayOfFirst = ((first % 7) + 11) % 7;  // 1970-01-01 was a Thursday
  let day = 1 + ((rule.day - weekdayOfFirst + 7) % 7) + 7 * (rule.week - 1);
  const length = daysFromCivil(year, rule.month + 1, 1) - first;
  while (day > length) day -= 7;
  return (first + day - 1) * 86400 + rule.time - offset;
}

const yearOf = seconds => new Date(seconds * 1000).getUTCFullYear();

// Drops the last periods that the rule gives again, keeping the first of them: from its start
// on, the rule says the same. The periods must follow the rule's changes one for one, with none
// of the rule's changes missing between them.
function trimToRule(periods, kinds, rule) {
  const lastStart = periods[periods.length - 1].start;
  if (!rule || lastStart === null) return periods.length;
  const changes = [];
  for (let year = yearOf(periods[1].start) - 1; year <= yearOf(lastStart) + 1; ++year) {
    changes.push({ start: ruleInstant(rule.toB, year, rule.a.offset), ...rule.b });
    changes.push({ start: ruleInstant(rule.toA, year, rule.b.offset), ...rule.a });
  }
  changes.sort((x, y) => x.start - y.start);
  const same = (i, r) => r >= 0 && periods[i].start === changes[r].start &&
                         periods[i].offset === changes[r].offset && kinds[i] === changes[r].kind;
  let i = periods.length - 1;
  let r = changes.findIndex(change => change.start === lastStart);
  if (!same(i, r)) return periods.length;
  while (i > 1 && same(i - 1, r - 1)) { --i; --r; }
  return i + 1;
}

const ruleDate = d => `${d.month}.${d.week}.${d.day}/${d.time}`;

const zoneNames = [...new Set(readFileSync(join(outputDirectory, 'geo.zon'), 'ascii')
  .split('\r\n').filter(name => name.length > 0))].sort();
const lines = [];
for (const name of zoneNames) {
  const tzif = readTzif(join(zoneDirectory, name));
  const periods = periodsOf(tzif);
  const kinds = kindsOf(periods);
  const rule = parseRule(tzif.footer);
  const kept = trimToRule(periods, kinds, rule);
  lines.push(`Z ${name}`);
  for (let i = 0; i < kept; ++i)
    lines.push(`${periods[i].start ?? '-'} ${periods[i].offset} ${kinds[i]}`);
  if (rule)
    lines.push(`R ${rule.a.offset} ${rule.a.kind} ${rule.b.offset} ${rule.b.kind} ` +
               `${ruleDate(rule.toB)} ${ruleDate(rule.toA)}`);
}
writeFileSync(join(outputDirectory, 'zonas.dat'), lines.map(line => line + '\r\n').join(''), 'ascii');

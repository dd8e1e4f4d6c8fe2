// Builds astro/asteroid_chebyshev.cpp: the heliocentric orbits of Ceres, Pallas, Juno, Vesta and
// Chiron from 1799 to 2201 as Chebyshev series, integrated numerically under the Sun and the planets
// with the gravity simulator of the npm package astronomy-engine (MIT), from published osculating
// elements (heliocentric, ecliptic and equinox of J2000):
// - the Minor Planet Center's for the four asteroids, as Debian's stellarium-data ships them
//   (ssystem_minor.ini: Ceres, Pallas and Juno at JD 2457400.5, Vesta at JD 2457000.5, Terrestrial
//   Time);
// - JPL's Small-Body Database's for Chiron, as Debian's kstars-data ships them (asteroids.dat, a
//   JSON table: orbit "JPL 145" at MJD 59800, that is JD 2459800.5, Barycentric Dynamical Time,
//   read here as Terrestrial Time, from which it never departs by two milliseconds).
//
//   npm install --prefix /tmp/asteroids astronomy-engine@2.1.19
//   NODE_PATH=/tmp/asteroids/node_modules node data/tools/make_asteroids.mjs \
//       /usr/share/stellarium/data/ssystem_minor.ini /usr/share/kstars/asteroids.dat \
//       > astro/asteroid_chebyshev.cpp
//
// Each segment holds x, y, z (astronomical units, mean ecliptic and equinox of J2000) over its span
// of day numbers (days from 1900 December 31, 0h, read as Terrestrial Time). The tool reports on
// standard error the largest departure of the series from the integration between their nodes.
import { createRequire } from 'module';
import { readFileSync } from 'fs';
import { chebyshevNodes, evaluateChebyshev, fitChebyshev } from './chebyshev.mjs';
const require = createRequire(import.meta.url);
const Astronomy = require('astronomy-engine');

const julianDayOfDayNumberZero = 2415384.5;
const julianDayOfJ2000 = 2451545.0;
const firstDay = -36890;  // 1799 December 31
const terms = 14;
const stepDays = 0.125;  // the simulator's largest step
const gaussK = 0.01720209895;  // AU^(3/2) / day, the Sun's gravity in the elements' units

// The asteroids' spans: 286 of 512 days, to 2201 November.
const asteroidLayout = { segmentDays: 512, segmentCount: 286 };
const asteroidSections = ['1ceres', '2pallas', '3juno', '4vesta'];
// Chiron's: 143 of 1024 days, to the same day (2048 days would leave Chiron 0.23″ off the
// integration, 1024 days 0.04″).
const chironLayout = { segmentDays: 1024, segmentCount: 143 };
const chironName = '2060 Chiron';

const elementKeys = ['Epoch', 'SemiMajorAxis', 'Eccentricity', 'Inclination', 'AscendingNode',
                     'ArgOfPericenter', 'MeanAnomaly'];

function requireElements(e, what) {
  for (const key of elementKeys)
    if (!Number.isFinite(e[key])) throw new Error(`${what} lacks ${key}`);
  return e;
}

// One section of stellarium's ssystem_minor.ini.
function readStellariumElements(text, section) {
  const lines = text.split('\n');
  const start = lines.findIndex(l => l.trim() === `[${section}]`);
  if (start < 0) throw new Error(`no section [${section}]`);
  const e = {};
  for (let i = start + 1; i < lines.length && !lines[i].startsWith('['); i++) {
    const m = lines[i].match(/^orbit_(\w+)\s*=\s*([-0-9.eE+]+)/);
    if (m) e[m[1]] = Number(m[2]);
  }
  return requireElements(e, `[${section}]`);
}

// The row of kstars' asteroids.dat whose full name begins with `name` (after its padding); the
// table names its columns in "fields", with the epoch as a Modified Julian Day and angles in degrees.
function readSmallBodyElements(text, name) {
  const table = JSON.parse(text);
  if (!Array.isArray(table.fields) || !Array.isArray(table.data)) throw new Error('no fields or data');
  const row = table.data.find(r => Array.isArray(r) && String(r[0]).trim().startsWith(name + ' '));
  if (!row) throw new Error(`no row for ${name}`);
  const field = key => {
    const k = table.fields.indexOf(key);
    return k < 0 || row[k] === null ? NaN : Number(row[k]);
  };
  return requireElements({
    Epoch: field('epoch_mjd') + 2400000.5, SemiMajorAxis: field('a'), Eccentricity: field('e'),
    Inclination: field('i'), AscendingNode: field('om'), ArgOfPericenter: field('w'),
    MeanAnomaly: field('ma'),
  }, name);
}

const rad = Math.PI / 180;

// Position and velocity on the osculating ellipse at its epoch, ecliptic of J2000 (AU, AU/day).
function stateOfElements(e) {
  const a = e.SemiMajorAxis, ecc = e.Eccentricity;
  const M = e.MeanAnomaly * rad;
  let E = M;
  for (let k = 0; k < 50; k++) E -= (E - ecc * Math.sin(E) - M) / (1 - ecc * Math.cos(E));
  const n = gaussK / Math.sqrt(a * a * a);
  const px = a * (Math.cos(E) - ecc), py = a * Math.sqrt(1 - ecc * ecc) * Math.sin(E);
  const Edot = n / (1 - ecc * Math.cos(E));
  const vx = -a * Math.sin(E) * Edot, vy = a * Math.sqrt(1 - ecc * ecc) * Math.cos(E) * Edot;
  const w = e.ArgOfPericenter * rad, O = e.AscendingNode * rad, i = e.Inclination * rad;
  const turn = (x, y) => {
    const x1 = x * Math.cos(w) - y * Math.sin(w), y1 = x * Math.sin(w) + y * Math.cos(w);
    const y2 = y1 * Math.cos(i), z2 = y1 * Math.sin(i);
    return [x1 * Math.cos(O) - y2 * Math.sin(O), x1 * Math.sin(O) + y2 * Math.cos(O), z2];
  };
  return { r: turn(px, py), v: turn(vx, vy) };
}

const toEquatorial = Astronomy.Rotation_ECL_EQJ();
const toEcliptic = Astronomy.Rotation_EQJ_ECL();
const timeOfDay = day => Astronomy.AstroTime.FromTerrestrialTime(day + julianDayOfDayNumberZero - julianDayOfJ2000);

function rotate(rotation, [x, y, z]) {
  const r = rotation.rot;
  return [r[0][0] * x + r[1][0] * y + r[2][0] * z, r[0][1] * x + r[1][1] * y + r[2][1] * z,
          r[0][2] * x + r[1][2] * y + r[2][2] * z];
}

// Every body's heliocentric ecliptic position at the given days (sorted), by integrating forward
// and backward from its epoch.
function integrate(elements, days) {
  const epochDay = elements.Epoch - julianDayOfDayNumberZero;
  const s = stateOfElements(elements);
  const r = rotate(toEquatorial, s.r), v = rotate(toEquatorial, s.v);
  const positions = new Map();
  for (const direction of [1, -1]) {
    const t0 = timeOfDay(epochDay);
    const sim = new Astronomy.GravitySimulator(Astronomy.Body.Sun, t0,
        [new Astronomy.StateVector(...r, ...v, t0)]);
    let now = epochDay;
    const targets = days.filter(d => direction > 0 ? d >= epochDay : d < epochDay);
    if (direction < 0) targets.reverse();
    for (const target of targets) {
      let state = null;
      while (now !== target) {
        now = Math.abs(target - now) <= stepDays ? target : now + direction * stepDays;
        state = sim.Update(timeOfDay(now))[0];
      }
      if (state === null) state = sim.Update(timeOfDay(now))[0];
      positions.set(target, rotate(toEcliptic, [state.x, state.y, state.z]));
    }
  }
  return positions;
}

// The series of one body over the spans of `layout`, with the largest departure from the
// integration (arc seconds, as seen from the Sun) at 17 points between the nodes of each span.
function tableOf(elements, { segmentDays, segmentCount }) {
  const nodesOf = start => chebyshevNodes(start, segmentDays, terms);
  const checksOf = start => Array.from({ length: 17 }, (_, k) => start + (k + 0.5) / 17 * segmentDays);
  const starts = Array.from({ length: segmentCount }, (_, s) => firstDay + s * segmentDays);
  const days = [...new Set(starts.flatMap(s => [...nodesOf(s), ...checksOf(s)]))].sort((a, b) => a - b);
  const positions = integrate(elements, days);
  let worst = 0;
  const segments = starts.map(start => {
    const c = fitChebyshev(nodesOf(start).map(d => positions.get(d)));
    for (const day of checksOf(start)) {
      const exact = positions.get(day);
      const u = 2 * (day - start) / segmentDays - 1;
      const r = Math.hypot(...exact);
      for (let axis = 0; axis < 3; axis++)
        worst = Math.max(worst, Math.abs(evaluateChebyshev(c[axis], u) - exact[axis]) / r);
    }
    return c;
  });
  return { segments, worst: worst * 206264.806 };
}

function report(name, table) {
  process.stderr.write(`${name}: largest departure from the integration: ${table.worst.toFixed(4)} arc seconds\n`);
  return table.segments;
}

const stellarium = readFileSync(process.argv[2] ?? '/usr/share/stellarium/data/ssystem_minor.ini', 'utf8');
const kstars = readFileSync(process.argv[3] ?? '/usr/share/kstars/asteroids.dat', 'utf8');
const asteroidTables = asteroidSections.map(section =>
    report(section, tableOf(readStellariumElements(stellarium, section), asteroidLayout)));
const chironTable = report(chironName, tableOf(readSmallBodyElements(kstars, chironName), chironLayout));

const number = v => v.toExponential(11);
const lines = [];
lines.push('// Generated by data/tools/make_asteroids.mjs from astronomy-engine 2.1.19 and the elements of');
lines.push('// stellarium-data\'s ssystem_minor.ini and kstars-data\'s asteroids.dat; do not edit.');
lines.push('#include "astro/asteroid_chebyshev.h"');
lines.push('');
lines.push('namespace astro {');
lines.push('');
lines.push('const OrbitSegment asteroidSegments[asteroidCount][asteroidSegmentCount] = {');
const segmentLine = c => '{{' + c.map(axis => '{' + axis.map(number).join(',') + '}').join(',') + '}},';
for (const segments of asteroidTables) {
  lines.push('    {');
  for (const c of segments) lines.push('        ' + segmentLine(c));
  lines.push('    },');
}
lines.push('};');
lines.push('');
lines.push('const OrbitSegment chironSegments[chironSegmentCount] = {');
for (const c of chironTable) lines.push('    ' + segmentLine(c));
lines.push('};');
lines.push('');
lines.push('}  // namespace astro');
process.stdout.write(lines.join('\n') + '\n');

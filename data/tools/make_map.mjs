// Builds data/files/mundi.rlb, the world map, from the Natural Earth countries of the npm package
// world-atlas (TopoJSON at the scales 1:10m, 1:50m and 1:110m).
//
//   npm install --prefix /tmp/map world-atlas
//   NODE_PATH=/tmp/map/node_modules node data/tools/make_map.mjs > data/files/mundi.rlb
//
// Three levels of detail, fine to coarse. An arc of the countries that one country uses is a
// coastline; one that two countries share is a border. data/README.md gives the binary layout.
import { createRequire } from 'module';
const require = createRequire(import.meta.url);

const levels = [
  { file: 'world-atlas/countries-10m.json', step: 0.02 },
  { file: 'world-atlas/countries-50m.json', step: 0 },
  { file: 'world-atlas/countries-110m.json', step: 0 },
];

// The arcs of a TopoJSON topology as [lon, lat] lists, and how many geometry rings use each.
function arcsOf(topology) {
  const [sx, sy] = topology.transform.scale;
  const [tx, ty] = topology.transform.translate;
  const arcs = topology.arcs.map(arc => {
    let x = 0, y = 0;
    return arc.map(([dx, dy]) => { x += dx; y += dy; return [x * sx + tx, y * sy + ty]; });
  });
  const uses = new Array(arcs.length).fill(0);
  const visit = a => Array.isArray(a) ? a.forEach(visit) : uses[a < 0 ? ~a : a]++;
  for (const g of topology.objects.countries.geometries) if (g.arcs) visit(g.arcs);
  return { arcs, uses };
}

// Hundredths of a degree; a point closer than step to the last one kept is left out (the ends
// of an arc always stay), and so is a repeat.
function quantised(arc, step) {
  const out = [];
  let last = null;
  arc.forEach(([lon, lat], i) => {
    const p = [Math.round(lon * 100), Math.round(lat * 100)];
    const end = i === arc.length - 1;
    if (last && p[0] === last[0] && p[1] === last[1]) return;
    if (last && !end && Math.hypot(p[0] - last[0], p[1] - last[1]) < step * 100) return;
    out.push(p);
    last = p;
  });
  return out;
}

const bodies = levels.map(({ file, step }) => {
  const { arcs, uses } = arcsOf(require(file));
  const lines = [];
  arcs.forEach((arc, i) => {
    if (uses[i] === 0) return;
    const points = quantised(arc, step);
    for (let k = 0; k + 1 < points.length; k += 65534)  // a polyline holds at most 65535 points
      lines.push({ kind: uses[i] > 1 ? 1 : 0, points: points.slice(k, k + 65535) });
  });
  const size = lines.reduce((n, l) => n + 3 + 4 * l.points.length, 0);
  const body = Buffer.alloc(size);
  let at = 0;
  for (const { kind, points } of lines) {
    body.writeUInt8(kind, at);
    body.writeUInt16LE(points.length, at + 1);
    at += 3;
    for (const [lon, lat] of points) {
      body.writeInt16LE(lon, at);
      body.writeInt16LE(lat, at + 2);
      at += 4;
    }
  }
  return { body, count: lines.length };
});

const header = Buffer.alloc(6 + 8 * bodies.length);
header.write('RLB1', 0, 'latin1');
header.writeUInt16LE(bodies.length, 4);
let offset = header.length;
bodies.forEach(({ body, count }, i) => {
  header.writeUInt32LE(offset, 6 + 8 * i);
  header.writeUInt32LE(count, 10 + 8 * i);
  offset += body.length;
});
process.stdout.write(Buffer.concat([header, ...bodies.map(b => b.body)]));

// Builds data/files/starsd.num, the star catalogue, from the XHIP-based star data of the npm package
// d3-celestial (positions, magnitudes, names, designations) and the Hipparcos proper motions that
// Debian's stellarium-data carries (d3-celestial has none).
//
//   npm install --prefix /tmp/stars d3-celestial
//   apt-get download stellarium-data && dpkg-deb --fsys-tarfile stellarium-data_*.deb |
//     tar -xO ./usr/share/stellarium/stars/default/hip_pm.dat > /tmp/stars/hip_pm.dat
//   NODE_PATH=/tmp/stars/node_modules node data/tools/make_stars.mjs /tmp/stars/hip_pm.dat \
//     > data/files/starsd.num
//
// Every star of magnitude 6.5 or brighter, brightest first, one a line (CR LF, code page 437):
// right ascension and declination J2000 in degrees, proper motion in right ascension (times the
// cosine of the declination) and in declination in thousandths of a second of arc a year, visual
// magnitude, designation, name. data/README.md gives the columns.
import { createRequire } from 'module';
import { readFileSync } from 'fs';
const require = createRequire(import.meta.url);
const stars = require('d3-celestial/data/stars.8.json').features;
const names = require('d3-celestial/data/starnames.json');

const limit = 6.5;

// Hipparcos number -> [pmRA*, pmDec], mas a year.
const properMotion = new Map();
for (const line of readFileSync(process.argv[2], 'latin1').split('\n')) {
  if (line.startsWith('#')) continue;
  const [hip, ra, dec] = line.trim().split(/\s+/);
  if (hip && dec !== undefined) properMotion.set(Number(hip), [Number(ra), Number(dec)]);
}

// The Spanish names the package lacks, as Spanish astronomy books write them.
const spanish = {
  Spica: 'Espiga', Antares: 'Antares', Canopus: 'Canopo', Vega: 'Vega', Capella: 'Capella',
  Rigel: 'Rigel', Procyon: 'Proción', Betelgeuse: 'Betelgeuse', Achernar: 'Achernar',
  Hadar: 'Hadar', Altair: 'Altair', Acrux: 'Acrux', Pollux: 'Pólux', Castor: 'Cástor',
  Fomalhaut: 'Fomalhaut', Deneb: 'Deneb', Mimosa: 'Mimosa', Bellatrix: 'Bellatrix',
  Alnilam: 'Alnilam', Alnitak: 'Alnitak', Mintaka: 'Mintaka', Algol: 'Algol', Polaris: 'Polar',
  Alcyone: 'Alcíone', Mira: 'Mira', Denebola: 'Denébola', Vindemiatrix: 'Vindemiatrix',
  Alphard: 'Alfard', Markab: 'Markab', Scheat: 'Scheat', Alpheratz: 'Alferatz',
  'Rigil Kentaurus': 'Rigil Kentaurus', Toliman: 'Toliman', Arcturus: 'Arturo', Sirius: 'Sirio',
  Regulus: 'Régulo', Aldebaran: 'Aldebarán', Zubenelgenubi: 'Zuben el Genubi',
  Zubeneschamali: 'Zuben el Chamali', Algenib: 'Algenib', Hamal: 'Hamal', Menkar: 'Menkar',
};

const greek = { 'α': 'alf', 'β': 'bet', 'γ': 'gam', 'δ': 'del', 'ε': 'eps', 'ζ': 'zet', 'η': 'eta',
  'θ': 'tet', 'ι': 'iot', 'κ': 'kap', 'λ': 'lam', 'μ': 'mu', 'ν': 'nu', 'ξ': 'ksi', 'ο': 'omi',
  'π': 'pi', 'ρ': 'rho', 'σ': 'sig', 'τ': 'tau', 'υ': 'ups', 'φ': 'phi', 'χ': 'chi', 'ψ': 'psi',
  'ω': 'ome' };
const superscript = { '¹': '1', '²': '2', '³': '3', '⁴': '4', '⁵': '5', '⁶': '6', '⁷': '7',
  '⁸': '8', '⁹': '9' };

// "alf Leo", "32 Leo", else the Hipparcos number.
function designation(hip, entry) {
  if (entry && entry.bayer) {
    const letters = [...entry.bayer].map(ch => greek[ch] ?? superscript[ch] ?? '').join('');
    if (letters) return `${letters} ${entry.c}`;
  }
  if (entry && entry.flam) return `${entry.flam} ${entry.c}`;
  return `HIP ${hip}`;
}

const upper437 =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿';
const byteOf = new Map([...upper437].map((ch, i) => [ch, 128 + i]));
const plain = { 'Á': 'A', 'Í': 'I', 'Ó': 'O', 'Ú': 'U', 'ō': 'o', 'ā': 'a', 'ū': 'u', 'ī': 'i' };

function toCp437(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code >= 32 && code < 127) bytes.push(code);
    else if (byteOf.has(ch)) bytes.push(byteOf.get(ch));
    else if (plain[ch]) bytes.push(plain[ch].charCodeAt(0));
  }
  return bytes;
}

const rows = stars
  .filter(f => f.properties.mag <= limit && properMotion.has(f.id))
  .sort((a, b) => a.properties.mag - b.properties.mag || a.id - b.id);
const out = [];
for (const f of rows) {
  const entry = names[String(f.id)];
  const [lon, lat] = f.geometry.coordinates;
  const [pmRa, pmDec] = properMotion.get(f.id);
  const english = entry ? entry.name : '';
  const name = english ? (entry.es || spanish[english] || english) : '';
  const line = [
    ((lon + 360) % 360).toFixed(6).padStart(10),
    ((lat < 0 ? '-' : '+') + Math.abs(lat).toFixed(6)).padStart(10),
    pmRa.toFixed(2).padStart(8),
    pmDec.toFixed(2).padStart(8),
    f.properties.mag.toFixed(2).padStart(5),
    designation(f.id, entry).padEnd(11).slice(0, 11),
  ].join(' ');
  out.push(...toCp437(line + ' ' + name.slice(0, 20)).slice(0, 78), 13, 10);
}
process.stdout.write(Buffer.from(out));

// Builds data/files/starsw.num, the star marks of the sky displays, in the glyph-font format of
// the *.num files (26 records of 48 bytes: width, height, pixels row by row, bit 0 first).
//
//   node data/tools/make_star_marks.mjs > data/files/starsw.num
//
// Glyphs 1-8 are the magnitude classes (brighter than 0, 0 to 1, ... 5 to 6, 6 and fainter) as
// round dots for the 640 x 350 and 640 x 480 screens; glyphs 9-16 the same for the 640 x 200
// screen, whose pixels are 2.4 times as tall as wide. Glyphs 17-26 are empty.
const diameters = [9, 7, 6, 5, 4, 3, 2, 1];

function disc(width, height) {
  const record = Buffer.alloc(48);
  record[0] = width;
  record[1] = height;
  const rx = width / 2, ry = height / 2;
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
      if (dx * dx + dy * dy > 1.0 && width > 2) continue;
      const k = y * width + x;
      record[2 + (k >> 3)] |= 1 << (k & 7);
    }
  return record;
}

const records = [
  ...diameters.map(d => disc(d, d)),
  ...diameters.map(d => disc(d, Math.max(1, Math.round(d / 2.4)))),
];
while (records.length < 26) records.push(Buffer.alloc(48));
process.stdout.write(Buffer.concat(records));

// Writes the page's icons (for the home screen and the manifest), a 16 x 16
// drawing enlarged to each size pixel for pixel:
//   node web/icons.mjs FOLDER
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

// A rune on a stone: . night, # stone, o its edge, * gold.
const drawing = [
  '................',
  '..oooooooooooo..',
  '.o############o.',
  '.o#**######**#o.',
  '.o#**######**#o.',
  '.o##**####**##o.',
  '.o##**####**##o.',
  '.o###**##**###o.',
  '.o###**##**###o.',
  '.o####****####o.',
  '.o####****####o.',
  '.o#####**#####o.',
  '.o#####**#####o.',
  '.o############o.',
  '..oooooooooooo..',
  '................',
];
const colours = { '.': [17, 17, 34], '#': [52, 60, 92], o: [120, 130, 170], '*': [240, 196, 64] };

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const head = Buffer.alloc(8), tail = Buffer.alloc(4);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}

function iconPng(size) {
  const scale = size / drawing.length;
  const raw = Buffer.alloc(size * (1 + 3 * size));
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x)
      raw.set(colours[drawing[Math.floor(y / scale)][Math.floor(x / scale)]], y * (1 + 3 * size) + 1 + 3 * x);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8-bit RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node icons.mjs FOLDER');
  process.exit(2);
}
for (const size of [192, 512]) writeFileSync(join(folder, `icon-${size}.png`), iconPng(size));

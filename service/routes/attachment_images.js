'use strict';
// Pictures that link previews point to, as a third-party site would serve them:
//
//   GET /images/picture.png?w=&h=   a PNG of w×h pixels (default 1200×900, at most 4000 a side)
//   GET /images/slow.png?ms=        the same picture, only after ms milliseconds (default 60000)
//   GET /images/missing.png         404
//
// No test scope: the fetcher of preview pictures sends no header of ours.

const zlib = require('zlib');
const { reply } = require('../lib/reply');

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) {
      c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) {
    c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// An RGB gradient, so that scaling it is visible.
function png(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) {
    const row = y * (width * 3 + 1);
    for (let x = 0; x < width; ++x) {
      rows[row + 1 + x * 3] = Math.floor((255 * x) / width);
      rows[row + 2 + x * 3] = Math.floor((255 * y) / height);
      rows[row + 3 + x * 3] = 160;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

function side(query, key, fallback) {
  const text = query.get(key);
  const n = text === null ? fallback : Number(text);
  if (!Number.isInteger(n) || n < 1 || n > 4000) {
    throw Object.assign(new Error(`${key} is a whole number from 1 to 4000`), { status: 400 });
  }
  return n;
}

function picture(request) {
  const body = png(side(request.query, 'w', 1200), side(request.query, 'h', 900));
  return { status: 200, headers: { 'content-type': 'image/png' }, body };
}

function register(router) {
  router.get('/images/picture.png', (request) => picture(request));
  router.get('/images/slow.png', (request) => {
    const ms = Number(request.query.get('ms') ?? 60000);
    return new Promise((resolve) => {
      // A client that gives up ends the wait: no timer outlives its request.
      const timer = setTimeout(() => resolve(picture(request)), Math.min(Math.max(ms, 0), 120000));
      request.raw.on('close', () => {
        clearTimeout(timer);
        resolve(reply.drop());
      });
    });
  });
  router.get('/images/missing.png', () => reply.error(404, 'no such picture'));
}

module.exports = { register };

// Reads an 8-bit indexed PNG (as quendix-batch and the page write them): the indices and the palette.
import { inflateSync } from 'node:zlib';

function unfilter(type, row, previous, bytesPerPixel) {
  for (let i = 0; i < row.length; ++i) {
    const left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
    const up = previous ? previous[i] : 0;
    const upLeft = previous && i >= bytesPerPixel ? previous[i - bytesPerPixel] : 0;
    let add = 0;
    if (type === 1) add = left;
    else if (type === 2) add = up;
    else if (type === 3) add = (left + up) >> 1;
    else if (type === 4) {
      const p = left + up - upLeft;
      const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
      add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
    } else if (type !== 0) throw new Error('unknown PNG filter ' + type);
    row[i] = (row[i] + add) & 0xFF;
  }
}

// { width, height, indices: Uint8Array, palette: Uint8Array (r, g, b per entry) }
export function readIndexedPng(bytes) {
  const view = Buffer.from(bytes);
  if (view.readUInt32BE(0) !== 0x89504E47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, palette = null;
  const data = [];
  while (at < view.length) {
    const length = view.readUInt32BE(at);
    const type = view.toString('latin1', at + 4, at + 8);
    const body = view.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 3 || body[12] !== 0) throw new Error('not an 8-bit indexed PNG without interlace');
    } else if (type === 'PLTE') palette = new Uint8Array(body);
    else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const indices = new Uint8Array(width * height);
  let previous = null;
  for (let y = 0; y < height; ++y) {
    const row = new Uint8Array(raw.subarray(y * (width + 1) + 1, (y + 1) * (width + 1)));
    unfilter(raw[y * (width + 1)], row, previous, 1);
    indices.set(row, y * width);
    previous = row;
  }
  return { width, height, indices, palette };
}

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What both sides of the web host share (web_page.js for the game in the
// page, web_worker.js for the game in a worker): the screenshot's PNG file
// and the rectangle of a picture that changed.

var VeltoruneCommon = {
  $VRC: {
    // An indexed PNG: 8-bit palette pixels, the palette, the pixel shape
    // (pHYs, unit unknown). The pixels go uncompressed (stored deflate
    // blocks): the browser has no synchronous deflate, and a screenshot is
    // 64 kB this way.
    indexedPng: function(pixels, width, height, palette, unitX, unitY) {
      var crcTable = VRC.crcTable || (VRC.crcTable = (function() {
        var table = new Uint32Array(256);
        for (var n = 0; n < 256; ++n) {
          var c = n;
          for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
          table[n] = c >>> 0;
        }
        return table;
      })());
      var raw = new Uint8Array((width + 1) * height);  // each row after its filter byte 0
      for (var y = 0; y < height; ++y) raw.set(pixels.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
      var blocks = Math.max(1, Math.ceil(raw.length / 65535));
      var zlib = new Uint8Array(2 + raw.length + 5 * blocks + 4);
      zlib[0] = 0x78;
      zlib[1] = 0x01;
      var at = 2;
      for (var b = 0; b < blocks; ++b) {
        var part = raw.subarray(b * 65535, Math.min(raw.length, (b + 1) * 65535));
        zlib[at] = b === blocks - 1 ? 1 : 0;
        zlib[at + 1] = part.length & 255;
        zlib[at + 2] = part.length >> 8;
        zlib[at + 3] = ~part.length & 255;
        zlib[at + 4] = (~part.length >> 8) & 255;
        zlib.set(part, at + 5);
        at += 5 + part.length;
      }
      var s1 = 1, s2 = 0;
      for (var i = 0; i < raw.length; ++i) {
        s1 = (s1 + raw[i]) % 65521;
        s2 = (s2 + s1) % 65521;
      }
      new DataView(zlib.buffer).setUint32(at, ((s2 << 16) | s1) >>> 0);

      var chunks = [];
      var chunk = function(type, data) {
        var bytes = new Uint8Array(12 + data.length), view = new DataView(bytes.buffer);
        view.setUint32(0, data.length);
        for (var t = 0; t < 4; ++t) bytes[4 + t] = type.charCodeAt(t);
        bytes.set(data, 8);
        var crc = 0xFFFFFFFF;
        for (var j = 4; j < 8 + data.length; ++j) crc = crcTable[(crc ^ bytes[j]) & 255] ^ (crc >>> 8);
        view.setUint32(8 + data.length, (crc ^ 0xFFFFFFFF) >>> 0);
        chunks.push(bytes);
      };
      var header = new Uint8Array(13), headerView = new DataView(header.buffer);
      headerView.setUint32(0, width);
      headerView.setUint32(4, height);
      header.set([8, 3, 0, 0, 0], 8);  // 8 bits, palette, deflate, no filter method beyond 0, no interlace
      chunk('IHDR', header);
      chunk('PLTE', palette);
      var shape = new Uint8Array(9), shapeView = new DataView(shape.buffer);
      shapeView.setUint32(0, unitX);
      shapeView.setUint32(4, unitY);
      chunk('pHYs', shape);
      chunk('IDAT', zlib);
      chunk('IEND', new Uint8Array(0));
      var total = 8 + chunks.reduce(function(sum, c) { return sum + c.length; }, 0);
      var png = new Uint8Array(total);
      png.set([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A], 0);
      var offset = 8;
      chunks.forEach(function(c) { png.set(c, offset); offset += c.length; });
      return png;
    },
    // What the screenshot key and the script's captures hand to the page,
    // from the game's memory.
    screenshotPng: function(pixels, width, height, palette, colours, unitX, unitY) {
      return VRC.indexedPng(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                            HEAPU8.subarray(palette, palette + colours * 3), unitX, unitY);
    },
    imageCapture: function(name, pixels, width, height, palette, colours) {
      return {
        kind: 'shot', name: UTF8ToString(name), width: width, height: height,
        pixels: HEAPU8.slice(pixels, pixels + width * height),
        palette: HEAPU8.slice(palette, palette + colours * 3),
      };
    },
    textCapture: function(kind, name, text) {
      return {kind: UTF8ToString(kind), name: UTF8ToString(name), text: UTF8ToString(text)};
    },

    // The last picture shown, and the rectangle of a new one that differs
    // from it: only that goes into the canvas, so that a colour that pulses
    // in a corner costs the browser that corner.
    Changes: function() {
      this.last = null;
      // [left, top, right, bottom] of `now` that differs, looking only at
      // rows firstRow..endRow (the rest are the last picture's); the whole
      // picture when it is fresh (a new size); null if nothing differs.
      this.take = function(now, width, height, firstRow, endRow, fresh) {
        var last = this.last;
        if (fresh || !last || last.length !== width * height) {
          this.last = new Uint32Array(now);
          return [0, 0, width, height];
        }
        var top = firstRow, bottom = endRow;
        var rowDiffers = function(row) {
          for (var i = row * width, end = i + width; i < end; ++i) if (now[i] !== last[i]) return true;
          return false;
        };
        while (top < bottom && !rowDiffers(top)) ++top;
        if (top === bottom) return null;
        while (!rowDiffers(bottom - 1)) --bottom;
        var left = width, right = 0;
        for (var row = top; row < bottom; ++row) {
          var at = row * width;
          for (var l = 0; l < left; ++l) if (now[at + l] !== last[at + l]) { left = l; break; }
          for (var r = width; r > right; --r) if (now[at + r - 1] !== last[at + r - 1]) { right = r; break; }
        }
        last.set(now.subarray(top * width, bottom * width), top * width);
        return [left, top, right, bottom];
      };
    },
  },
};

mergeInto(LibraryManager.library, VeltoruneCommon);

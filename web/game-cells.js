// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The memory that the page and the game in its worker share, as the page
// writes it (game-link.js) and the game reads it (game-worker.js and the
// web host's web_worker.js), and the display that shows the game's
// pictures (game-display.js). The game's thread blocks in Atomics.wait
// instead of returning to the browser, so it hears of the page only here:
// the page writes, then adds one to the wake cell and wakes the game.
//
// cells (an Int32Array):
//   WAKE            counts the page's news; a nap waits for it to change
//   SLEEP           never changes: a sleep waits on it for its time
//   STAGE_*         the picture's box in device pixels, and whether it
//                   changed or lost its picture since the game looked
//   HIDDEN          the page's tab is hidden
//   COLOUR_FILTER   the colour filter the player chose, by its number
//   PADS_SEEN       a gamepad has shown itself; PADS: four pads of four
//                   cells (connected, button bits, left stick x and y)
//   PICTURE_*       the picture the game shows, as it last changed: its
//                   size, its place on the stage in device pixels, the
//                   rectangle that changed since the display last took it
//                   (left, top, right, bottom), a count of changes, a lock
//                   held while either side copies, and whether the display
//                   has stopped looking (then the game sends it 'picture')
//   SHOWN_*         counts of what the display has shown (game-display.js),
//                   for the test hook: pictures, their pixels, and the sums
//                   of their rectangles' left, top, width and height
//   RING_*          key events, written at RING_WRITE and read at
//                   RING_READ (both count up), RECORDS of RECORD_INTS
//                   cells each: kind flags, key and code lengths, then the
//                   key's and the code's UTF-8 bytes
// picture (bytes): the picture's R, G, B, A pixels, row after row.
// mail (bytes): one file on its way to the game, a piece at a time:
//   state (1 when a piece waits), the piece's length, whether it is the
//   last, the name's length, the name, the piece.
'use strict';

var VeltoruneCells = (function () {
  var layout = {
    WAKE: 0, SLEEP: 1, STAGE_WIDTH: 2, STAGE_HEIGHT: 3, STAGE_CHANGED: 4, HIDDEN: 5, PADS_SEEN: 6, COLOUR_FILTER: 7,
    PADS: 8, PAD_CELLS: 4, PAD_COUNT: 4,
    RING_WRITE: 24, RING_READ: 25,
    PICTURE_LOCK: 26, PICTURE_COUNT: 27, PICTURE_UNWATCHED: 28, PICTURE_WIDTH: 29, PICTURE_HEIGHT: 30,
    PICTURE_PLACE: 31, PICTURE_CHANGED: 35,
    SHOWN_COUNT: 40, SHOWN_AREA: 41, SHOWN_RECTS: 42,
    RING: 48, RECORD_INTS: 20, RECORDS: 64, NAME_BYTES: 32,
    // The largest picture: the text screen's 640 x 400.
    PICTURE_PIXELS: 640 * 400,
    MAIL_STATE: 0, MAIL_LENGTH: 1, MAIL_LAST: 2, MAIL_NAME_LENGTH: 3, MAIL_NAME: 16, MAIL_NAME_BYTES: 64,
    MAIL_DATA: 80, MAIL_PIECE: 256 * 1024,
    // A key event's flags, as the web host reads them (web_page.cpp).
    UP: 1, SHIFT: 2, CTRL: 4, ALT: 8, META: 16, REPEAT: 32,
  };
  layout.CELLS = layout.RING + layout.RECORDS * layout.RECORD_INTS;
  layout.PICTURE_BYTES = layout.PICTURE_PIXELS * 4;
  layout.MAIL_BYTES = layout.MAIL_DATA + layout.MAIL_PIECE;

  var encoder = new TextEncoder(), decoder = new TextDecoder();
  // TextDecoder takes no view of shared memory: the bytes are copied first.
  function text(bytes, at, length) {
    var copy = new Uint8Array(length);
    copy.set(bytes.subarray(at, at + length));
    return decoder.decode(copy);
  }

  // The page's side: wakes the game after a change it should see.
  layout.wake = function (cells) {
    Atomics.add(cells, layout.WAKE, 1);
    Atomics.notify(cells, layout.WAKE);
  };

  // One view of each shared buffer, made once: the game and the page look at
  // them at every poll and every refresh.
  var views = new WeakMap();
  function viewOf(buffer, Type, length) {
    var view = views.get(buffer);
    if (!view) views.set(buffer, view = new Type(buffer, 0, length));
    return view;
  }
  function headOf(mail) { return viewOf(mail, Int32Array, 4); }

  // Either side holds the picture's lock only while it copies a rectangle.
  function lockPicture(cells) { return Atomics.compareExchange(cells, layout.PICTURE_LOCK, 0, 1) === 0; }
  function unlockPicture(cells) { Atomics.store(cells, layout.PICTURE_LOCK, 0); }

  // The game's side: the rectangle [left, top, right, bottom] of a picture
  // of width x height pixels (R, G, B, A bytes in `pixels`, a view of the
  // game's memory) into the shared picture, with its place; true if the
  // display has stopped looking and should be told.
  layout.putPicture = function (cells, picture, pixels, width, height, rect, place) {
    while (!lockPicture(cells)) {}
    var c = layout.PICTURE_CHANGED;
    var fresh = cells[layout.PICTURE_WIDTH] !== width || cells[layout.PICTURE_HEIGHT] !== height;
    cells[layout.PICTURE_WIDTH] = width;
    cells[layout.PICTURE_HEIGHT] = height;
    for (var i = 0; i < 4; ++i) cells[layout.PICTURE_PLACE + i] = place[i];
    if (fresh) rect = [0, 0, width, height];
    if (rect) {
      var bytes = viewOf(picture, Uint8Array);
      for (var row = rect[1]; row < rect[3]; ++row) {
        var from = (row * width + rect[0]) * 4, to = (row * width + rect[2]) * 4;
        bytes.set(pixels.subarray(from, to), from);
      }
      var empty = cells[c] >= cells[c + 2] || fresh;
      cells[c] = empty ? rect[0] : Math.min(cells[c], rect[0]);
      cells[c + 1] = empty ? rect[1] : Math.min(cells[c + 1], rect[1]);
      cells[c + 2] = empty ? rect[2] : Math.max(cells[c + 2], rect[2]);
      cells[c + 3] = empty ? rect[3] : Math.max(cells[c + 3], rect[3]);
    }
    unlockPicture(cells);
    Atomics.add(cells, layout.PICTURE_COUNT, 1);
    return Atomics.exchange(cells, layout.PICTURE_UNWATCHED, 0) === 1;
  };

  // The display's side: the picture's size, place and changed rectangle, its
  // pixels copied into `into` (at least the rectangle's size) as rows of
  // the rectangle's width; null if the game holds the lock just now.
  layout.takePicture = function (cells, picture, into) {
    if (!lockPicture(cells)) return null;
    var c = layout.PICTURE_CHANGED, width = cells[layout.PICTURE_WIDTH];
    var taken = {
      width: width, height: cells[layout.PICTURE_HEIGHT],
      place: Array.from(cells.subarray(layout.PICTURE_PLACE, layout.PICTURE_PLACE + 4)),
      rect: null,
    };
    if (cells[c] < cells[c + 2] && cells[c + 1] < cells[c + 3]) {
      var left = cells[c], top = cells[c + 1], across = cells[c + 2] - left, down = cells[c + 3] - top;
      var bytes = viewOf(picture, Uint8Array);
      for (var row = 0; row < down; ++row) {
        var from = ((top + row) * width + left) * 4;
        into.set(bytes.subarray(from, from + across * 4), row * across * 4);
      }
      taken.rect = [left, top, across, down];
      cells[c] = cells[c + 1] = cells[c + 2] = cells[c + 3] = 0;
    }
    unlockPicture(cells);
    return taken;
  };

  // The display's side: one more picture shown, whose changed rectangle
  // was rect [left, top, width, height].
  layout.countShown = function (cells, rect) {
    Atomics.add(cells, layout.SHOWN_COUNT, 1);
    Atomics.add(cells, layout.SHOWN_AREA, rect[2] * rect[3]);
    for (var i = 0; i < 4; ++i) Atomics.add(cells, layout.SHOWN_RECTS + i, rect[i]);
  };

  // The counts so far, as {count, area, left, top, width, height} (the last
  // four are sums).
  layout.shown = function (cells) {
    var at = layout.SHOWN_RECTS;
    return {count: Atomics.load(cells, layout.SHOWN_COUNT), area: Atomics.load(cells, layout.SHOWN_AREA),
            left: cells[at], top: cells[at + 1], width: cells[at + 2], height: cells[at + 3]};
  };

  // A key event into the ring; false if it does not fit (a full ring, or a
  // name longer than any key the game knows).
  layout.putKey = function (cells, flags, key, code) {
    var keyBytes = encoder.encode(key), codeBytes = encoder.encode(code);
    var write = Atomics.load(cells, layout.RING_WRITE);
    if (keyBytes.length >= layout.NAME_BYTES || codeBytes.length >= layout.NAME_BYTES ||
        write - Atomics.load(cells, layout.RING_READ) >= layout.RECORDS) return false;
    var at = layout.RING + (write % layout.RECORDS) * layout.RECORD_INTS;
    cells[at] = flags;
    cells[at + 1] = keyBytes.length;
    cells[at + 2] = codeBytes.length;
    var bytes = new Uint8Array(cells.buffer, (at + 4) * 4, 2 * layout.NAME_BYTES);
    bytes.fill(0);
    bytes.set(keyBytes, 0);
    bytes.set(codeBytes, layout.NAME_BYTES);
    Atomics.store(cells, layout.RING_WRITE, write + 1);
    return true;
  };

  // The game's side: the oldest key event, or null.
  layout.takeKey = function (cells) {
    var read = Atomics.load(cells, layout.RING_READ);
    if (read === Atomics.load(cells, layout.RING_WRITE)) return null;
    var at = layout.RING + (read % layout.RECORDS) * layout.RECORD_INTS;
    var bytes = new Uint8Array(cells.buffer, (at + 4) * 4, 2 * layout.NAME_BYTES);
    var event = {flags: cells[at], key: text(bytes, 0, cells[at + 1]), code: text(bytes, layout.NAME_BYTES, cells[at + 2])};
    Atomics.store(cells, layout.RING_READ, read + 1);
    return event;
  };

  // The page's side of the mail: puts the next piece once the game has
  // taken the last one; false while it has not.
  layout.putMailPiece = function (mail, name, data, last) {
    var head = headOf(mail);
    if (Atomics.load(head, layout.MAIL_STATE) !== 0) return false;
    var nameBytes = encoder.encode(name).subarray(0, layout.MAIL_NAME_BYTES);
    new Uint8Array(mail, layout.MAIL_NAME, nameBytes.length).set(nameBytes);
    new Uint8Array(mail, layout.MAIL_DATA, data.length).set(data);
    head[layout.MAIL_LENGTH] = data.length;
    head[layout.MAIL_LAST] = last ? 1 : 0;
    head[layout.MAIL_NAME_LENGTH] = nameBytes.length;
    Atomics.store(head, layout.MAIL_STATE, 1);
    return true;
  };

  // Whether the game has taken the last piece put.
  layout.mailTaken = function (mail) { return Atomics.load(headOf(mail), layout.MAIL_STATE) === 0; };

  // The game's side: the waiting piece as {name, data, last}, or null; the
  // page may put the next one once this returns.
  layout.takeMailPiece = function (mail) {
    var head = headOf(mail);
    if (Atomics.load(head, layout.MAIL_STATE) !== 1) return null;
    var piece = {
      name: text(new Uint8Array(mail), layout.MAIL_NAME, head[layout.MAIL_NAME_LENGTH]),
      data: new Uint8Array(mail, layout.MAIL_DATA, head[layout.MAIL_LENGTH]).slice(),
      last: head[layout.MAIL_LAST] === 1,
    };
    Atomics.store(head, layout.MAIL_STATE, 0);
    return piece;
  };

  return layout;
})();

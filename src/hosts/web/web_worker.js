// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The page's side of the web host (web_page.h) where the game runs in a
// worker (web/game-worker.js), built without ASYNCIFY: every wait blocks
// the worker's thread in Atomics.wait, which keeps to tens of microseconds,
// and ends early where a nap should (the page wakes it: web/game-cells.js).
// What the game shows, rings or captures goes to the page as messages;
// what the page hears (keys, its size, its tab, the gamepads) comes in
// through the shared cells.
// Linked into veltorune-worker.js with --js-library (with
// web_page_common.js); web/game-worker.js sets up Module before it runs.

var VeltoruneWorker = {
  $VRW: {
    cells: null,
    seenWake: 0,         // the wake cell when the game last looked at the page's news
    changes: null,       // against the picture last sent (VRC.Changes)
    width: 0,
    height: 0,
    place: '',
    shared: function() { return VRW.cells || (VRW.cells = Module['cells']); },
    send: function(message, transfer) { postMessage(message, transfer || []); },
  },

  veltorune_sleep: function(millis) {
    Atomics.wait(VRW.shared(), VeltoruneCells.SLEEP, 0, millis);
  },

  // Nothing else runs on this thread to yield to.
  veltorune_yield: function() {},

  // Until the time, or until the page has news (a key, a click, a resize).
  veltorune_nap: function(millis) {
    Atomics.wait(VRW.shared(), VeltoruneCells.WAKE, VRW.seenWake, millis);
  },

  veltorune_precise_clock: function() { return 1; },

  veltorune_waits_block: function() { return 1; },

  veltorune_sleep_precisely: function(until) {
    for (var left; (left = until - performance.now()) > 0;) Atomics.wait(VRW.shared(), VeltoruneCells.SLEEP, 0, left);
  },

  veltorune_stage_width: function() { return Math.max(1, Atomics.load(VRW.shared(), VeltoruneCells.STAGE_WIDTH)); },

  veltorune_stage_height: function() { return Math.max(1, Atomics.load(VRW.shared(), VeltoruneCells.STAGE_HEIGHT)); },

  veltorune_take_stage_change: function() {
    return Atomics.exchange(VRW.shared(), VeltoruneCells.STAGE_CHANGED, 0) ? 1 : 0;
  },

  // The rectangle that changed goes into the shared picture, with the
  // picture's size and its place on the stage in device pixels, where the
  // display takes it at its next refresh (web/game-display.js); the display
  // is told with a message only when it has stopped looking.
  veltorune_show: function(pixels, width, height, firstRow, endRow, x, y, w, h) {
    if (width * height > VeltoruneCells.PICTURE_PIXELS) throw new Error('a picture larger than the page takes');
    var fresh = VRW.width !== width || VRW.height !== height;
    VRW.width = width;
    VRW.height = height;
    var now = new Uint32Array(HEAPU8.buffer, pixels, width * height);
    var rect = (VRW.changes || (VRW.changes = new VRC.Changes())).take(now, width, height, firstRow, endRow, fresh);
    var place = [x, y, w, h];
    if (!rect && String(place) === VRW.place) return;
    VRW.place = String(place);
    var bytes = HEAPU8.subarray(pixels, pixels + width * height * 4);
    if (VeltoruneCells.putPicture(VRW.shared(), Module['picture'], bytes, width, height, rect, place))
      Module['display'].postMessage('picture');
  },

  veltorune_bell: function(flash) { VRW.send({type: 'bell', flash: flash !== 0}); },

  veltorune_toggle_fullscreen: function() { VRW.send({type: 'fullscreen'}); },

  veltorune_speak: function(kind, text, aloud) {
    VRW.send({type: 'speak', kind: UTF8ToString(kind), text: UTF8ToString(text), aloud: aloud !== 0});
  },

  veltorune_colour_filter: function() { return Atomics.load(VRW.shared(), VeltoruneCells.COLOUR_FILTER); },

  veltorune_gamepads: function(out, pads) {
    var cells = VRW.shared();
    for (var i = 0; i < pads * VeltoruneCells.PAD_CELLS; ++i) HEAP32[(out >> 2) + i] = Atomics.load(cells, VeltoruneCells.PADS + i);
  },

  veltorune_pads_seen: function() { return Atomics.load(VRW.shared(), VeltoruneCells.PADS_SEEN); },

  veltorune_screenshot: function(name, pixels, width, height, palette, colours, unitX, unitY) {
    var png = VRC.screenshotPng(pixels, width, height, palette, colours, unitX, unitY);
    VRW.send({type: 'screenshot', png: png, name: UTF8ToString(name)}, [png.buffer]);
  },

  veltorune_offer_file: function(name, bytes, size) {
    var copy = HEAPU8.slice(bytes, bytes + size);
    VRW.send({type: 'offer', bytes: copy, name: UTF8ToString(name)}, [copy.buffer]);
  },

  veltorune_capture_image: function(name, pixels, width, height, palette, colours) {
    VRW.send({type: 'capture', capture: VRC.imageCapture(name, pixels, width, height, palette, colours)});
  },

  veltorune_capture_text: function(kind, name, text) {
    VRW.send({type: 'capture', capture: VRC.textCapture(kind, name, text)});
  },

  veltorune_tab_hidden: function() { return Atomics.load(VRW.shared(), VeltoruneCells.HIDDEN); },

  veltorune_status: function(text) { VRW.send({type: 'status', text: UTF8ToString(text)}); },

  // The storage folder's new and changed files go to the page, which keeps
  // them in the browser's storage (game-worker.js).
  veltorune_store_files: function() { Module['storeFiles'](); },

  // Whether the page handed in a save state since the last look (taken in
  // with the mail, game-worker.js).
  veltorune_take_handed_state: function() { return Module['takeHandedState']() ? 1 : 0; },

  veltorune_program_ended: function(exitCode) {
    Module['storeFiles']();
    VRW.send({type: 'ended', code: exitCode});
  },

  // The page keeps the game's keys from the browser itself, by the rule
  // the game tells it (dom_key_down.h): the combinations of Shift, Ctrl and
  // Alt with which it takes each keypad code, each key name and the
  // characters. The page queues every key event in the shared ring.
  veltorune_keys_from_page: function(keypadCodes, keyNames, characters) {
    var combos = function(text) {
      return UTF8ToString(text).split(' ').map(function(entry) {
        var colon = entry.lastIndexOf(':');
        return [entry.slice(0, colon), Number(entry.slice(colon + 1))];
      });
    };
    VRW.send({type: 'keys', codes: combos(keypadCodes), names: combos(keyNames), characters: characters});
    return 1;
  },

  // The page's oldest key event into key, code (UTF-8, NUL-ended) and the
  // flags (game-cells.js); 0 when there is none. A file the page sends
  // (a save state to load) is taken in first, before the key that loads it.
  veltorune_next_page_key: function(key, code, capacity, flags) {
    var cells = VRW.shared();
    VRW.seenWake = Atomics.load(cells, VeltoruneCells.WAKE);
    Module['takeMail']();
    var event = VeltoruneCells.takeKey(cells);
    if (!event) return 0;
    stringToUTF8(event.key, key, capacity);
    stringToUTF8(event.code, code, capacity);
    HEAP32[flags >> 2] = event.flags;
    return 1;
  },
};

VeltoruneWorker.$VRW__deps = ['$VRC'];
autoAddDeps(VeltoruneWorker, '$VRW');
mergeInto(LibraryManager.library, VeltoruneWorker);

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The page's side of the web host (web_page.h) where the game runs in the
// page itself: sleeping and yielding to the browser, drawing into the
// canvas, the bell, fullscreen, the screenshot hook and the test hook.
// Linked into veltorune.js with --js-library (with web_page_common.js); the
// page itself (web/page.js) sets up Module before veltorune.js runs. The
// game in a worker has web_worker.js instead.

var VeltorunePage = {
  $VR: {
    stageChanged: true,
    changes: null,       // against the picture last put into the canvas (VRC.Changes)
    channel: null,
    wake: null,
    nap: null,           // the timer and wake-up of a nap that input may end early

    // Where the page is cross-origin isolated, a small worker times the
    // game's waits: it blocks in Atomics.wait, which keeps to tens of
    // microseconds where a timer is a millisecond or more late, and wakes
    // the game with a message. Its deadlines are on the shared clock
    // (timeOrigin + now), as the worker's now() counts from its own start.
    // Ready once the worker has made its shared memory; until then (and
    // without isolation) waits end in zero-delay yields instead.
    clock: null,
    clockWake: null,
    startClock: function() {
      if (VR.clockStarted) return;
      VR.clockStarted = true;
      if (!self.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined' || typeof Worker === 'undefined' ||
          Module['preciseClock'] === false) return;
      var code = 'var cell = new Int32Array(new SharedArrayBuffer(4));\n' +
        'onmessage = function(e) {\n' +
        '  for (var left; (left = e.data - performance.timeOrigin - performance.now()) > 0;) Atomics.wait(cell, 0, 0, left);\n' +
        '  postMessage(1);\n' +
        '};\n' +
        'postMessage(0);\n';
      try {
        var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
        var worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.onmessage = function(e) {
          if (e.data === 0) {
            VR.clock = worker;
            return;
          }
          var wake = VR.clockWake;
          VR.clockWake = null;
          if (wake) wake();
        };
      } catch (e) {}
    },

    // A zero-delay turn of the event loop: a message to ourselves, which no
    // browser clamps the way it clamps nested zero-delay timers to 4 ms.
    yieldTo: function(wakeUp) {
      if (!VR.channel) {
        VR.channel = new MessageChannel();
        VR.channel.port1.onmessage = function() {
          var wake = VR.wake;
          VR.wake = null;
          if (wake) wake();
        };
      }
      VR.wake = wakeUp;
      VR.channel.port2.postMessage(0);
    },

    canvasOf: function(canvas, width, height) {
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      return canvas;
    },

    // The stage (the canvas's box on the page) in device pixels, so that
    // whole-number scales are whole numbers of real pixels.
    stageSize: function() {
      var stage = Module['canvas'].parentElement;
      var ratio = window.devicePixelRatio || 1;
      return [Math.max(1, Math.round(stage.clientWidth * ratio)), Math.max(1, Math.round(stage.clientHeight * ratio))];
    },

    watchStage: function() {
      if (VR.watching) return;
      VR.watching = true;
      var changed = function() { VR.stageChanged = true; };
      if (typeof ResizeObserver !== 'undefined') new ResizeObserver(changed).observe(Module['canvas'].parentElement);
      window.addEventListener('resize', changed);
      // Input ends a nap, once its handlers (the game's key queue) have run.
      var onInput = function() {
        if (VR.nap) {
          var nap = VR.nap;
          VR.nap = null;
          clearTimeout(nap.timer);
          VR.yieldTo(nap.wakeUp);
        }
      };
      document.addEventListener('keydown', onInput, true);
      document.addEventListener('pointerdown', onInput, true);
    },
  },

  veltorune_sleep: function(millis) {
    Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, millis); });
  },

  veltorune_pads_seen: function() {
    return Module['padsSeen']() ? 1 : 0;
  },

  // The canvas's key events come to the game through emscripten's own
  // listeners (web_page.cpp).
  veltorune_keys_from_page: function() { return 0; },
  veltorune_next_page_key: function() { return 0; },

  veltorune_waits_block: function() { return 0; },

  veltorune_precise_clock: function() {
    VR.startClock();
    return VR.clock ? 1 : 0;
  },

  // Until the page's clock (performance.now()) reads at least `until`.
  veltorune_sleep_precisely: function(until) {
    Asyncify.handleSleep(function(wakeUp) {
      VR.clockWake = wakeUp;
      VR.clock.postMessage(performance.timeOrigin + until);
    });
  },

  veltorune_nap: function(millis) {
    Asyncify.handleSleep(function(wakeUp) {
      VR.nap = {wakeUp: wakeUp, timer: setTimeout(function() { VR.nap = null; wakeUp(); }, millis)};
    });
  },

  veltorune_yield: function() {
    Asyncify.handleSleep(function(wakeUp) { VR.yieldTo(wakeUp); });
  },

  veltorune_stage_width: function() {
    VR.watchStage();
    return VR.stageSize()[0];
  },

  veltorune_stage_height: function() {
    return VR.stageSize()[1];
  },

  veltorune_take_stage_change: function() {
    var changed = VR.stageChanged;
    VR.stageChanged = false;
    return changed ? 1 : 0;
  },

  // The canvas holds the picture at its own size, which the page places
  // (page.js). Only the rows and columns that changed since the last
  // picture are put. Rows outside firstRow..endRow are the last picture's.
  veltorune_show: function(pixels, width, height, firstRow, endRow, x, y, w, h) {
    var canvas = Module['canvas'];
    Module['place']([x, y, w, h], width, height);
    var fresh = canvas.width !== width || canvas.height !== height;
    VR.canvasOf(canvas, width, height);
    var now = new Uint32Array(HEAPU8.buffer, pixels, width * height);
    var rect = (VR.changes || (VR.changes = new VRC.Changes())).take(now, width, height, firstRow, endRow, fresh);
    if (!rect) return;
    var left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    canvas.getContext('2d').putImageData(image, 0, 0, left, top, right - left, bottom - top);
    if (Module['onPresent']) Module['onPresent'](width, height, [left, top, right - left, bottom - top]);
  },

  // The page rings it (page.js), once the player has touched the page.
  veltorune_bell: function(flash) {
    if (Module['onBell']) Module['onBell'](flash !== 0);
  },

  veltorune_toggle_fullscreen: function() {
    if (Module['toggleFullscreen']) Module['toggleFullscreen']();
  },

  // The screen's words, for the page's live region and speech (page.js).
  veltorune_speak: function(kind, text, aloud) {
    if (Module['onSpeak']) Module['onSpeak'](UTF8ToString(kind), UTF8ToString(text), aloud !== 0);
  },

  // The colour filter the player chose on the page (page.js).
  veltorune_colour_filter: function() { return Module['colourFilter'] ? Module['colourFilter']() : 0; },

  // The first pads as the page reads them (page.js): connected, the
  // pressed buttons as bits, the left stick's axes.
  veltorune_gamepads: function(out, pads) {
    Module['readGamepads'](HEAP32, out >> 2, pads);
  },

  // The screenshot key's picture, as the PNG file the window would save:
  // indexed pixels, the palette's R, G, B bytes and the pixel shape (pixels
  // a unit across and down); the page offers it as a file named `name`.
  veltorune_screenshot: function(name, pixels, width, height, palette, colours, unitX, unitY) {
    if (!Module['onScreenshot']) return;
    Module['onScreenshot'](VRC.screenshotPng(pixels, width, height, palette, colours, unitX, unitY), UTF8ToString(name));
  },

  veltorune_offer_file: function(name, bytes, size) {
    if (!Module['onOfferFile']) return;
    Module['onOfferFile'](HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
  },

  veltorune_capture_image: function(name, pixels, width, height, palette, colours) {
    if (!Module['onCapture']) return;
    Module['onCapture'](VRC.imageCapture(name, pixels, width, height, palette, colours));
  },

  veltorune_capture_text: function(kind, name, text) {
    if (!Module['onCapture']) return;
    Module['onCapture'](VRC.textCapture(kind, name, text));
  },

  veltorune_tab_hidden: function() { return document.hidden ? 1 : 0; },

  veltorune_status: function(text) {
    if (Module['onStatus']) Module['onStatus'](UTF8ToString(text));
  },

  // Whether the page handed in a save state since the last look (page.js).
  veltorune_take_handed_state: function() {
    var handed = Module['stateHanded'];
    Module['stateHanded'] = false;
    return handed ? 1 : 0;
  },

  // A save state went to /persist/states: into IndexedDB with it.
  veltorune_store_files: function() {
    try {
      FS.syncfs(false, function(error) {
        if (error) console.warn('veltorune: the save state could not be stored:', error);
      });
    } catch (e) {
      console.warn('veltorune: the save state could not be stored:', e);
    }
  },

  // The settings file went to /persist; IndexedDB gets it before the page
  // hears that the game has ended.
  veltorune_program_ended: function(exitCode) {
    var done = function() { if (Module['onProgramEnd']) Module['onProgramEnd'](exitCode); };
    try {
      FS.syncfs(false, function(error) {
        if (error) console.warn('veltorune: the settings could not be stored:', error);
        done();
      });
    } catch (e) {
      console.warn('veltorune: the settings could not be stored:', e);
      done();
    }
  },
};

VeltorunePage.$VR__deps = ['$VRC'];
autoAddDeps(VeltorunePage, '$VR');
mergeInto(LibraryManager.library, VeltorunePage);

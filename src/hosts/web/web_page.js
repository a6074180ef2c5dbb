// The page's side of the web host (web_page.h): sleeping and yielding to the
// browser, drawing into the canvas, the bell, fullscreen, the screenshot
// hook and the test hook.
// Linked into veltorune.js with --js-library; the page itself (web/page.js)
// sets up Module before veltorune.js runs.

var VeltorunePage = {
  $VR: {
    // An indexed PNG: 8-bit palette pixels, the palette, the pixel shape
    // (pHYs, unit unknown). The pixels go uncompressed (stored deflate
    // blocks): the browser has no synchronous deflate, and a screenshot is
    // 64 kB this way.
    indexedPng: function(pixels, width, height, palette, unitX, unitY) {
      var crcTable = VR.crcTable || (VR.crcTable = (function() {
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
    stageChanged: true,
    last: null,          // the picture last put into the canvas
    channel: null,
    wake: null,
    nap: null,           // the timer and wake-up of a nap that input may end early
    padsSeen: false,     // a gamepad has announced itself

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
      // The browser shows no pad before one is used, and looking for pads
      // costs the browser processor time, so the game looks only then.
      window.addEventListener('gamepadconnected', function() { VR.padsSeen = true; });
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
    return VR.padsSeen ? 1 : 0;
  },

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

  // The canvas holds the picture at its own size; the page's layout shows
  // it in its rectangle, which the browser's compositor scales off the main
  // thread: nearest-neighbour from twice the size up (sharp, no row more
  // than a device pixel taller than the next), smoothly below. Only the
  // rows and columns that changed since the last picture are put, so that
  // a colour that pulses in a corner costs the browser that corner. Rows
  // outside firstRow..endRow are the last picture's.
  veltorune_show: function(pixels, width, height, firstRow, endRow, x, y, w, h) {
    var canvas = Module['canvas'];
    var ratio = window.devicePixelRatio || 1;
    var place = [x / ratio + 'px', y / ratio + 'px', w / ratio + 'px', h / ratio + 'px'];
    var style = canvas.style;
    if (style.left !== place[0] || style.top !== place[1] || style.width !== place[2] || style.height !== place[3]) {
      style.left = place[0];
      style.top = place[1];
      style.width = place[2];
      style.height = place[3];
    }
    var rendering = w >= 2 * width && h >= 2 * height ? 'pixelated' : 'auto';
    if (style.imageRendering !== rendering) style.imageRendering = rendering;
    var fresh = canvas.width !== width || canvas.height !== height || !VR.last || VR.last.length !== width * height;
    VR.canvasOf(canvas, width, height);
    var now = new Uint32Array(HEAPU8.buffer, pixels, width * height);
    var top = firstRow, bottom = endRow, left = 0, right = width;
    if (!fresh) {
      var last = VR.last;
      var rowDiffers = function(row) {
        for (var i = row * width, end = i + width; i < end; ++i) if (now[i] !== last[i]) return true;
        return false;
      };
      while (top < bottom && !rowDiffers(top)) ++top;
      if (top === bottom) return;
      while (!rowDiffers(bottom - 1)) --bottom;
      left = width;
      right = 0;
      for (var row = top; row < bottom; ++row) {
        var at = row * width;
        for (var l = 0; l < left; ++l) if (now[at + l] !== last[at + l]) { left = l; break; }
        for (var r = width; r > right; --r) if (now[at + r - 1] !== last[at + r - 1]) { right = r; break; }
      }
      last.set(now.subarray(top * width, bottom * width), top * width);
    } else {
      top = 0;
      bottom = height;
      VR.last = new Uint32Array(now);
    }
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    canvas.getContext('2d').putImageData(image, 0, 0, left, top, right - left, bottom - top);
    if (Module['onPresent']) Module['onPresent'](width, height, (right - left) * (bottom - top));
  },

  // 150 ms of an 800 Hz square wave, soft enough not to startle, in the
  // page's sound context (there once the player has touched the page, as
  // browsers allow sound only then). The context runs only while a bell
  // sounds: a running one costs the browser processor time even in silence.
  veltorune_bell: function() {
    if (Module['onBell']) Module['onBell']();
    var audio = Module['audioContext'] && Module['audioContext']();
    if (!audio) return;
    audio.ringing = (audio.ringing || 0) + 1;
    var ring = function() {
      var tone = audio.createOscillator(), level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      level.gain.value = 0.06;
      tone.connect(level).connect(audio.destination);
      tone.onended = function() {
        if (--audio.ringing === 0) audio.suspend().catch(function() {});
      };
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    };
    var silent = function() { --audio.ringing; };
    if (audio.state === 'running') ring();
    else audio.resume().then(ring, silent);
  },

  veltorune_toggle_fullscreen: function() {
    if (Module['toggleFullscreen']) Module['toggleFullscreen']();
  },

  // The first pads in the standard layout: connected, the pressed buttons
  // as bits, the left stick's axes as -32768..32767.
  veltorune_gamepads: function(out, pads) {
    var list = VR.padsSeen && navigator.getGamepads ? navigator.getGamepads() : [];
    var axis = function(v) { return Math.max(-32768, Math.min(32767, Math.round((v || 0) * 32767))); };
    for (var i = 0; i < pads; ++i) {
      var pad = list[i], at = (out >> 2) + 4 * i;
      var usable = pad && pad.connected && pad.mapping === 'standard';
      var bits = 0;
      if (usable) for (var b = 0; b < pad.buttons.length && b < 32; ++b) if (pad.buttons[b].pressed) bits |= 1 << b;
      if (bits && Module['onGamepadUse']) Module['onGamepadUse']();
      HEAP32[at] = usable ? 1 : 0;
      HEAP32[at + 1] = bits;
      HEAP32[at + 2] = usable ? axis(pad.axes[0]) : 0;
      HEAP32[at + 3] = usable ? axis(pad.axes[1]) : 0;
    }
  },

  // The screenshot key's picture, as the PNG file the window would save:
  // indexed pixels, the palette's R, G, B bytes and the pixel shape (pixels
  // a unit across and down); the page offers it as a file named `name`.
  veltorune_screenshot: function(name, pixels, width, height, palette, colours, unitX, unitY) {
    if (!Module['onScreenshot']) return;
    Module['onScreenshot'](VR.indexedPng(HEAPU8.subarray(pixels, pixels + width * height), width, height,
                                         HEAPU8.subarray(palette, palette + colours * 3), unitX, unitY),
                           UTF8ToString(name));
  },

  veltorune_capture_image: function(name, pixels, width, height, palette, colours) {
    if (!Module['onCapture']) return;
    Module['onCapture']({
      kind: 'shot', name: UTF8ToString(name), width: width, height: height,
      pixels: HEAPU8.slice(pixels, pixels + width * height),
      palette: HEAPU8.slice(palette, palette + colours * 3),
    });
  },

  veltorune_capture_text: function(kind, name, text) {
    if (!Module['onCapture']) return;
    Module['onCapture']({kind: UTF8ToString(kind), name: UTF8ToString(name), text: UTF8ToString(text)});
  },

  veltorune_tab_hidden: function() { return document.hidden ? 1 : 0; },

  veltorune_status: function(text) {
    if (Module['onStatus']) Module['onStatus'](UTF8ToString(text));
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

autoAddDeps(VeltorunePage, '$VR');
mergeInto(LibraryManager.library, VeltorunePage);

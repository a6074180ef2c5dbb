// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The page's side of the game in a worker (game-worker.js): it starts the
// worker, tells it what the page hears through the shared cells
// (game-cells.js), starts the display that shows the game's pictures
// (game-display.js), and carries out what the game sends: the bell,
// fullscreen, screenshots, captures, and the files to keep in the browser's
// storage.
//
// VeltoruneLink.start(hooks, options) starts the game; hooks are page.js's
// (the same ones the game in the page calls through Module), options are
// {canvas, stage, args, script}. It returns {go(), storage, sendState(name,
// bytes), shown(), colourFilterChanged(), displayThread}: go() lets the game begin (after the tap to play);
// storage lists and reads the storage folder as the game last stored it;
// sendState hands a save state to the game to load and resolves once the
// game has it; shown() counts what the display has shown;
// colourFilterChanged() tells the game hooks.colourFilter() anew; and
// displayThread is where it runs ('worker' or 'page').
'use strict';

var VeltoruneLink = (function () {
  var C = VeltoruneCells;

  // IndexedDB as IDBFS keeps it, so that the game in the page finds the same
  // files: a database named after the folder, one store of entries keyed
  // by path, {timestamp (a Date), mode, contents (for files)}.
  var database = null;
  function openDatabase() {
    if (database) return database;
    database = new Promise(function (done, failed) {
      var request = indexedDB.open('/persist', 21);
      request.onupgradeneeded = function () {
        var store = request.result.objectStoreNames.contains('FILE_DATA')
          ? request.transaction.objectStore('FILE_DATA') : request.result.createObjectStore('FILE_DATA');
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = function () { done(request.result); };
      request.onerror = function () { failed(request.error); };
    });
    return database;
  }
  function keep(put, gone) {
    return openDatabase().then(function (db) {
      return new Promise(function (done, failed) {
        var transaction = db.transaction(['FILE_DATA'], 'readwrite'), store = transaction.objectStore('FILE_DATA');
        put.forEach(function (change) {
          var entry = {timestamp: new Date(change.timestamp), mode: change.mode};
          if (change.contents) entry.contents = change.contents;
          store.put(entry, change.path);
        });
        gone.forEach(function (path) { store.delete(path); });
        transaction.oncomplete = function () { done(); };
        transaction.onerror = function () { failed(transaction.error); };
      });
    });
  }

  function start(hooks, options) {
    var cells = new Int32Array(new SharedArrayBuffer(C.CELLS * 4));
    var mail = new SharedArrayBuffer(C.MAIL_BYTES);
    var picture = new SharedArrayBuffer(C.PICTURE_BYTES);
    var canvas = options.canvas, stage = options.stage;
    var worker = new Worker('game-worker.js');

    // ---- What the page hears, into the cells --------------------------
    function measureStage() {
      var ratio = window.devicePixelRatio || 1;
      Atomics.store(cells, C.STAGE_WIDTH, Math.max(1, Math.round(stage.clientWidth * ratio)));
      Atomics.store(cells, C.STAGE_HEIGHT, Math.max(1, Math.round(stage.clientHeight * ratio)));
      Atomics.store(cells, C.STAGE_CHANGED, 1);
      C.wake(cells);
    }
    measureStage();
    if (typeof ResizeObserver !== 'undefined') new ResizeObserver(measureStage).observe(stage);
    window.addEventListener('resize', measureStage);

    function followTab() {
      Atomics.store(cells, C.HIDDEN, document.hidden ? 1 : 0);
      C.wake(cells);
    }
    followTab();
    document.addEventListener('visibilitychange', followTab);

    function followColourFilter() {
      Atomics.store(cells, C.COLOUR_FILTER, hooks.colourFilter());
      C.wake(cells);
    }
    followColourFilter();

    // The game's keys are kept from the browser as the game in the page
    // keeps them, by the rule the game sends in its 'keys' message (and
    // states as PageRuleTakes in dom_key_down.cpp): the combinations of
    // Shift, Ctrl and Alt with which it takes a keypad key that types no
    // character, by its code, else a key by its name, else a printable
    // character; bit number Shift 1 + Ctrl 2 + Alt 4 is set for each one it
    // takes. Whatever goes with the system key is the browser's.
    var takenCodes = new Map(), takenNames = new Map(), takenCharacters = 0;
    function gameTakes(event) {
      if (event.metaKey) return false;
      var character = Array.from(event.key).length === 1;
      var combos = !character && takenCodes.has(event.code) ? takenCodes.get(event.code)
        : takenNames.has(event.key) ? takenNames.get(event.key)
        : /^[ -~]$/.test(event.key) ? takenCharacters : 0;
      var combo = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
      return (combos >> combo & 1) === 1;
    }
    function queueKey(event, up) {
      var flags = (up ? C.UP : 0) | (event.shiftKey ? C.SHIFT : 0) | (event.ctrlKey ? C.CTRL : 0) |
                  (event.altKey ? C.ALT : 0) | (event.metaKey ? C.META : 0) | (event.repeat ? C.REPEAT : 0);
      if (!C.putKey(cells, flags, event.key, event.code) && event.key.length < C.NAME_BYTES)
        console.warn('veltorune: a key was lost (the game is not taking keys)');
      C.wake(cells);
    }
    canvas.addEventListener('keydown', function (event) {
      queueKey(event, false);
      if (gameTakes(event)) event.preventDefault();
    });
    canvas.addEventListener('keyup', function (event) { queueKey(event, true); });
    // A click ends the game's nap as a key does.
    document.addEventListener('pointerdown', function () { C.wake(cells); }, true);

    // Gamepads send no events: once one has shown itself the page reads
    // them every display refresh and wakes the game when one changes.
    var padCells = new Int32Array(C.PAD_COUNT * C.PAD_CELLS), padsRead = false;
    function readPads() {
      if (!document.hidden) {
        hooks.readGamepads(padCells, 0, C.PAD_COUNT);
        var changed = false;
        for (var i = 0; i < padCells.length; ++i) {
          if (cells[C.PADS + i] !== padCells[i]) changed = true;
          Atomics.store(cells, C.PADS + i, padCells[i]);
        }
        if (changed) C.wake(cells);
      }
      requestAnimationFrame(readPads);
    }
    hooks.onPadsSeen(function () {
      if (padsRead) return;
      padsRead = true;
      Atomics.store(cells, C.PADS_SEEN, 1);
      readPads();
    });

    // ---- What the game sends ------------------------------------------
    var files = new Map();   // the storage folder as the game last stored it: path -> {mode, contents}
    var storing = Promise.resolve();
    function stored(message) {
      message.put.forEach(function (change) { files.set(change.path, change); });
      message.gone.forEach(function (path) { files.delete(path); });
      if (message.type === 'stored') return;
      storing = storing.then(function () { return keep(message.put, message.gone); }).catch(function (error) {
        console.warn('veltorune: the game\'s files could not be stored:', error);
      });
    }

    // The pictures: in a worker of their own where the page's canvas can be
    // handed over (game-display.js), here otherwise. The game tells the
    // display when it has drawn after the display stopped looking.
    var channel = new MessageChannel(), displayThread = 'page';
    Atomics.store(cells, C.PICTURE_UNWATCHED, 1);
    if (typeof canvas.transferControlToOffscreen === 'function') {
      displayThread = 'worker';
      var offscreen = canvas.transferControlToOffscreen(), display = new Worker('game-display.js');
      display.onmessage = function (event) { hooks.place(event.data.place, event.data.width, event.data.height); };
      display.onerror = function (event) {
        event.preventDefault();
        hooks.onAbort(event.message || 'NetworkError for: game-display.js');
      };
      display.postMessage({type: 'start', canvas: offscreen, cells: cells.buffer, picture: picture, game: channel.port2},
                          [offscreen, channel.port2]);
    } else {
      channel.port2.onmessage = VeltoruneDisplay.start(canvas, cells, picture, hooks.place);
    }

    worker.onmessage = function (event) {
      var message = event.data;
      switch (message.type) {
        case 'bell': hooks.onBell(message.flash); break;
        case 'speak': hooks.onSpeak(message.kind, message.text, message.aloud); break;
        case 'fullscreen': hooks.toggleFullscreen(); break;
        case 'screenshot': hooks.onScreenshot(message.png, message.name); break;
        case 'offer': hooks.onOfferFile(message.bytes, message.name); break;
        case 'capture': hooks.onCapture(message.capture); break;
        case 'status': hooks.onStatus(message.text); break;
        case 'stored': case 'store': stored(message); break;
        case 'keys':
          takenCodes = new Map(message.codes);
          takenNames = new Map(message.names);
          takenCharacters = message.characters;
          break;
        case 'started': hooks.onRuntimeInitialized(); break;
        case 'ended': storing.then(function () { hooks.onProgramEnd(message.code); }); break;
        case 'print': hooks.print(message.text); break;
        case 'printErr': hooks.printErr(message.text); break;
        case 'progress': hooks.setStatus(message.text); break;
        case 'abort': hooks.onAbort(message.what); break;
      }
    };
    worker.onerror = function (event) {
      event.preventDefault();
      // A worker whose file could not be loaded fails with no message.
      hooks.onAbort(event.message || 'NetworkError for: game-worker.js');
    };
    worker.postMessage({type: 'start', args: options.args, cells: cells.buffer, picture: picture, mail: mail,
                        display: channel.port1, script: options.script}, [channel.port1]);

    // A file a piece at a time, each once the game has taken the last.
    function sendState(name, bytes) {
      return new Promise(function (done) {
        var at = 0;
        var next = function () {
          var end = Math.min(bytes.length, at + C.MAIL_PIECE);
          if (!C.putMailPiece(mail, name, bytes.subarray(at, end), end === bytes.length)) {
            setTimeout(next, 4);
            return;
          }
          C.wake(cells);
          at = end;
          if (at < bytes.length) setTimeout(next, 0);
          else waitTaken();
        };
        var waitTaken = function () {
          if (C.mailTaken(mail)) done();
          else setTimeout(waitTaken, 4);
        };
        next();
      });
    }

    return {
      go: function () { worker.postMessage({type: 'go'}); },
      storage: {
        list: function (folder) {
          var names = [];
          files.forEach(function (entry, path) {
            if (path.lastIndexOf('/') === folder.length && path.indexOf(folder + '/') === 0 && entry.contents)
              names.push(path.slice(folder.length + 1));
          });
          return names;
        },
        read: function (path) { return files.has(path) ? files.get(path).contents : null; },
      },
      sendState: sendState,
      shown: function () { return C.shown(cells); },
      colourFilterChanged: followColourFilter,
      displayThread: displayThread,
    };
  }

  return {start: start};
})();

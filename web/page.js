// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The page around the game: loading, failures in words, the tap that
// starts it, the fullscreen button, keyboard focus, the touch controls, the
// gamepads, the bell, the settings kept in IndexedDB, offline play (sw.js),
// and the test hook.
//
// The game runs in a worker where the page is cross-origin isolated
// (game-link.js, game-worker.js: its waits then block a thread of its own
// instead of the page's), and in the page itself otherwise (veltorune.js,
// its waits turned into returns to the browser by ASYNCIFY). Both call the
// same hooks below.
//
// Test hook: a page opened with window.veltoruneTest = {script, clock} set
// beforehand plays that script (the --script format) from the program's
// start, with the clock starting at that time of day (HH:MM:SS), and fills
// in veltoruneTest.captures[name] for each shot, text and state line and
// veltoruneTest.ended with the exit code when the program ends; each
// screenshot the screenshot key takes goes to veltoruneTest.screenshots
// as {name, bytes} (the PNG file). The test starts at once unless
// veltoruneTest.tapToStart is set; veltoruneTest.preciseClock = false runs
// the game as a page without cross-origin isolation does: in the page, its
// waits off the timing worker. veltoruneTest.shown() counts the pictures
// shown so far, with their changed pixels and the sums of their changed
// rectangles' left, top, width and height; veltoruneTest.firstPictureAt
// and startedAt are when the first 320-wide picture was placed and when
// the program started; veltoruneTest.canvasPixels() reads the canvas's
// R, G, B, A pixels; gameThread and displayThread say where the game and
// the display of its pictures run ('worker' or 'page'). veltoruneTest.access
// ({filter, speech, bell}) sets the accessibility choices for the visit.
// window.veltoruneStorage lists and reads the storage folder (/persist) as
// the game last stored it.
'use strict';

(function () {
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var message = document.getElementById('message');
  var keysHint = document.getElementById('keys');
  var play = document.getElementById('play');
  var fullscreenButton = document.getElementById('fullscreen');
  var startButton = document.getElementById('start');
  var test = window.veltoruneTest || null;
  var started = false, failed = false;

  function show(text, kind) {
    message.textContent = text;
    message.className = kind || '';
  }

  function fail(text) {
    startButton.hidden = true;
    failed = true;
    show((started ? 'The game stopped: ' : 'The game could not start: ') + text, 'failure');
    if (test) test.failure = text;
  }

  function ended(code) {
    show('The game has ended.', 'ended');
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Play again';
    again.onclick = function () { location.reload(); };
    message.appendChild(document.createElement('br'));
    message.appendChild(again);
    if (test) test.ended = code;
  }

  // A page opened from a file cannot download its own files: browsers
  // refuse a file:// page's requests for other files.
  if (location.protocol === 'file:') {
    fail('it was opened as a file (' + location.href + '), and browsers do not let a page read the files beside it. ' +
         'Serve its folder with a web server, for example "python3 -m http.server" in that folder, ' +
         'and open http://localhost:8000/ instead.');
    return;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('this browser cannot run WebAssembly. A current Firefox, Chrome, Edge or Safari can.');
    return;
  }

  // The loader reports a file it could not download as "Not Found : URL"
  // or "NetworkError for: NAME"; the page says which of its files is missing.
  var programFile = 'veltorune.wasm';  // the build of the game the page runs
  function describe(text) {
    text = String(text).replace(/\s*Build with -s ASSERTIONS=1 for more info\./g, '');
    // The game in a worker reads a file that is not there as an empty one.
    if (/fetching of the wasm failed|BufferSource argument is empty/.test(text)) text = 'NetworkError for: ' + programFile;
    var download = /(?:NetworkError for: |: )(\S*?([^/\s]+\.(?:data|wasm|js)))\s*$/.exec(text);
    if (!download) return text;
    var why = /Error: (.*?) : /.exec(text);
    if (!navigator.onLine)
      return 'this browser is offline, and it has not kept the game for offline play yet ' +
             '(it does after one visit with the network). Connect and reload the page.';
    return 'its file ' + download[2] + ' could not be downloaded' + (why ? ' (' + why[1] + ')' : '') +
           '. The page needs all the files of its folder side by side (index.html, page.js, veltorune.js, ' +
           'veltorune.wasm, veltorune.data and the rest).';
  }

  window.addEventListener('error', function (event) {
    fail(describe(event.message || String(event.error)));
  });
  window.addEventListener('unhandledrejection', function (event) {
    fail(describe(String(event.reason && event.reason.message || event.reason)));
  });

  // Words after "?" go to the game as its command tail: index.html?-DSCRN
  // holds the start-up report on the screen until a key is pressed.
  var args = location.search.slice(1).split('&').filter(Boolean).map(decodeURIComponent);
  if (test) {
    test.captures = {};
    args = test.probeDelayUnits ? ['--probe-delay-units', String(test.probeDelayUnits)] : ['--script', '/test.script'];
    if (test.clock) args.push('--clock', test.clock);
  }

  // The picture and the touch controls go fullscreen together.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (!play.requestFullscreen) return;
    play.requestFullscreen().then(function () {
      // In fullscreen Esc belongs to the game; holding it leaves fullscreen.
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function () {});
    }).catch(function () {});
  }
  fullscreenButton.addEventListener('click', function () {
    toggleFullscreen();
    canvas.focus();
  });
  stage.addEventListener('pointerdown', function () { canvas.focus(); });
  var keysText = keysHint.textContent;
  canvas.addEventListener('focus', function () { keysHint.textContent = keysText; });
  canvas.addEventListener('blur', function () { keysHint.textContent = 'Click the picture to play.'; });

  // The settings file of earlier visits lives in IndexedDB, mounted at
  // /persist before the game starts; the game's side copies it in and out.
  function mountStorage(module) {
    var FS = module.FS;
    FS.mkdir('/persist');
    FS.mount(module.IDBFS, {}, '/persist');
    module.addRunDependency('persist');
    FS.syncfs(true, function (error) {
      if (error) console.warn('veltorune: the browser storage could not be read; settings will not be kept', error);
      module.removeRunDependency('persist');
    });
  }

  // ---- Tap to start -------------------------------------------------------
  // The game waits for a first tap, click or key: it gives the picture the
  // keyboard focus, and browsers allow sound only after such a gesture. While
  // the game runs the screen is kept awake.
  var audio = null, wakeLock = null, playing = false;

  // The context is made during a gesture, which lets it sound from then on;
  // it stays suspended while the game is silent (the bell resumes it).
  function unlockSound() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (audio || !Context) return;
    audio = new Context();
    var silence = audio.createBufferSource();
    silence.buffer = audio.createBuffer(1, 1, audio.sampleRate);
    silence.connect(audio.destination);
    silence.onended = function () { if (!audio.ringing) audio.suspend().catch(function () {}); };
    silence.start();
  }
  ['pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function (event) { if (event.isTrusted) unlockSound(); }, true);
  });

  function keepAwake() {
    if (!playing || wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLock = lock;
      lock.addEventListener('release', function () { wakeLock = null; });
    }).catch(function () {});
  }
  // The browser lets go of the lock when the page is hidden.
  document.addEventListener('visibilitychange', keepAwake);

  function whenTapped(go) {
    if (test && !test.tapToStart) {
      go();
      return;
    }
    startButton.hidden = false;
    startButton.focus();
    var begin = function (event) {
      if (event.type === 'keydown' && /^(Shift|Control|Alt|Meta|Tab)$/.test(event.key)) return;
      event.preventDefault();
      startButton.removeEventListener('click', begin);
      startButton.removeEventListener('keydown', begin);
      startButton.hidden = true;
      unlockSound();
      canvas.focus();
      go();
    };
    startButton.addEventListener('click', begin);
    startButton.addEventListener('keydown', begin);
  }
  // ---- End of tap to start ------------------------------------------------

  // ---- Accessibility ------------------------------------------------------
  // The words the game hands over go into a live region beside the canvas,
  // which the player's own screen reader reads; on the player's word the
  // browser's speech reads them too. Words that take the place of what was
  // said before (a dialogue box, a screen, the entry under the highlight)
  // replace the region's text and cut the speech short; the lines of a
  // report are added. The colour filter recolours the game's 256 colours as
  // they are shown (the game does it, never the page's pixels); the visual
  // bell flashes the picture's edge. The choices are kept in localStorage.
  var colourFilters = ['none', 'protanopia', 'deuteranopia', 'tritanopia', 'contrast'];
  var words = document.getElementById('words');
  var access = {filter: 'none', speech: false, bell: false};
  try { Object.assign(access, JSON.parse(localStorage.getItem('veltorune.access') || '{}')); } catch (e) {}
  if (test && test.access) Object.assign(access, test.access);
  if (colourFilters.indexOf(access.filter) < 0) access.filter = 'none';
  var filterChoice = document.getElementById('colour-filter');
  var speechButton = document.getElementById('speech');
  var bellButton = document.getElementById('visual-bell');
  function showAccess() {
    filterChoice.value = access.filter;
    speechButton.textContent = 'Read aloud: ' + (access.speech ? 'on' : 'off');
    speechButton.setAttribute('aria-pressed', String(access.speech));
    bellButton.textContent = 'Visual bell: ' + (access.bell ? 'on' : 'off');
    bellButton.setAttribute('aria-pressed', String(access.bell));
  }
  function keepAccess() {
    try { localStorage.setItem('veltorune.access', JSON.stringify(access)); } catch (e) {}
    showAccess();
  }
  filterChoice.addEventListener('change', function () {
    access.filter = filterChoice.value;
    keepAccess();
    if (game && game.colourFilterChanged) game.colourFilterChanged();
  });
  speechButton.addEventListener('click', function () {
    access.speech = !access.speech;
    if (!access.speech && window.speechSynthesis) speechSynthesis.cancel();
    keepAccess();
  });
  bellButton.addEventListener('click', function () {
    access.bell = !access.bell;
    keepAccess();
  });
  showAccess();
  function colourFilter() { return colourFilters.indexOf(access.filter); }

  var kWordsKept = 40;
  // aloud: the game's menu asks for the browser's speech too.
  function speak(kind, text, aloud) {
    var replaces = kind !== 'report';
    if (replaces) words.textContent = '';
    var line = document.createElement('p');
    line.textContent = text;
    words.appendChild(line);
    while (words.childNodes.length > kWordsKept) words.removeChild(words.firstChild);
    if ((access.speech || aloud) && window.speechSynthesis) {
      if (replaces) speechSynthesis.cancel();
      speechSynthesis.speak(new SpeechSynthesisUtterance(text));
    }
  }

  var flashEnd = 0;
  function flashEdge() {
    canvas.classList.add('bell');
    clearTimeout(flashEnd);
    flashEnd = setTimeout(function () { canvas.classList.remove('bell'); }, 250);
  }
  // ---- End of accessibility -----------------------------------------------

  // ---- The bell -----------------------------------------------------------
  // 150 ms of an 800 Hz square wave, soft enough not to startle, in the
  // page's sound context (there once the player has touched the page, as
  // browsers allow sound only then). The context runs only while a bell
  // sounds: a running one costs the browser processor time even in silence.
  // flash: the game's menu asks for the visual bell too.
  function ringBell(flash) {
    if (test) test.bells = (test.bells || 0) + 1;
    if (access.bell || flash) flashEdge();
    if (!audio) return;
    audio.ringing = (audio.ringing || 0) + 1;
    var ring = function () {
      var tone = audio.createOscillator(), level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      level.gain.value = 0.06;
      tone.connect(level).connect(audio.destination);
      tone.onended = function () {
        if (--audio.ringing === 0) audio.suspend().catch(function () {});
      };
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    };
    var silent = function () { --audio.ringing; };
    if (audio.state === 'running') ring();
    else audio.resume().then(ring, silent);
  }
  // ---- End of the bell ----------------------------------------------------

  // ---- Gamepads -----------------------------------------------------------
  // A browser shows a gamepad only once a button on it is pressed while the
  // page listens for one. Chromium polls the system's gamepads for as long
  // as a page listens, some 2 to 3% of a core, so until a pad has shown
  // itself the page listens one second in every four; a pad then shows
  // itself within a few seconds of its first button press, and is read
  // from then on.
  var padsSeen = false, padWatchers = [], listeningForPads = false;
  var listenMs = 1000, restMs = 3000;
  function padConnected() {
    if (padsSeen) return;
    padsSeen = true;
    inputFrom('pad');
    padWatchers.forEach(function (watch) { watch(); });
  }
  function listenForPads(on) {
    if (on === listeningForPads) return;
    listeningForPads = on;
    if (on) window.addEventListener('gamepadconnected', padConnected);
    else window.removeEventListener('gamepadconnected', padConnected);
  }
  function lookForPads() {
    if (padsSeen || !('getGamepads' in navigator)) return;
    listenForPads(true);
    setTimeout(function () {
      if (padsSeen) return;
      listenForPads(false);
      setTimeout(lookForPads, restMs);
    }, listenMs);
  }
  // The first pads in the standard layout into target[at...], four cells
  // each: connected, the pressed buttons as bits, the left stick's axes as
  // -32768..32767.
  function readGamepads(target, at, pads) {
    var list = padsSeen ? navigator.getGamepads() : [];
    var axis = function (v) { return Math.max(-32768, Math.min(32767, Math.round((v || 0) * 32767))); };
    for (var i = 0; i < pads; ++i) {
      var pad = list[i], cell = at + 4 * i;
      var usable = pad && pad.connected && pad.mapping === 'standard';
      var bits = 0;
      if (usable) for (var b = 0; b < pad.buttons.length && b < 32; ++b) if (pad.buttons[b].pressed) bits |= 1 << b;
      if (bits) inputFrom('pad');
      target[cell] = usable ? 1 : 0;
      target[cell + 1] = bits;
      target[cell + 2] = usable ? axis(pad.axes[0]) : 0;
      target[cell + 3] = usable ? axis(pad.axes[1]) : 0;
    }
  }
  // ---- End of gamepads ----------------------------------------------------

  // ---- Touch controls -----------------------------------------------------
  // Each button types its key into the game as the keyboard would. A held
  // direction repeats as a held key does; every finger holds its own button,
  // and a finger that slides from one direction to the next follows. They
  // show on a touch screen until a keyboard or a gamepad is used (the touch
  // mode button keeps them on or off instead).
  var touchModes = ['auto', 'on', 'off'];
  var touchModeButton = document.getElementById('touch-mode');
  var touchMode = 'auto', lastInput = 'touch';
  try { touchMode = localStorage.getItem('veltorune.touch') || 'auto'; } catch (e) {}
  if (touchModes.indexOf(touchMode) < 0) touchMode = 'auto';
  var touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  var repeatDelayMs = 500, repeatIntervalMs = 1000 / 30;

  function showTouchControls() {
    var on = touchMode === 'on' || (touchMode === 'auto' && touchScreen && lastInput === 'touch');
    document.body.classList.toggle('touch', on);
    touchModeButton.textContent = 'Touch controls: ' + touchMode;
  }
  touchModeButton.addEventListener('click', function () {
    touchMode = touchModes[(touchModes.indexOf(touchMode) + 1) % touchModes.length];
    try { localStorage.setItem('veltorune.touch', touchMode); } catch (e) {}
    showTouchControls();
  });
  function inputFrom(kind) {
    if (lastInput === kind) return;
    lastInput = kind;
    showTouchControls();
  }
  document.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch') inputFrom('touch');
  }, true);
  document.addEventListener('keydown', function (event) {
    if (event.isTrusted && !/^(Shift|Control|Alt|Meta)$/.test(event.key)) inputFrom('keys');
  }, true);

  function typeKey(button, repeat) {
    var key = button.dataset.key;
    canvas.dispatchEvent(new KeyboardEvent('keydown', {
      key: key, code: button.dataset.code || key, repeat: repeat, bubbles: true, cancelable: true,
    }));
  }

  var holds = {};  // pointer id -> {button, timer}
  function press(pointer, button) {
    release(pointer);
    var hold = holds[pointer] = {button: button, timer: 0};
    button.classList.add('held');
    typeKey(button, false);
    if (!/^Arrow/.test(button.dataset.key)) return;
    var again = function () {
      typeKey(button, true);
      hold.timer = setTimeout(again, repeatIntervalMs);
    };
    hold.timer = setTimeout(again, repeatDelayMs);
  }
  function release(pointer) {
    var hold = holds[pointer];
    if (!hold) return;
    delete holds[pointer];
    clearTimeout(hold.timer);
    var stillHeld = Object.keys(holds).some(function (p) { return holds[p].button === hold.button; });
    if (!stillHeld) hold.button.classList.remove('held');
  }

  Array.prototype.forEach.call(document.querySelectorAll('.touch-keys button'), function (button) {
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      // A touch belongs to the button it began on; let it go, so that the
      // finger can slide to the next direction.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      press(event.pointerId, button);
    });
    button.addEventListener('pointerenter', function (event) {
      var hold = holds[event.pointerId];
      if (hold && hold.button !== button && /^Arrow/.test(hold.button.dataset.key) &&
          /^Arrow/.test(button.dataset.key)) press(event.pointerId, button);
    });
    button.addEventListener('pointerleave', function (event) {
      var hold = holds[event.pointerId];
      if (hold && hold.button === button && !/^Arrow/.test(button.dataset.key)) release(event.pointerId);
    });
    button.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  });
  ['pointerup', 'pointercancel'].forEach(function (type) {
    document.addEventListener(type, function (event) { release(event.pointerId); }, true);
  });
  window.addEventListener('blur', function () { Object.keys(holds).forEach(release); });
  showTouchControls();
  // ---- End of touch controls ----------------------------------------------

  // ---- Offline play -------------------------------------------------------
  // sw.js keeps every file of one version of the page; a newer version
  // installs beside it and takes over when the player reloads (or on the
  // next visit), never mixing files of two versions.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || (test && !test.serviceWorker)) return;
    var notice = document.getElementById('update');
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      var offer = function (worker) {
        if (!worker || !navigator.serviceWorker.controller) return;
        notice.hidden = false;
        notice.querySelector('button').onclick = function () { worker.postMessage('take-over'); };
      };
      var follow = function (worker) {
        if (worker) worker.addEventListener('statechange', function () { if (worker.state === 'installed') offer(worker); });
      };
      offer(registration.waiting);
      follow(registration.installing);
      registration.addEventListener('updatefound', function () { follow(registration.installing); });
    }).catch(function (error) {
      console.warn('veltorune: the page cannot be kept for offline play:', error);
    });
    var reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (reloading || !navigator.serviceWorker.controller || !notice.querySelector('button').onclick) return;
      reloading = true;
      location.reload();
    });
  }
  // ---- End of offline play ------------------------------------------------

  // ---- Screenshots --------------------------------------------------------
  // F12 in the game saves the screen as a PNG download, named as the window
  // host names its files.
  function offerDownload(bytes, name, type) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    if (test) test.downloads = (test.downloads || []).concat([{name: name, bytes: Array.from(bytes)}]);
  }
  function downloadScreenshot(bytes, name) {
    offerDownload(bytes, name, 'image/png');
    if (test) test.screenshots = (test.screenshots || []).concat([{name: name, bytes: Array.from(bytes)}]);
  }
  // ---- End of screenshots -------------------------------------------------

  // ---- Save states --------------------------------------------------------
  // F5 and the slots keep their states in /persist/states, which the game
  // hands to IndexedDB after each save. The browser is asked to keep that
  // storage; the buttons take the newest state out as a download, or hand
  // a state file to the game, which loads it and, once it has taken it,
  // keeps it as the newest quick save (a file it refuses is not kept).
  var statesFolder = '/persist/states';
  var stateStatus = document.getElementById('state-status');
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  // The order the game keeps (hostkit/state_slots.h): by the number after
  // the slot ("quick_000042_..."), the names of the older form, which have
  // none ("quick_2026-12-25_083005_..."), before all others and among
  // themselves by what follows the slot.
  function stateNumber(name) {
    var found = /^[^_]*_(\d{1,19})_/.exec(name);
    return found ? found[1].replace(/^0+(?=\d)/, '') : null;
  }
  function stateBefore(a, b) {
    var na = stateNumber(a), nb = stateNumber(b);
    if ((na === null) !== (nb === null)) return na === null;
    if (na !== null && na !== nb) return na.length !== nb.length ? na.length < nb.length : na < nb;
    return a.slice(a.indexOf('_')) < b.slice(b.indexOf('_'));
  }
  function stateFiles() {
    return storage.list(statesFolder).filter(function (name) { return /\.vrstate$/.test(name); }).sort(function (a, b) {
      return stateBefore(a, b) ? -1 : stateBefore(b, a) ? 1 : 0;
    });
  }
  document.getElementById('state-download').addEventListener('click', function () {
    var names = stateFiles();
    if (!names.length) {
      stateStatus.textContent = 'No save state yet: F5 (or Save in the F10 menu) saves one during play.';
      return;
    }
    var name = names[names.length - 1];
    offerDownload(storage.read(statesFolder + '/' + name), name, 'application/octet-stream');
  });
  document.getElementById('state-load').addEventListener('click', function () {
    document.getElementById('state-file').click();
  });
  document.getElementById('state-file').addEventListener('change', function (event) {
    var file = event.target.files[0];
    event.target.value = '';
    if (!file || !game) return;
    file.arrayBuffer().then(function (buffer) {
      return game.putState(new Uint8Array(buffer));
    }).then(function () { canvas.focus(); });
  });
  // The game's name, as veltorune-tool web wrote it into the page.
  var gameTitle = document.title;
  function showStateStatus(text) {
    var note = text.replace(/^Veltorune( - )?/, '');
    stateStatus.textContent = note;
    document.title = note ? gameTitle + ' - ' + note : gameTitle;
  }
  // ---- End of save states -------------------------------------------------

  // ---- The game ----------------------------------------------------------
  // The picture's place on the stage, in device pixels: the browser's
  // compositor scales the canvas there off the main thread, nearest-neighbour
  // from twice the size up (sharp, no row more than a device pixel taller
  // than the next), smoothly below.
  function place(where, width, height) {
    var ratio = window.devicePixelRatio || 1, style = canvas.style;
    var box = where.map(function (v) { return v / ratio + 'px'; });
    if (style.left !== box[0] || style.top !== box[1] || style.width !== box[2] || style.height !== box[3]) {
      style.left = box[0];
      style.top = box[1];
      style.width = box[2];
      style.height = box[3];
    }
    var rendering = where[2] >= 2 * width && where[3] >= 2 * height ? 'pixelated' : 'auto';
    if (style.imageRendering !== rendering) style.imageRendering = rendering;
    if (test && width === 320 && !test.firstPictureAt) test.firstPictureAt = performance.now();
  }

  // What the game in the page has shown, for the test hook (test.shown()).
  var shown = {count: 0, area: 0, left: 0, top: 0, width: 0, height: 0};

  var hooks = {
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (started || failed || !text) return;
      var progress = /\((\d+)\/(\d+)\)/.exec(text);
      show(progress ? 'Loading the game... ' + Math.floor(100 * progress[1] / progress[2]) + '%' : 'Loading the game...');
    },
    onRuntimeInitialized: function () {
      started = true;
      playing = true;
      keepAwake();
      show('', 'hidden');
      canvas.focus();
      if (test) test.startedAt = performance.now();
    },
    onAbort: function (what) { fail(describe(String(what))); },
    place: place,
    // rect: [left, top, width, height] of what changed in the canvas.
    onPresent: function (width, height, rect) {
      shown.count += 1;
      shown.area += rect[2] * rect[3];
      shown.left += rect[0];
      shown.top += rect[1];
      shown.width += rect[2];
      shown.height += rect[3];
    },
    onBell: ringBell,
    onSpeak: speak,
    colourFilter: colourFilter,
    onCapture: function (capture) { if (test) test.captures[capture.name] = capture; },
    onProgramEnd: function (code) {
      playing = false;
      if (wakeLock) wakeLock.release();
      ended(code);
    },
    onScreenshot: downloadScreenshot,
    onOfferFile: function (bytes, name) { offerDownload(bytes, name, 'text/plain'); },
    onStatus: showStateStatus,
    readGamepads: readGamepads,
    padsSeen: function () { return padsSeen; },
    onPadsSeen: function (watch) {
      if (padsSeen) watch();
      else padWatchers.push(watch);
    },
    toggleFullscreen: toggleFullscreen,
  };

  // The game in the page: veltorune.js with its settings in IndexedDB.
  function startInPage() {
    window.Module = Object.assign({
      canvas: canvas,
      arguments: args,
      preRun: [function (module) {
        mountStorage(module);
        if (test) module.FS.writeFile('/test.script', test.script || '');
        module.addRunDependency('tap');
        whenTapped(function () { module.removeRunDependency('tap'); });
      }],
      // The test hook can time waits without the timing worker, as a page
      // that is not cross-origin isolated does.
      preciseClock: !(test && test.preciseClock === false),
    }, hooks);
    var script = document.createElement('script');
    script.src = 'veltorune.js';
    script.onerror = function () { fail(describe('NetworkError for: veltorune.js')); };
    document.body.appendChild(script);
    var filesIn = function (FS, folder) {
      try {
        return FS.readdir(folder).filter(function (name) { return FS.isFile(FS.stat(folder + '/' + name).mode); });
      } catch (e) {
        return [];
      }
    };
    return {
      storage: {
        list: function (folder) { return window.Module.FS ? filesIn(window.Module.FS, folder) : []; },
        read: function (path) {
          try { return window.Module.FS.readFile(path); } catch (e) { return null; }
        },
      },
      // The file the game loads handed states from (web_page.h), outside
      // the storage: the game keeps it there only once it has taken it.
      putState: function (bytes) {
        window.Module.FS.writeFile('/handed.vrstate', bytes);
        window.Module.stateHanded = true;
        return Promise.resolve();
      },
    };
  }

  // The game in a worker, where the page is cross-origin isolated: shared
  // memory and Atomics.wait let its thread block.
  function startInWorker() {
    var link = VeltoruneLink.start(hooks, {canvas: canvas, stage: stage, args: args,
                                           script: test ? test.script || '' : null});
    whenTapped(link.go);
    return {storage: link.storage, putState: function (bytes) { return link.sendState('handed.vrstate', bytes); },
            shown: link.shown, displayThread: link.displayThread, colourFilterChanged: link.colourFilterChanged};
  }

  var inWorker = self.crossOriginIsolated && typeof SharedArrayBuffer === 'function' && typeof Atomics === 'object' &&
                 typeof Worker === 'function' && typeof VeltoruneLink === 'object' && !(test && test.preciseClock === false);
  if (inWorker) programFile = 'veltorune-worker.wasm';
  var game = inWorker ? startInWorker() : startInPage();
  var storage = game.storage;
  window.veltoruneStorage = storage;
  if (test) {
    test.gameThread = inWorker ? 'worker' : 'page';
    test.displayThread = game.displayThread || 'page';
    test.shown = game.shown || function () { return Object.assign({}, shown); };
    // The canvas's pixels; a canvas handed to the display's worker has no
    // context of its own on the page, but can be drawn.
    test.canvasPixels = function () {
      var copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      var context = copy.getContext('2d');
      context.drawImage(canvas, 0, 0);
      return context.getImageData(0, 0, copy.width, copy.height).data;
    };
  }
  lookForPads();
  // ---- End of the game ----------------------------------------------------

  keepForOffline();
})();

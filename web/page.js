// The page around the game: loading, failures in words, the fullscreen
// button, keyboard focus, the settings kept in IndexedDB, and the test hook.
//
// Test hook: a page opened with window.veltoruneTest = {script, clock} set
// beforehand plays that script (the --script format) from the program's
// start, with the clock starting at that time of day (HH:MM:SS), and fills
// in veltoruneTest.captures[name] for each shot, text and state line and
// veltoruneTest.ended with the exit code when the program ends.
'use strict';

(function () {
  var canvas = document.getElementById('screen');
  var stage = document.getElementById('stage');
  var message = document.getElementById('message');
  var keysHint = document.getElementById('keys');
  var fullscreenButton = document.getElementById('fullscreen');
  var test = window.veltoruneTest || null;
  var started = false;

  function show(text, kind) {
    message.textContent = text;
    message.className = kind || '';
  }

  function fail(text) {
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

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('this browser cannot run WebAssembly. A current Firefox, Chrome, Edge or Safari can.');
    return;
  }

  // The loader reports a file it could not download as "Not Found : URL"
  // or "NetworkError for: NAME"; the page says which of its files is missing.
  function describe(text) {
    text = String(text).replace(/\s*Build with -s ASSERTIONS=1 for more info\./g, '');
    if (/fetching of the wasm failed/.test(text)) text = 'NetworkError for: veltorune.wasm';
    var download = /(?:NetworkError for: |: )(\S*?([^/\s]+\.(?:data|wasm|js)))\s*$/.exec(text);
    if (!download) return text;
    var why = /Error: (.*?) : /.exec(text);
    return 'its file ' + download[2] + ' could not be downloaded' + (why ? ' (' + why[1] + ')' : '') +
           '. The page needs index.html, page.js, page.css, veltorune.js, veltorune.wasm and veltorune.data side by side.';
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

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (!stage.requestFullscreen) return;
    stage.requestFullscreen().then(function () {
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

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function (module) {
      mountStorage(module);
      if (test) module.FS.writeFile('/test.script', test.script || '');
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (started || !text) return;
      var progress = /\((\d+)\/(\d+)\)/.exec(text);
      show(progress ? 'Loading the game... ' + Math.floor(100 * progress[1] / progress[2]) + '%' : 'Loading the game...');
    },
    onRuntimeInitialized: function () {
      started = true;
      show('', 'hidden');
      canvas.focus();
      if (test) test.startedAt = performance.now();
    },
    onAbort: function (what) { fail(String(what)); },
    onPresent: function (width) {
      if (!test) return;
      if (!test.firstPresentAt) test.firstPresentAt = performance.now();
      if (width === 320 && !test.firstPictureAt) test.firstPictureAt = performance.now();
    },
    onBell: function () { if (test) test.bells = (test.bells || 0) + 1; },
    onCapture: function (capture) { if (test) test.captures[capture.name] = capture; },
    onProgramEnd: ended,
    toggleFullscreen: toggleFullscreen,
  };

  var script = document.createElement('script');
  script.src = 'veltorune.js';
  script.onerror = function () { fail(describe('NetworkError for: veltorune.js')); };
  document.body.appendChild(script);
})();

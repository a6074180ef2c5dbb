// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Shows the pictures of the game in a worker: takes each one from the
// shared picture (game-cells.js) into a canvas at a display refresh, while
// they change. Where the browser can hand the page's canvas to a worker
// (an OffscreenCanvas), game-link.js starts this file as a worker of its
// own, whose frames go to the browser's compositor without the page's main
// thread or the page's compositor; elsewhere the page runs it on the
// page's canvas.
//
// VeltoruneDisplay.start(canvas, cells, picture, placed) shows the pictures
// in canvas; placed(place, width, height) is called after a picture of a
// new size or place is drawn. It returns look(), to call when the game says
// it has drawn after the display stopped looking. Every picture shown is
// counted in the cells' SHOWN_* cells, which the test hook reads.
//
// As a worker: {type: 'start', canvas, cells, picture, game} from the page,
// where game is the message port on which the game says 'picture'; it
// sends {type: 'placed', place, width, height} to the page.
'use strict';

if (typeof document === 'undefined') importScripts('game-cells.js');

var VeltoruneDisplay = (function () {
  var C = VeltoruneCells;

  function start(canvas, cells, picture, placed) {
    var context = canvas.getContext('2d', {alpha: false});
    var pixels = new Uint8ClampedArray(C.PICTURE_BYTES), count = -1, stillRefreshes = 0;
    var looking = false, quietRefreshes = 30, shownPlace = '';
    var nextRefresh = typeof requestAnimationFrame === 'function' ? requestAnimationFrame.bind(self)
      : function (f) { return setTimeout(f, 16); };

    // After half a second without a change the display stops looking until
    // the game says it has drawn again (a display shows only the newest
    // picture of a refresh anyway).
    function takePicture() {
      var now = Atomics.load(cells, C.PICTURE_COUNT);
      if (now === count) {
        if (++stillRefreshes < quietRefreshes) return nextRefresh(takePicture);
        Atomics.store(cells, C.PICTURE_UNWATCHED, 1);
        if (Atomics.load(cells, C.PICTURE_COUNT) === count) {
          looking = false;
          return;
        }
        Atomics.store(cells, C.PICTURE_UNWATCHED, 0);
      }
      stillRefreshes = 0;
      var taken = C.takePicture(cells, picture, pixels);
      if (taken) {
        count = now;
        show(taken);
      }
      nextRefresh(takePicture);
    }
    function show(taken) {
      if (canvas.width !== taken.width) canvas.width = taken.width;
      if (canvas.height !== taken.height) canvas.height = taken.height;
      var r = taken.rect;
      if (r) {
        context.putImageData(new ImageData(pixels.subarray(0, r[2] * r[3] * 4), r[2], r[3]), r[0], r[1]);
        C.countShown(cells, r);
      }
      var where = String([taken.place, taken.width, taken.height]);
      if (where !== shownPlace) {
        shownPlace = where;
        placed(taken.place, taken.width, taken.height);
      }
    }
    return function look() {
      if (looking) return;
      looking = true;
      nextRefresh(takePicture);
    };
  }

  return {start: start};
})();

if (typeof document === 'undefined') {
  onmessage = function (event) {
    var message = event.data;
    if (message.type !== 'start') return;
    var look = VeltoruneDisplay.start(message.canvas, new Int32Array(message.cells), message.picture,
                                      function (place, width, height) {
                                        postMessage({type: 'placed', place: place, width: width, height: height});
                                      });
    message.game.onmessage = look;
  };
}

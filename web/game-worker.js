// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game in a worker: the page (game-link.js) starts this worker where it
// is cross-origin isolated, and this sets up the game's Module before
// loading veltorune-worker.js, the game built without ASYNCIFY, whose waits
// block this thread (src/hosts/web/web_worker.js).
//
// The browser's storage is mounted at /persist before the game starts,
// as on the page (IndexedDB through IDBFS, the same database). While the
// game runs this thread never returns to the browser, so IndexedDB cannot
// be written from here: the files the game stores go to the page instead,
// which writes them into the same database (game-link.js). A file the page
// sends in (a save state to load) comes a piece at a time through the
// shared mail (game-cells.js).
//
// Messages from the page: {type: 'start', args, cells, picture, mail,
// display, script} once (display: the message port on which the game tells
// the display it has drawn, game-display.js), then {type: 'go'} when the
// player has tapped to play.
'use strict';

importScripts('game-cells.js');

var storageFolder = '/persist';

function send(message, transfer) { postMessage(message, transfer || []); }

// Every file and folder under the storage folder: path -> {mode, timestamp}.
function storageEntries(FS) {
  var entries = new Map(), folders = [storageFolder];
  while (folders.length) {
    var folder = folders.pop();
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name, stat = FS.stat(path);
      entries.set(path, {mode: stat.mode, timestamp: stat.mtime.getTime()});
      if (FS.isDir(stat.mode)) folders.push(path);
    });
  }
  return entries;
}

// The storage folder as last sent to the page.
var stored = new Map();

// What changed under the storage folder since it was last sent goes to the
// page: new and changed entries with their contents, and the paths gone.
function storeFiles(FS, type) {
  var now = storageEntries(FS), put = [], gone = [];
  now.forEach(function (entry, path) {
    var before = stored.get(path);
    if (before && before.timestamp === entry.timestamp && before.mode === entry.mode) return;
    var change = {path: path, mode: entry.mode, timestamp: entry.timestamp};
    if (FS.isFile(entry.mode)) change.contents = FS.readFile(path);
    put.push(change);
  });
  stored.forEach(function (entry, path) { if (!now.has(path)) gone.push(path); });
  stored = now;
  if (put.length || gone.length || type === 'stored')
    send({type: type, put: put, gone: gone}, put.filter(function (c) { return c.contents; }).map(function (c) {
      return c.contents.buffer;
    }));
}

// A save state the page sends ("Load state") goes to the one file the game
// loads handed states from, outside the storage folder, whatever name the
// page gives it: the game keeps it among its states only once it has taken
// it (hostkit/state_slots.h).
var handedState = '/handed.vrstate';
var incoming = [], handed = false;
function takeMail(FS, mail) {
  for (var piece; (piece = VeltoruneCells.takeMailPiece(mail));) {
    incoming.push(piece.data);
    if (!piece.last) continue;
    var parts = incoming;
    incoming = [];
    var size = parts.reduce(function (sum, part) { return sum + part.length; }, 0);
    var bytes = new Uint8Array(size), at = 0;
    parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
    FS.writeFile(handedState, bytes);
    handed = true;
  }
}

// The player's tap may come before or after the game has loaded.
var tapped = false, release = null;
onmessage = function (event) {
  var message = event.data;
  if (message.type === 'go') {
    tapped = true;
    if (release) release();
    release = null;
    return;
  }
  if (message.type !== 'start') return;
  self.Module = {
    arguments: message.args,
    cells: new Int32Array(message.cells),
    picture: message.picture,
    display: message.display,
    preRun: [function (module) {
      var FS = module.FS;
      FS.mkdir(storageFolder);
      FS.mount(module.IDBFS, {}, storageFolder);
      module.addRunDependency('persist');
      FS.syncfs(true, function (error) {
        if (error) console.warn('veltorune: the browser storage could not be read; settings will not be kept', error);
        storeFiles(FS, 'stored');
        module.removeRunDependency('persist');
      });
      if (message.script !== null) FS.writeFile('/test.script', message.script);
      if (!tapped) {
        module.addRunDependency('tap');
        release = function () { module.removeRunDependency('tap'); };
      }
      module.storeFiles = function () { storeFiles(FS, 'store'); };
      module.takeMail = function () { takeMail(FS, message.mail); };
      module.takeHandedState = function () {
        var was = handed;
        handed = false;
        return was;
      };
    }],
    print: function (text) { send({type: 'print', text: text}); },
    printErr: function (text) { send({type: 'printErr', text: text}); },
    setStatus: function (text) { send({type: 'progress', text: text}); },
    onRuntimeInitialized: function () { send({type: 'started'}); },
    onAbort: function (what) { send({type: 'abort', what: String(what)}); },
  };
  importScripts('veltorune-worker.js');
};

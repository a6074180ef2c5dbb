// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game folder on the page: veltorune.data, written by veltorune-tool web
// beside the page, is fetched and unpacked under /game before the game
// starts, in the page's thread and in the game's worker alike (both builds
// take this file as their --pre-js). Its layout: a line
// "VELTORUNE-DATA 1", a line with the number of files, a line "SIZE PATH"
// for each (PATH below the game folder, with "/"), then the files' bytes in
// that order. Failures are thrown as the loader of emscripten's own
// packages throws them, so the page names the file it could not download.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var name = 'veltorune.data';
  var url = Module.locateFile ? Module.locateFile(name, '') : name;
  var fetched = null, unpack = null;

  var xhr = new XMLHttpRequest();
  xhr.open('GET', url, true);
  xhr.responseType = 'arraybuffer';
  xhr.onprogress = function (event) {
    if (Module.setStatus && event.loaded)
      Module.setStatus('Downloading data... (' + event.loaded + '/' + (event.total || event.loaded) + ')');
  };
  xhr.onerror = function () { throw new Error('NetworkError for: ' + url); };
  xhr.onload = function () {
    if (xhr.status !== 200 && xhr.status !== 304 && !(xhr.status === 0 && xhr.response))
      throw new Error(xhr.statusText + ' : ' + xhr.responseURL);
    if (unpack) unpack(xhr.response);
    else fetched = xhr.response;
  };
  xhr.send(null);

  // The lines of the listing, and where the files' bytes begin.
  function listing(bytes) {
    var lines = [], at = 0;
    function line() {
      var end = bytes.indexOf(10, at);
      if (end < 0) throw new Error(name + ' is not a game folder written by veltorune-tool web');
      var text = new TextDecoder().decode(bytes.subarray(at, end));
      at = end + 1;
      return text;
    }
    if (line() !== 'VELTORUNE-DATA 1') throw new Error(name + ' is not a game folder written by veltorune-tool web');
    var count = Number(line());
    for (var i = 0; i < count; ++i) {
      var entry = /^(\d+) (.+)$/.exec(line());
      var parts = entry && entry[2].split('/');
      if (!entry || parts.some(function (p) { return p === '' || p === '.' || p === '..'; }))
        throw new Error(name + ': a file entry that names no file below the game folder');
      lines.push({size: Number(entry[1]), parts: parts});
    }
    return {files: lines, start: at};
  }

  function unpackInto(FS, buffer) {
    var bytes = new Uint8Array(buffer), list = listing(bytes), at = list.start;
    FS.mkdirTree('/game');
    list.files.forEach(function (file) {
      var folder = '/game';
      file.parts.slice(0, -1).forEach(function (part) {
        folder += '/' + part;
        try { FS.mkdir(folder); } catch (e) {}
      });
      if (at + file.size > bytes.length) throw new Error(name + ' ends before its files do');
      FS.writeFile(folder + '/' + file.parts[file.parts.length - 1], bytes.subarray(at, at + file.size));
      at += file.size;
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    Module.addRunDependency(name);
    unpack = function (buffer) {
      unpackInto(Module.FS, buffer);
      Module.removeRunDependency(name);
    };
    if (fetched) unpack(fetched);
    fetched = null;
  });
})();

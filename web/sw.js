// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Offline play: this worker keeps every file of one version of the page in a
// cache of its own, and answers the page's requests from it, so that after
// one visit the game starts without the network. The build writes the
// version (a digest of all the files) and the file list into this copy
// (veltorune-tool web). The cache is named after the site's scope too, so
// that the sites of two games on one server keep their copies apart.
//
// A newer version installs beside the old one, complete before it is used;
// it takes over once no page of the old one is open, or when the page asks
// for it (its "Reload" button), and only then is the old cache deleted. A
// page therefore always has all its files from one version.
'use strict';

var version = '@VERSION@';
var files = [@FILES@];
var scope = self.registration.scope;
var cacheName = 'veltorune-' + version + ' ' + scope;

self.addEventListener('install', function (event) {
  // Each file is fetched past the browser's HTTP cache, so that no file of
  // an older version gets into the new cache.
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('veltorune-') === 0 && name.slice(-scope.length - 1) === ' ' + scope && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

// The page's own files come from the cache; the page itself whatever its
// query (index.html?-DSCRN); anything else goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var wanted = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(wanted, {ignoreSearch: request.mode === 'navigate'});
  }).then(function (cached) { return cached || fetch(request); }));
});

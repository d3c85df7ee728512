// The page's service worker: keeps one build's files so that the game starts without the
// network, and fast. scripts/web/finish_page.py writes the build's name and its files, each with
// the SHA-256 of its bytes, into the two lines below; so each build has its own worker, which
// the browser finds changed and installs beside the old one.
//
// Installing copies the build's files into a cache of that build's own, checking that each is
// of this build (a server part-way through an update fails the install, and the old build stays
// in use). Once the copy is whole the new worker takes over and the old builds' caches go: the
// page opened then still runs the build it started with, and the next start runs the new one.
// Files that are not the build's (the worker itself) go to the network as usual.
var BUILD = '';
var FILES = {};

var CACHE = 'blockside-' + BUILD;

function hex(digest) {
  return Array.from(new Uint8Array(digest), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

function copyIntoCache(cache, file) {
  // The browser's cache may keep the files already: the server is asked only whether they are
  // still the same.
  return fetch(new Request(file, {cache: 'no-cache'})).then(function (response) {
    if (!response.ok) throw new Error(file + ': the server answered ' + response.status);
    return response.clone().arrayBuffer().then(function (bytes) {
      return crypto.subtle.digest('SHA-256', bytes);
    }).then(function (digest) {
      if (hex(digest) !== FILES[file]) throw new Error(file + ' on the server is not of build ' + BUILD);
      return cache.put(file, response);
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (file) { return copyIntoCache(cache, file); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('blockside-') === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's file a request asks for ('index.html' for the page itself), or null.
function buildFile(request) {
  if (request.method !== 'GET') return null;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return null;
  var file = url.pathname.slice(scope.pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, file) ? file : null;
}

self.addEventListener('fetch', function (event) {
  var file = buildFile(event.request);
  if (!file) return;
  event.respondWith(caches.open(CACHE).then(function (cache) { return cache.match(file); }).then(function (kept) {
    return kept || fetch(event.request);
  }));
});

// The page as a phone's app: installed from the manifest, started offline by the service worker, held
// still under the finger, paused while hidden, Back taken from the history, progress kept for good.
// Loaded after the page's Module and before the game's script.
(function () {
  'use strict';

  // Offline: the worker keeps this build; a newer one takes over only once this page has all its files.
  var ready = false, waiting = null;
  function takeOver() {
    if (ready && waiting) waiting.postMessage('take-over');
  }
  // Registered once the page has its own files: a first visit's install fetches the whole build again,
  // which would compete with the page's own downloads.
  function register() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      function watch(worker) {
        if (!worker) return;
        var note = function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) {
            waiting = worker;
            takeOver();
          }
        };
        worker.addEventListener('statechange', note);
        note();
      }
      watch(registration.waiting);
      registration.addEventListener('updatefound', function () { watch(registration.installing); });
    }, function (err) {
      console.warn('vantorra: no offline copy: ' + err);
    });
  }
  var initialized = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (initialized) initialized();
    ready = true;
    register();
  };

  // Held still: no scrolling, zooming, selecting or long-press menu; every touch is the game's.
  function hold(event) { event.preventDefault(); }
  document.addEventListener('contextmenu', hold);
  document.addEventListener('dblclick', hold);
  document.addEventListener('selectstart', hold);
  document.addEventListener('touchmove', hold, { passive: false });
  document.addEventListener('gesturestart', hold);

  // Hidden (another app, another tab, the screen locked): the game pauses its round through the window's
  // visibility; the sound stops here at once, since a hidden page runs no frames, and comes back with it.
  var silenced = false;
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden && audio.state === 'running') {
      silenced = true;
      audio.suspend();
    } else if (!document.hidden && silenced) {
      silenced = false;
      audio.resume();
    }
  });

  // The phone's Back is the history's: the page keeps one entry of its own above where it came from, and
  // going back from it is the game's Back key. Back that the game does not take (the home page) leaves,
  // as a page does; a keyboard's Escape there stays. The game answers within the frame that reads the
  // key, so a history Back is its own until two animation frames have passed.
  var leaving = false, historyBack = false;
  function keepEntry() {
    if (!history.state || history.state.vantorra !== 'game') history.pushState({ vantorra: 'game' }, '');
  }
  if (!history.state || !history.state.vantorra) history.replaceState({ vantorra: 'base' }, '');
  keepEntry();
  window.addEventListener('popstate', function () {
    if (leaving) {
      if (history.state && history.state.vantorra === 'base') history.back();
      return;
    }
    keepEntry();
    if (!Module._vt_web_back) return;
    historyBack = true;
    Module._vt_web_back();
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { historyBack = false; });
    });
  });
  Module.vtLeave = function () {
    if (!historyBack) return;
    historyBack = false;
    leaving = true;
    history.back();
  };
  // Still here after leaving (nothing before the page): the next touch makes Back the game's again.
  window.addEventListener('pointerdown', function () {
    if (!leaving) return;
    leaving = false;
    keepEntry();
  });

  // Progress kept for good: a browser short of space may clear a site's storage unless it is persistent.
  var storage = navigator.storage;
  var persisted = storage && storage.persist
    ? storage.persisted().then(function (kept) { return kept || storage.persist(); })
    : Promise.resolve(false);
  persisted.then(function (kept) {
    Module.vtPersistent = kept;
    if (!kept) console.log('vantorra: the browser did not grant persistent storage; it may clear the progress when short of space');
  }, function () {});
})();

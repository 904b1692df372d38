// The page's half of the store: progress lives in IndexedDB under /data, loaded before the game starts
// and written back after each durable write.
var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vt-store');
  FS.syncfs(true, function (err) {
    if (err) console.warn('vantorra: stored progress could not be loaded: ' + err);
    // Builds before kept replays here, which a page cannot hand out: they only took the site's space.
    try {
      for (var name of FS.readdir('/data/replays')) if (name !== '.' && name !== '..') FS.unlink('/data/replays/' + name);
      FS.rmdir('/data/replays');
    } catch (e) {}
    removeRunDependency('vt-store');
  });
});
// One sync at a time: a write during a sync asks for one more after it. A sync copies every changed file
// of /data in one IndexedDB transaction, taken between two frames, when no store commit is half done; a
// page closed or reloaded before the transaction completes keeps the copy before it whole.
Module.vtPersist = (function () {
  var busy = false, again = false;
  function run() {
    busy = true;
    again = false;
    Module.vtSyncing = true;
    FS.syncfs(false, function (err) {
      if (err) console.warn('vantorra: progress is not being saved: ' + err);
      busy = false;
      Module.vtSyncing = again;
      Module.vtSynced = (Module.vtSynced || 0) + 1;
      if (again) run();
    });
  }
  return function () { if (busy) again = true; else run(); };
})();

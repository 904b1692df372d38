// Where a page's start goes, read from outside the game so that any build of the page can be timed the same
// way: an init script notes, in the page's own clock (ms since navigation), when the WebAssembly is
// compiled, the content mounted, the store loaded, main() called, the first frame run, the files the
// loading scene opens (its first preload is the logo's end, its last the queue's), the main scene's first
// file (callback 1), the home page's buttons' first file (the fade's end), and the first frame whose
// pixels show those orange play buttons. Steps a build marks itself (performance.mark) override these.
'use strict';

// Runs in the page before its scripts. `window.vtTimeline` gathers the marks.
function pageTimeline() {
  const t = (window.vtTimeline = { marks: {}, frames: [] });
  const mark = (name) => {
    if (!(name in t.marks)) t.marks[name] = performance.now();
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function () {
      mark('wasm requested');
      return original.apply(this, arguments).then((result) => {
        mark('wasm compiled');
        return result;
      });
    };
  }
  // Files the game opens, matched by the end of their path.
  const opens = [
    ['/data/store.sqlite', 'store open'],
    ['external/common/logo5.atlas', 'loading scene'],
    ['images/ball_4.png', 'logo done'],
    ['external/effect/tv/Rewind_start.mp3', 'preloading done'],
    ['images/house0_sky_0.png', 'callback 1'],
    ['images/play_gs_0.png', 'fade done'],
  ];
  function watchFiles() {
    if (typeof FS === 'undefined' || FS.vtWatched) return;
    FS.vtWatched = true;
    const open = FS.open;
    FS.open = function (path) {
      if (typeof path === 'string') for (const [end, name] of opens) if (path.endsWith(end)) mark(name);
      return open.apply(this, arguments);
    };
    const syncfs = FS.syncfs;
    FS.syncfs = function (populate, callback) {
      if (typeof populate === 'function') return syncfs.apply(this, arguments);
      return syncfs.call(this, populate, function () {
        if (populate) mark('store loaded');
        return callback.apply(this, arguments);
      });
    };
  }
  // The page's Module is taken as it is assigned, so that its hooks run ours first.
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      if (!value || value.vtTimed) return;
      value.vtTimed = true;
      const pre = value.preRun ? [].concat(value.preRun) : [];
      value.preRun = [() => { mark('pre-run'); watchFiles(); }].concat(pre);
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        mark('main');
        if (initialized) return initialized.apply(this, arguments);
      };
      const monitor = value.monitorRunDependencies;
      value.monitorRunDependencies = function (left) {
        if (left === 0) mark('dependencies met');
        if (monitor) return monitor.apply(this, arguments);
      };
    },
  });
  // Every animation frame the game runs: its start and its end; after callback 1, whether the frame just
  // drawn shows the play buttons (read back before the browser composites it).
  const orange = (p, i) => p[i] > 200 && p[i + 1] > 80 && p[i + 1] < 190 && p[i + 2] < 90;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((stamp) => {
    const start = performance.now();
    const result = callback(stamp);
    const end = performance.now();
    if (!('main' in t.marks)) return result;
    t.frames.push([start, end]);
    if (t.frames.length === 1) mark('first frame');
    if ('callback 1' in t.marks && !('home' in t.marks) && module && module.ctx) {
      const gl = module.ctx;
      const bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      const p = new Uint8Array(8);
      const h = gl.drawingBufferHeight;
      // The buttons at (300, 640) and (435, 615) from the top left of a 640 × 1136 page.
      gl.readPixels(300, h - 1 - 640, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, p.subarray(0, 4));
      gl.readPixels(435, h - 1 - 615, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, p.subarray(4, 8));
      gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
      if (orange(p, 0) && orange(p, 4)) mark('home');
    }
    return result;
  });
}

// The marks (ms since navigation) and the frames the game ran before a given time.
async function readTimeline(page) {
  const t = await page.evaluate(() => window.vtTimeline);
  const resources = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /vantorra\.(wasm|data|js)$/.test(e.name))
    .map((e) => [e.name.split('/').pop(), e.responseEnd]));
  // A build that marks its own steps (performance.mark) is taken at its word.
  const own = await page.evaluate(() => performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]));
  const marks = Object.assign({}, t.marks, Object.fromEntries(own));
  for (const [name, end] of resources) marks[name + ' downloaded'] = end;
  const framesBefore = (time) => t.frames.filter(([start]) => start < time).length;
  return { marks, framesBefore, frames: t.frames };
}
function describeTimeline({ marks, framesBefore }) {
  return Object.entries(marks).sort((a, b) => a[1] - b[1])
    .map(([name, time]) => `${name} ${Math.round(time)} ms (frame ${framesBefore(time)})`).join(', ');
}

// The page's frames a second, counted over 3 s of its animation frames.
function framesPerSecond(page) {
  return page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 3000 ? (frames++, requestAnimationFrame(count)) : done(frames / 3));
    requestAnimationFrame(count);
  }));
}

module.exports = { pageTimeline, readTimeline, describeTimeline, framesPerSecond };

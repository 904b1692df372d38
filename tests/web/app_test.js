// The browser build as a phone's app, in headless Chromium: installable (manifest, icons, an active service
// worker), offline after the first visit, a round paused while the page is hidden, the history's Back as
// the game's, progress kept through an update of the build and a reload in the middle of a write, and the
// page on a phone and a tablet. Every wait reads the game's own state (the page's vt_page_state: the dump a
// script writes, with the view's fit); the time limits only bound a wait that would otherwise hang.
// Usage: node app_test.js BUILD-WEB-DIR SCREENSHOT-DIR
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const buildDir = process.argv[2];
const out = process.argv[3];
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}

const kStateNoGame = 21, kStatePaused = 22, kStateFailed = 24, kStateStarting = 25, kStateSwinging = 27;

// ---- the game's state -------------------------------------------------------------------------------
async function state(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module._vt_page_state && Module.UTF8ToString
    ? JSON.parse(Module.UTF8ToString(Module._vt_page_state())) : null)).catch(() => null);
}
// Polls the state until test(state) holds; the state that passed, or null after `seconds`.
async function until(page, test, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const s = await state(page);
    if (s && s.dump && test(s)) return s;
    await page.waitForTimeout(100);
  }
  return null;
}
function nodes(s) {
  const list = [];
  const walk = (n, shown, scale) => {
    const visible = shown && n.visible;
    const size = scale * n.scale[0];
    list.push({ ...n, shown: visible, size });
    for (const child of n.children) walk(child, visible, size);
  };
  if (s.dump.scene) walk(s.dump.scene, true, 1);
  return list;
}
const picture = (s, name) => nodes(s).find((n) => n.shown && n.content && n.content.endsWith('/' + name));
const hasClass = (s, name) => nodes(s).some((n) => n.class === name);
const game = (s) => s.dump.config;
const onHome = (s) => game(s).gameState === kStateNoGame && picture(s, 'play_gs_0.png') && !hasClass(s, 'OptionalWidget');
const paused = (s) => game(s).gameState === kStatePaused && hasClass(s, 'PauseWidget');

// A design point (origin bottom-left) in the page's CSS pixels, through the view's fit and the canvas's ratio.
async function cssPoint(page, s, [x, y]) {
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  const v = s.view;
  return { x: (v.viewportOrigin[0] + x * v.scale[0]) / ratio, y: (v.frame[1] - v.viewportOrigin[1] - y * v.scale[1]) / ratio };
}
async function touch(page, s, world) {
  const at = await cssPoint(page, s, world);
  await page.touchscreen.tap(at.x, at.y);
}
// The state once a picture has stood still, at one size, for a few looks (dialogs slide and grow in).
async function standing(page, name) {
  let last = null, still = 0;
  return until(page, (s) => {
    const n = picture(s, name);
    // A button waiting to grow in stands still at no size at all.
    if (!n || n.size <= 0) return (still = 0), false;
    const now = [n.world[0], n.world[1], n.size];
    still = last && now.every((v, i) => Math.abs(v - last[i]) < 0.01) ? still + 1 : 0;
    last = now;
    return still >= 3;
  }, 60);
}
// Taps a picture's button once it stands; again while `done` does not follow.
async function press(page, name, done = () => true) {
  for (let attempt = 0; attempt < 3; attempt++) {
    const s = await standing(page, name);
    if (!s) {
      const now = await state(page);
      console.log(`  no still '${name}' (state ${now && now.dump ? game(now).gameState : 'none'})`);
      return false;
    }
    await touch(page, s, picture(s, name).world);
    if (await until(page, done, 10)) return true;
  }
  return false;
}
// From the home page into a round whose crane swings a floor.
async function startRound(page) {
  if (!(await press(page, 'play_gs_0.png', (s) => hasClass(s, 'OptionalWidget')))) return null;
  if (!(await press(page, 'x.png', (s) => !hasClass(s, 'OptionalWidget')))) return null;
  return until(page, (s) => [kStateStarting, kStateSwinging].includes(game(s).gameState) && !hasClass(s, 'OptionalWidget'));
}
// Drops floors with taps when the hanging floor is over the tower's top, until the score reaches `floors`.
async function stack(page, floors) {
  const end = Date.now() + 120000;
  while (Date.now() < end) {
    const s = await state(page);
    if (!s || !s.dump) continue;
    const c = game(s);
    if (c.score >= floors) return c.score;
    if (c.gameState === kStateFailed || c.gameState === kStateNoGame) return c.score;
    if (c.gameState === kStateStarting || c.gameState === kStateSwinging) {
      const hanging = nodes(s).find((n) => n.class === 'BoxSprite' && n.shown && n.world[1] > 600);
      const tower = nodes(s).filter((n) => n.class === 'BoxSprite' && n.world[1] <= 600);
      const top = tower.length ? tower.reduce((a, b) => (a.world[1] > b.world[1] ? a : b)).world[0] : 320;
      if (hanging && Math.abs(hanging.world[0] - top) < 40) {
        await touch(page, s, [320, 500]);
        await until(page, (t) => game(t).score > c.score || game(t).gameState !== kStateSwinging, 20);
        continue;
      }
    }
    await page.waitForTimeout(20);
  }
  return -1;
}

// ---- serving a copy of the build ----------------------------------------------------------------------
function freePort() {
  return new Promise((done) => {
    const server = net.createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}
async function serve(dir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
    { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    if (await fetch(url).then((r) => r.ok, () => false)) break;
    await new Promise((r) => setTimeout(r, 100));
  }
  return { server, url };
}

async function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}
async function workerBuild(dir) {
  return /const build = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
}

(async () => {
  // The test deploys a new build into its copy, so the build folder itself is left as it was.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorra-app-'));
  for (const name of fs.readdirSync(buildDir))
    if (/\.(html|js|wasm|data|webmanifest|png)$/.test(name)) fs.copyFileSync(path.join(buildDir, name), path.join(site, name));
  const { server, url } = await serve(site);
  const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArgs });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorra-profile-'));
  const errors = [];
  const log = [];
  const watch = (page) => {
    page.on('console', (m) => {
      log.push(m.text());
      if (m.type() === 'error') errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  };
  let context = null;
  try {
    // ---- installable ------------------------------------------------------------------------------
    // A profile on disk, as a phone's browser has: an incognito one can install nothing.
    context = await chromium.launchPersistentContext(profile, {
      executablePath: '/usr/bin/chromium', args: chromiumArgs, viewport: { width: 640, height: 1136 }, hasTouch: true,
    });
    const page = context.pages()[0] || await context.newPage();
    watch(page);
    await page.goto(url);
    let s = await until(page, onHome, 120);
    check(!!s, 'the home page shows');
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    const parsed = manifest.data ? JSON.parse(manifest.data) : {};
    check(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0,
      `the page links its manifest (${manifest.errors.map((e) => e.message).join('; ') || 'no errors'})`);
    check(parsed.name === 'Vantorra' && parsed.short_name === 'Vantorra' && parsed.orientation === 'portrait' &&
      ['standalone', 'fullscreen'].includes(parsed.display) && /^#/.test(parsed.theme_color) && /^#/.test(parsed.background_color),
      'the manifest names the game, a full-screen display, portrait and its colours');
    const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      return [icon.sizes, `${img.naturalWidth}x${img.naturalHeight}`];
    })), parsed.icons || []);
    check(icons.length === 2 && icons.every(([said, real]) => said === real) &&
      icons.map(([said]) => said).join() === '192x192,512x512', `the icons are 192 and 512 pixels (${icons.join(' ')})`);
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
      return { state: registration.active.state, controlled: !!navigator.serviceWorker.controller };
    });
    check(worker.state === 'activated' && worker.controlled, 'the service worker is active and controls the page');
    const installable = await cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0,
      `the browser finds it installable (${installable.installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'})`);
    const build = await workerBuild(site);
    const cached = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.keys()).map((r) => new URL(r.url).pathname);
    }, 'vantorra-' + build);
    check(['/', '/index.html', '/vantorra.js', '/vantorra.wasm', '/vantorra.data', '/icon-512.png'].every((f) => cached.includes(f)),
      `the build's cache holds the page, script, WebAssembly and content (${cached.length} files)`);

    // ---- storage asked to persist -------------------------------------------------------------------
    const persistent = await page.evaluate(() => Module.vtPersistent);
    const refusals = log.filter((line) => /persistent storage/.test(line)).length;
    check(persistent === true ? refusals === 0 : refusals === 1,
      `persistent storage ${persistent ? 'granted' : 'refused, said once'} (${refusals} line(s))`);

    // ---- hidden and back ----------------------------------------------------------------------------
    s = await startRound(page);
    check(!!s, 'a tap on play and one on the options\' close start a round');
    const before = { music: s.dump.musicSwitch, effect: s.dump.effectSwitch };
    check(await stack(page, 1) >= 1, 'a floor is stacked');
    s = await until(page, (s) => game(s).gameState === kStateSwinging);
    const soundOn = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(soundOn === 'running', 'the sound plays in the round');
    // Another tab in front hides the page, as another app does on a phone.
    const other = await context.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    if (hidden !== 'hidden') {
      // This browser keeps every tab visible: the page is told it is hidden as it would be.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    const silent = await page.evaluate(() => Module.SDL2.audioContext.state);
    check(silent === 'suspended', `hidden, the sound stops (${silent}; ${hidden === 'hidden' ? 'a tab in front' : 'told hidden'})`);
    const away = await until(page, paused, 20);
    check(!!away, 'hidden, the round pauses');
    if (hidden === 'hidden') await page.bringToFront();
    else {
      await page.evaluate(() => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
      });
    }
    await other.close();
    const sound = await page.evaluate(() => new Promise((done) => setTimeout(() => done(Module.SDL2.audioContext.state), 200)));
    s = await until(page, paused, 20);
    check(!!s && sound === 'running', `back, the pause dialog shows and the sound resumes (${sound})`);
    check(!!s && s.dump.musicSwitch === before.music && s.dump.effectSwitch === before.effect, 'the sound switches are as they were');
    await page.screenshot({ path: path.join(out, 'app-paused.png') });

    // ---- the history's Back -----------------------------------------------------------------------
    const address = page.url();
    await page.goBack();
    s = await until(page, (s) => !hasClass(s, 'PauseWidget') && [kStateStarting, kStateSwinging].includes(game(s).gameState), 20);
    check(!!s && page.url() === address, 'Back closes the pause dialog, and the page stays');
    await page.goBack();
    s = await until(page, paused, 20);
    check(!!s && page.url() === address, 'Back pauses the round, and the page stays');
    check(await press(page, 'btn_main.png'), 'the pause dialog\'s home button is tapped');
    s = await until(page, onHome, 30);
    check(!!s, 'home again');
    const purse = game(s).coinCount;
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    check(page.url() === address && !!(await until(page, onHome, 10)), 'the keyboard\'s Escape on the home page keeps the page');
    await page.goBack();
    await page.waitForURL((u) => u.href !== address, { timeout: 20000 }).catch(() => {});
    check(page.url() !== address, `Back on the home page leaves the page (now ${page.url()})`);

    // ---- offline ------------------------------------------------------------------------------------
    await context.setOffline(true);
    await page.goto(url);
    s = await until(page, onHome, 120);
    check(!!s, 'offline, the page starts again and reaches the home page');
    check(!!s && game(s).coinCount === purse, `offline, the purse is kept (${s && game(s).coinCount} of ${purse})`);
    check(!!(await startRound(page)) && (await stack(page, 2)) >= 2, 'offline, a round is played');
    await page.screenshot({ path: path.join(out, 'app-offline-round.png') });
    await context.setOffline(false);

    // ---- an update of the build ---------------------------------------------------------------------
    // A new build is deployed: a changed page and the worker of another build name.
    const next = build.split('').reverse().join('');
    fs.writeFileSync(path.join(site, 'sw.js'), fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(build, next));
    fs.appendFileSync(path.join(site, 'index.html'), '<!-- the next build -->\n');
    s = await until(page, (s) => game(s).gameState !== kStatePaused, 5);
    const played = s && game(s).coinCount;
    await page.goto(url);
    await until(page, onHome, 120);
    const swapped = await page.waitForFunction((name) => caches.keys().then((names) => names.join() === name),
      'vantorra-' + next, { timeout: 60000, polling: 200 }).then(() => true, () => false);
    check(swapped, `the new build takes over and the old one's cache goes (${await cacheNames(page)})`);
    await page.goto(url);
    s = await until(page, onHome, 120);
    const markup = await page.evaluate(() => fetch('index.html').then((r) => r.text()));
    check(markup.includes('the next build'), 'the next start is the new build');
    check(!!s && game(s).coinCount === played, `the progress survives the update (${s && game(s).coinCount} of ${played})`);

    // ---- a reload in the middle of a write ----------------------------------------------------------
    // A slide of the mini-game commits its board; the page reloads itself at one moment of the copy that
    // follows: as the copy starts, with its IndexedDB transaction open and its writes queued, or a little
    // later. The board after the reload must be the one before the slide or the one after.
    const board = (s) => s.dump.progress.numberGame;
    const moments = {
      start: () => {
        const persist = Module.vtPersist;
        Module.vtPersist = () => { persist(); location.reload(); };
      },
      transaction: () => {
        const reconcile = IDBFS.reconcile;
        IDBFS.reconcile = (src, dst, done) => { reconcile(src, dst, done); location.reload(); };
      },
      later: () => {
        const persist = Module.vtPersist;
        Module.vtPersist = () => { persist(); setTimeout(() => location.reload(), 2); };
      },
    };
    let kept = 0, tries = 0;
    for (const [moment, arm] of Object.entries(moments)) {
      s = await until(page, onHome, 120);
      if (!s || !(await press(page, 'btn_minigame.png'))) break;
      s = await until(page, (s) => hasClass(s, 'NumberLayer') && board(s) !== '', 30);
      if (!s) break;
      // The old progress is the one whose copy is done.
      await page.waitForFunction(() => !Module.vtSyncing, null, { polling: 100, timeout: 30000 });
      const old = board((await state(page)));
      // The board the slide commits is said in the console just before the reload.
      await page.evaluate(([arm]) => {
        window.vtBefore = true;
        // eslint-disable-next-line no-eval
        (0, eval)('(' + arm + ')')();
        const persist = Module.vtPersist;
        Module.vtPersist = () => {
          console.log('vt-test board ' + JSON.parse(Module.UTF8ToString(Module._vt_page_state())).dump.progress.numberGame);
          persist();
        };
      }, [arm.toString()]);
      const said = new Promise((done) => {
        const listen = (m) => {
          if (!m.text().startsWith('vt-test board ')) return;
          page.off('console', listen);
          done(m.text().slice('vt-test board '.length));
        };
        page.on('console', listen);
      });
      let written = null;
      for (const k of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) {
        await page.keyboard.press(k).catch(() => {});
        written = await Promise.race([said, new Promise((done) => setTimeout(() => done(null), 3000))]);
        if (written) break;
      }
      if (!written) break;
      tries++;
      // The next page: one that has not been armed, with the game's main scene up.
      let reloaded = false;
      for (let wait = 0; wait < 1200 && !reloaded; wait++) {
        reloaded = await page.evaluate(() => !window.vtBefore).catch(() => false);
        if (!reloaded) await page.waitForTimeout(100);
      }
      s = await until(page, onHome, 120);
      const after = s && board(s);
      if (reloaded && (after === old || after === written)) kept++;
      console.log(`  reload ${moment}: ` + (!reloaded ? 'no reload' : after === old ? 'the old board' :
        after === written ? 'the new board' : 'neither: ' + after));
    }
    check(tries === 3 && kept === tries, `a reload during a write keeps the old or the new progress (${kept} of ${tries})`);
    check(!log.some((line) => /damaged|set aside/i.test(line)), 'no store was set aside');
    await context.close();
    context = null;

    // ---- a phone and a tablet -------------------------------------------------------------------------
    const screens = [
      { name: 'phone', width: 390, height: 844, ratio: 3, canvas: [1170, 2532] },
      { name: 'tablet', width: 820, height: 1180, ratio: 2, canvas: [1640, 2360] },
      // A large screen at a high ratio: the canvas is bounded, still sharper than the page's pixels.
      { name: 'large', width: 1024, height: 1366, ratio: 3, canvas: null },
    ];
    for (const screen of screens) {
      const device = await browser.newContext({
        viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.ratio,
        isMobile: true, hasTouch: true,
      });
      const tab = await device.newPage();
      watch(tab);
      await tab.goto(url);
      s = await until(tab, onHome, 120);
      const size = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      if (screen.canvas) {
        check(!!s && size.join() === screen.canvas.join(), `${screen.name}: the canvas draws at device pixels (${size.join(' x ')})`);
      } else {
        const pixels = size[0] * size[1];
        check(pixels <= 4194304 && size[0] > screen.width, `${screen.name}: the canvas is bounded (${size.join(' x ')})`);
      }
      if (screen.canvas && await standing(tab, 'play_gs_0.png'))
        await tab.screenshot({ path: path.join(out, `app-${screen.name}-home.png`) });
      // The page holds still under the finger: a swipe does not scroll it, a double tap does not zoom it,
      // a long press opens no menu and nothing is selected.
      const still = await tab.evaluate(() => {
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        const style = getComputedStyle(document.body);
        return {
          menu: !document.body.dispatchEvent(menu),
          select: style.userSelect === 'none' && getComputedStyle(Module.canvas).touchAction === 'none',
        };
      });
      const mid = { x: screen.width / 2, y: screen.height / 2 };
      await cdpSwipe(device, tab, mid);
      await tab.touchscreen.tap(mid.x, mid.y);
      await tab.touchscreen.tap(mid.x, mid.y);
      const view = await tab.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
        String(window.getSelection())]);
      check(still.menu && still.select && view[0] === 0 && view[1] === 0 && view[2] === 1 && view[3] === '',
        `${screen.name}: no scroll, zoom, selection or long-press menu (${JSON.stringify({ ...still, view })})`);
      // The fit: the play button is where the view puts it, and a touch there opens the options.
      if (screen.canvas) {
        s = await until(tab, onHome, 30);
        check(await press(tab, 'play_gs_0.png') && !!(await until(tab, (s) => hasClass(s, 'OptionalWidget'), 30)),
          `${screen.name}: a touch on play opens the options`);
        await until(tab, (s) => picture(s, 'x.png'), 10);
        await tab.waitForTimeout(1000);  // only for the picture: the dialog's slide has ended
        await tab.screenshot({ path: path.join(out, `app-${screen.name}-options.png`) });
      }
      await device.close();
    }
    check(errors.length === 0, 'the console shows no error' + (errors.length ? ': ' + errors.join(' | ') : ''));
  } finally {
    if (context) await context.close().catch(() => {});
    await browser.close();
    server.kill();
    for (const dir of [site, profile]) fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(failures.length ? `${failures.length} app check(s) failed` : 'all app checks passed');
  process.exit(failures.length ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

// A finger dragged up the middle of the page, as a page would scroll by.
async function cdpSwipe(context, page, mid) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.synthesizeScrollGesture', { x: mid.x, y: mid.y, yDistance: -300, gestureSourceType: 'touch', speed: 2000 });
  await cdp.detach();
}

// Plays the browser build in headless Chromium: the home page appears, a tap reaches the game and starts the
// sound, a boost bought with coins is still paid for after a reload, a damaged store is set aside, and a
// resized page keeps the design fitted. Prints the figures (the start step by step, the time to the home
// page, frame rates).
//
// The page runs the game in frames of exactly 1/60 s (?fixed-step), and every wait is for the game's own
// state or for a number of its frames (the page's Module._vt_page_* functions), never for the clock: a
// busy machine that gives the page few frames a second makes the test slower, not different. The clock
// only bounds a wait that never ends.
const { chromium } = require('playwright-core');
const path = require('path');
const { pageTimeline, readTimeline, describeTimeline, framesPerSecond } = require('./timeline');

const url = process.argv[2];
const out = process.argv[3];
const W = 640, H = 1136;  // the viewport is the design size, so design points map one to one
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}
const at = (x, y) => ({ x, y: H - y });  // design points have their origin at the bottom left
// How long one wait for the game may take on a busy machine before the test gives up on it, and the whole run.
const patience = 5 * 60 * 1000;
setTimeout(() => {
  console.error('FAIL the browser test did not end within 30 minutes');
  process.exit(1);
}, 30 * 60 * 1000).unref();

// In every page, before the game's script: what the game says of itself. vtFrames() is -1 until the game's
// main() has run; vtGame() is its dump (progress and the running scene's node tree), null until then.
function gameHooks() {
  const started = () => typeof Module !== 'undefined' && Module.calledRun && Module._vt_page_frames;
  window.vtFrames = () => (started() ? Module._vt_page_frames() : -1);
  window.vtGame = () => (window.vtFrames() > 0 ? JSON.parse(Module.UTF8ToString(Module._vt_page_dump())) : null);
  // A visible node (all its parents visible too) that passes the test, or null.
  window.vtFind = (node, test) => {
    if (!node || !node.visible) return null;
    if (test(node)) return node;
    for (const child of node.children) {
      const found = window.vtFind(child, test);
      if (found) return found;
    }
    return null;
  };
  window.vtShows = (game, what) =>
    !!(game && window.vtFind(game.scene, (n) => n.class === what || n.content === 'images/' + what));
}
// Waits until `test(game, arg)` holds in the page, `game` being its dump; the test runs in the page.
function untilGame(page, test, arg) {
  return page.waitForFunction(([source, arg]) => {
    const game = window.vtGame && window.vtGame();
    return !!game && new Function('game', 'arg', 'return (' + source + ')(game, arg);')(game, arg);
  }, [test.toString(), arg], { timeout: patience, polling: 200 }).then(() => true, () => false);
}
// Waits until the game has stepped n more frames.
async function frames(page, n) {
  const from = await page.evaluate(() => window.vtFrames());
  return page.waitForFunction((to) => window.vtFrames() >= to, Math.max(from, 0) + n,
                              { timeout: patience, polling: 100 }).then(() => true, () => false);
}
const game = (page) => page.evaluate(() => window.vtGame());
// VT_WEB_SLOWDOWN=N runs the game's pages N times slower (Chromium's CPU throttling), as a busy machine
// would: the test must pass all the same.
async function throttled(page) {
  const slowdown = Number(process.env.VT_WEB_SLOWDOWN || 1);
  if (slowdown > 1) await (await page.context().newCDPSession(page)).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  return page;
}

// Pictures are decoded and measured inside a blank page of their own: only the figures cross over.
let lab = null;
let shots = 0;
async function pixels(page, shot) {
  const id = 'shot' + shots++;
  await lab.evaluate(async ([id, data]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    (window.shots = window.shots || {})[id] = g.getImageData(0, 0, img.width, img.height);
  }, [id, shot.toString('base64')]);
  return id;
}
function rgb(id, x, y) {
  return lab.evaluate(([id, x, y]) => {
    const p = window.shots[id];
    const i = (Math.round(y) * p.width + Math.round(x)) * 4;
    return [p.data[i], p.data[i + 1], p.data[i + 2]];
  }, [id, x, y]);
}
// Mean absolute channel difference of two pictures over a rectangle.
function difference(a, b, rect) {
  return lab.evaluate(([a, b, [x0, y0, x1, y1]]) => {
    const p = window.shots[a].data, q = window.shots[b].data, w = window.shots[a].width;
    let sum = 0, n = 0;
    for (let y = y0; y < y1; y++)
      for (let x = x0; x < x1; x++) {
        const i = (y * w + x) * 4;
        for (let k = 0; k < 3; k++) sum += Math.abs(p[i + k] - q[i + k]);
        n += 3;
      }
    return sum / n;
  }, [a, b, rect]);
}
const orange = ([r, g, b]) => r > 200 && g > 80 && g < 190 && b < 90;
const sky = ([r, g, b]) => b > 200 && r < 200;

async function shoot(page, name) {
  const shot = await page.screenshot({ path: path.join(out, name + '.png') });
  return pixels(page, shot);
}
// Three pictures of the purse, 24 frames apart, so that a leaf drifting past one of them does not count.
async function purseShots(page, name) {
  const list = [await shoot(page, name)];
  for (let i = 0; i < 2; i++) {
    await frames(page, 24);
    list.push(await pixels(page, await page.screenshot()));
  }
  return list;
}
async function purseDifference(a, b) {
  let least = Infinity;
  for (const x of a) for (const y of b) least = Math.min(least, await difference(x, y, purse));
  return least;
}
// The home page as the game has it (the main scene, no round, the play button up), then as it looks: its
// orange play buttons, once they have had a second to grow. The time it took, or -1.
async function untilHome(page, started) {
  const home = (game) => game.config.gameState === 21 && window.vtShows(game, 'MainScene') &&
                         window.vtShows(game, 'play_gs_0.png');
  if (!(await untilGame(page, home))) return -1;
  for (let i = 0; i < 10; i++) {
    await frames(page, i ? 30 : 60);
    const p = await pixels(page, await page.screenshot());
    if (orange(await rgb(p, 300, 640)) && orange(await rgb(p, 435, 615))) return Date.now() - started;
  }
  return -1;
}
// The game's page, run in frames of exactly 1/60 s.
const gameUrl = url + (url.includes('?') ? '&' : '?') + 'fixed-step';
const purse = [440, 30, 560, 75];  // the home page's purse digits, in page pixels

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  await context.addInitScript(gameHooks);
  await context.addInitScript(pageTimeline);
  lab = await browser.newPage();
  const page = await throttled(await context.newPage());
  const log = [];
  const errors = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));

  let started = Date.now();
  await page.goto(gameUrl);
  // The loading scene: the logo's board in the middle of a dark screen, looked for until the main scene
  // takes over.
  let logo = false;
  await page.waitForFunction(() => window.vtFrames() > 0, null, { timeout: patience, polling: 100 }).catch(() => {});
  while (!logo && Date.now() - started < patience) {
    const mainUp = await page.evaluate(() => window.vtShows(window.vtGame(), 'MainScene'));
    const id = await pixels(page, await page.screenshot({ path: path.join(out, 'web-loading.png') }));
    const [board, corner] = [await rgb(id, 320, 660), await rgb(id, 20, 20)];
    logo = board[0] > 220 && board[1] > 200 && board[2] > 160 && corner[0] + corner[1] + corner[2] < 60;
    if (!logo && mainUp) break;
    if (!logo) await frames(page, 6);
  }
  check(logo, 'the loading scene shows the logo');
  const toHome = await untilHome(page, started);
  check(toHome > 0, `the home page shows (after ${toHome} ms)`);
  // Where the start-up goes, step by step (frames of 1/60 s here: a slow machine stretches the logo and
  // the fade, which tests/web/bench measures in real time).
  console.log(`figure: the start: ${describeTimeline(await readTimeline(page))}`);
  const homes = await purseShots(page, 'web-home');
  const home = homes[0];
  check(sky(await rgb(home, 60, 300)), 'the sky is drawn above the logo');

  const fps = await framesPerSecond(page);
  console.log(`figure: ${fps.toFixed(1)} frames per second on the home page`);

  await page.mouse.click(at(321, 523).x, at(321, 523).y);  // GUEST
  // The boosts dialog, once it has had a second to open.
  await untilGame(page, (game) => window.vtShows(game, 'OptionalWidget'));
  await frames(page, 60);
  const boosts = await shoot(page, 'web-boosts');
  check(await difference(home, boosts, [100, 430, 540, 700]) > 20, 'the tap on GUEST opens the boosts dialog');
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running',
                             null, { timeout: 30000, polling: 100 }).catch(() => {});
  check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state) === 'running',
        'the sound starts with the first tap');

  const before = await pixels(page, await page.screenshot());
  const coins = (await game(page)).config.coinCount;
  await page.mouse.click(210, 565);  // the double-coins boost, 200 coins
  // The purse pays, and its digits have a second to change.
  const paid = await untilGame(page, (game, coins) => game.config.coinCount === coins - 200, coins);
  await frames(page, 60);
  const bought = await shoot(page, 'web-bought');
  check(paid && await difference(before, bought, purse) > 8, 'buying the boost changes the purse');
  await page.waitForFunction(() => (Module.vtSynced || 0) > 0, null, { timeout: patience, polling: 100 }).catch(() => {});
  check(await page.evaluate(() => (Module.vtSynced || 0) > 0), 'the store was copied to IndexedDB');

  // The round: closing the dialog brings the crane; taps while it is over the tower stack floors.
  await page.mouse.click(at(580, 738).x, at(580, 738).y);
  await page.waitForFunction(() => window.vtFrames() > 0 && Module._vt_page_aim() >= 0, null,
                             { timeout: patience, polling: 100 }).catch(() => {});
  const score = [520, 120, 625, 200];
  // Aiming: after each frame the page asks the game whether a tap now drops the swinging floor square on
  // the tower, and taps then, as a player would, through the canvas's own mouse events. The game steps
  // 1/60 s a frame, so the moment comes on the same frame however slowly the frames come.
  await page.evaluate(() => {
    window.vtAim = { armed: false, taps: 0 };
    Module.postMainLoop = () => {
      if (!window.vtAim.armed || Module._vt_page_aim() !== 1) return;
      const c = Module.canvas;
      const box = c.getBoundingClientRect();
      const at = { clientX: box.left + box.width / 2, clientY: box.top + box.height * (1 - 436 / 1136), bubbles: true, button: 0 };
      // SDL takes a button's place from the last move, as a real mouse would have made one.
      c.dispatchEvent(new MouseEvent('mousemove', at));
      c.dispatchEvent(new MouseEvent('mousedown', at));
      c.dispatchEvent(new MouseEvent('mouseup', at));
      window.vtAim.armed = false;
      window.vtAim.taps++;
    };
  });
  let first = null, drops = 0, rose = false;
  while ((drops < 3 || !rose) && drops < 6) {
    const scoreBefore = (await game(page)).config.score;
    await page.evaluate(() => { window.vtAim.armed = true; });
    const tapped = await page.waitForFunction(() => !window.vtAim.armed, null, { timeout: patience, polling: 100 })
      .then(() => true, () => false);
    if (!tapped) break;
    drops++;
    // The floor has landed and been counted, the crane brings the next one, and the score's digits have
    // had half a second to change.
    if (!(await untilGame(page, (game, before) => game.config.score > before && [25, 27].includes(game.config.gameState),
                          scoreBefore))) break;
    await frames(page, 30);
    const now = await pixels(page, await page.screenshot());
    if (first === null) first = now;
    else rose = (await difference(first, now, score)) > 8;
  }
  await page.evaluate(() => { Module.postMainLoop = null; });
  const stacked = await shoot(page, 'web-round');
  check(rose, `the score rises as floors stack (${drops} taps with the crane over the tower)`);
  const roundFps = await framesPerSecond(page);
  console.log(`figure: ${roundFps.toFixed(1)} frames per second in a round`);

  // A page keeps the progress alone: no replay of its session (nobody could take it out), and an earlier
  // build's replays are dropped at the next start.
  const replaysKept = () => page.evaluate(() => FS.readdir('/data').includes('replays'));
  check(!(await replaysKept()), 'a played round leaves no replay in the page\'s storage');
  await page.evaluate(() => new Promise((done) => {
    try { FS.mkdir('/data/replays'); } catch (e) {}  // an earlier build made it already
    FS.writeFile('/data/replays/2026-12-31_10-00-00.vtreplay', 'kept by an earlier build');
    FS.syncfs(false, done);
  }));
  started = Date.now();
  await page.reload();
  check(await untilHome(page, started) > 0, 'the home page shows again after a reload');
  check(!(await replaysKept()), 'an earlier build\'s replays are gone after the reload');
  const reloaded = await purseShots(page, 'web-reloaded');
  check(await purseDifference(homes, reloaded) > 8, 'the purse after the reload is not the starting one');

  // A damaged store: the game sets it aside with a line and starts afresh.
  await page.evaluate(() => new Promise((done) => {
    FS.writeFile('/data/store.sqlite', 'this is not a database, just damage');
    FS.syncfs(false, done);
  }));
  log.length = 0;
  await page.reload();
  check(await untilHome(page, Date.now()) > 0, 'a damaged store still reaches the home page');
  check(log.some((line) => /damaged|set aside/i.test(line)), 'the damaged store is named in one line');
  const fresh = await purseShots(page, 'web-fresh');
  check(await purseDifference(homes, fresh) < 6, 'after the damaged store the purse starts afresh');
  check(await purseDifference(reloaded, fresh) > 8, 'the fresh purse is not the one that was bought from');

  // A wider page: the canvas follows it, and the whole laid-out game shows, with bars at the sides
  // (refitted without borders, a tall layout lost its top and bottom and the controls there).
  await page.setViewportSize({ width: 900, height: 600 });
  await frames(page, 60);
  const wide = await shoot(page, 'web-wide');
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 900 * 1 && size[1] === 600, `the canvas fills the page (${size})`);
  const bar = ([r, g, b]) => r + g + b < 60;
  check(sky(await rgb(wide, 300, 8)) && bar(await rgb(wide, 20, 20)) && bar(await rgb(wide, 880, 20)),
    'a wider page shows the whole game: the sky up to the top edge, bars at the sides');

  // A phone: the same tap by touch reaches the same button.
  const phone = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, isMobile: true });
  await phone.addInitScript(gameHooks);
  const touchPage = await throttled(await phone.newPage());
  await touchPage.goto(gameUrl);
  check(await untilHome(touchPage, Date.now()) > 0, 'the home page shows on a touch screen');
  // Back on the home page leaves a phone's app; a page stays, and goes on answering.
  await touchPage.keyboard.press('Escape');
  await frames(touchPage, 60);
  const untouched = await pixels(touchPage, await touchPage.screenshot());
  await touchPage.touchscreen.tap(at(321, 523).x, at(321, 523).y);
  await untilGame(touchPage, (game) => window.vtShows(game, 'OptionalWidget'));
  await frames(touchPage, 60);
  const touched = await shoot(touchPage, 'web-touch');
  check(await difference(untouched, touched, [100, 430, 540, 700]) > 20, 'after Back, a touch on GUEST opens the boosts dialog');

  check(errors.length === 0, 'the console shows no error' + (errors.length ? ': ' + errors.join(' | ') : ''));
  console.log(log.filter((line) => /vantorra/i.test(line)).join('\n'));
  await browser.close();
  console.log(failures.length ? `${failures.length} browser check(s) failed` : 'all browser checks passed');
  process.exit(failures.length ? 1 : 0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

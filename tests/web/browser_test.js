// Plays the browser build in headless Chromium: the home page appears, a tap reaches the game and starts the
// sound, a boost bought with coins is still paid for after a reload, a damaged store is set aside, and a
// resized page keeps the design fitted. Prints the figures (time to the home page, frame rate).
const { chromium } = require('playwright-core');
const path = require('path');

const url = process.argv[2];
const out = process.argv[3];
const W = 640, H = 1136;  // the viewport is the design size, so design points map one to one
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures.push(what);
}
const at = (x, y) => ({ x, y: H - y });  // design points have their origin at the bottom left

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
// The middle of the crane's yellow cab along one row, or -1 when it is not on the screen.
function craneCentre(id, y) {
  return lab.evaluate(([id, y]) => {
    const p = window.shots[id];
    let first = -1, last = -1;
    for (let x = 0; x < p.width; x++) {
      const i = (y * p.width + x) * 4;
      const [r, g, b] = [p.data[i], p.data[i + 1], p.data[i + 2]];
      if (r > 220 && g > 170 && g < 225 && b < 110) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return last - first > 60 ? (first + last) / 2 : -1;
  }, [id, y]);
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
// Three pictures of the purse, 0.4 s apart, so that a leaf drifting past one of them does not count.
async function purseShots(page, name) {
  const list = [await shoot(page, name)];
  for (let i = 0; i < 2; i++) {
    await page.waitForTimeout(400);
    list.push(await pixels(page, await page.screenshot()));
  }
  return list;
}
async function purseDifference(a, b) {
  let least = Infinity;
  for (const x of a) for (const y of b) least = Math.min(least, await difference(x, y, purse));
  return least;
}
async function untilHome(page, started) {
  for (let i = 0; i < 120; i++) {
    const p = await pixels(page, await page.screenshot());
    if (orange(await rgb(p, 300, 640)) && orange(await rgb(p, 435, 615))) return Date.now() - started;
    await page.waitForTimeout(250);
  }
  return -1;
}
const purse = [440, 30, 560, 75];  // the home page's purse digits, in page pixels

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  lab = await browser.newPage();
  const page = await context.newPage();
  const log = [];
  const errors = [];
  page.on('console', (m) => {
    log.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));

  let started = Date.now();
  await page.goto(url);
  // The loading scene: the logo's board in the middle of a dark screen.
  let logo = false;
  for (let i = 0; i < 80 && !logo; i++) {
    const id = await pixels(page, await page.screenshot({ path: path.join(out, 'web-loading.png') }));
    const [board, corner] = [await rgb(id, 320, 660), await rgb(id, 20, 20)];
    logo = board[0] > 220 && board[1] > 200 && board[2] > 160 && corner[0] + corner[1] + corner[2] < 60;
    if (!logo) await page.waitForTimeout(100);
  }
  check(logo, 'the loading scene shows the logo');
  const toHome = await untilHome(page, started);
  check(toHome > 0, `the home page shows (after ${toHome} ms)`);
  // Where the start-up goes: the downloads end long before the loading scene's own timeline does.
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => /vantorra\.(wasm|data|js)$/.test(e.name))
    .map((e) => `${e.name.split('/').pop()} ${Math.round(e.responseEnd)} ms`).join(', '));
  console.log(`figure: downloaded after navigation: ${loaded}`);
  const homes = await purseShots(page, 'web-home');
  const home = homes[0];
  check(sky(await rgb(home, 60, 300)), 'the sky is drawn above the logo');

  const fps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 3000 ? (frames++, requestAnimationFrame(count)) : done(frames / 3));
    requestAnimationFrame(count);
  }));
  console.log(`figure: ${fps.toFixed(1)} frames per second on the home page`);

  await page.mouse.click(at(321, 523).x, at(321, 523).y);  // GUEST
  await page.waitForTimeout(2500);
  const boosts = await shoot(page, 'web-boosts');
  check(await difference(home, boosts, [100, 430, 540, 700]) > 20, 'the tap on GUEST opens the boosts dialog');
  check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state) === 'running',
        'the sound starts with the first tap');

  const before = await pixels(page, await page.screenshot());
  await page.mouse.click(210, 565);  // the double-coins boost, 200 coins
  await page.waitForTimeout(2500);
  const bought = await shoot(page, 'web-bought');
  check(await difference(before, bought, purse) > 8, 'buying the boost changes the purse');
  await page.waitForFunction(() => (Module.vtSynced || 0) > 0, null, { timeout: 10000 }).catch(() => {});
  check(await page.evaluate(() => (Module.vtSynced || 0) > 0), 'the store was copied to IndexedDB');

  // The round: closing the dialog brings the crane; taps while it is over the tower stack floors.
  await page.mouse.click(at(580, 738).x, at(580, 738).y);
  await page.waitForTimeout(2000);
  const score = [520, 120, 625, 200];
  // Aiming: after each frame the page looks at one row of the canvas for the crane's yellow cab and taps
  // the moment it is over the tower, as a player would, through the canvas's own mouse events.
  await page.evaluate(() => {
    const row = document.createElement('canvas');
    row.width = Module.canvas.width;
    row.height = 1;
    const g = row.getContext('2d', { willReadFrequently: true });
    window.vtAim = { armed: false, taps: 0 };
    Module.postMainLoop = () => {
      if (!window.vtAim.armed) return;
      const c = Module.canvas, y = Math.round(c.height * 150 / 1136);
      g.drawImage(c, 0, y, c.width, 1, 0, 0, c.width, 1);
      const d = g.getImageData(0, 0, c.width, 1).data;
      let first = -1, last = -1;
      for (let x = 0; x < c.width; x++) {
        const [r, gr, b] = [d[4 * x], d[4 * x + 1], d[4 * x + 2]];
        if (r > 220 && gr > 170 && gr < 225 && b < 110) {
          if (first < 0) first = x;
          last = x;
        }
      }
      const mid = c.width / 2;
      if (last - first < c.width / 10 || Math.abs((first + last) / 2 - mid) > c.width / 40) return;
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
    await page.evaluate(() => { window.vtAim.armed = true; });
    const tapped = await page.waitForFunction(() => !window.vtAim.armed, null, { timeout: 15000 }).then(() => true, () => false);
    if (!tapped) break;
    drops++;
    await page.waitForTimeout(2000);
    const now = await pixels(page, await page.screenshot());
    if (first === null) first = now;
    else rose = (await difference(first, now, score)) > 8;
  }
  await page.evaluate(() => { Module.postMainLoop = null; });
  const stacked = await shoot(page, 'web-round');
  check(rose, `the score rises as floors stack (${drops} taps with the crane over the tower)`);
  const roundFps = await page.evaluate(() => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const count = () => (performance.now() - start < 3000 ? (frames++, requestAnimationFrame(count)) : done(frames / 3));
    requestAnimationFrame(count);
  }));
  console.log(`figure: ${roundFps.toFixed(1)} frames per second in a round`);

  started = Date.now();
  await page.reload();
  check(await untilHome(page, started) > 0, 'the home page shows again after a reload');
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

  // A wider page: the canvas follows it, and the design is refitted without borders.
  await page.setViewportSize({ width: 900, height: 600 });
  await page.waitForTimeout(1500);
  const wide = await shoot(page, 'web-wide');
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(size[0] === 900 * 1 && size[1] === 600, `the canvas fills the page (${size})`);
  check(sky(await rgb(wide, 20, 20)) && sky(await rgb(wide, 880, 20)), 'no border on a wider page: the sky reaches both edges');

  // A phone: the same tap by touch reaches the same button.
  const phone = await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true, isMobile: true });
  const touchPage = await phone.newPage();
  await touchPage.goto(url);
  check(await untilHome(touchPage, Date.now()) > 0, 'the home page shows on a touch screen');
  // Back on the home page leaves a phone's app; a page stays, and goes on answering.
  await touchPage.keyboard.press('Escape');
  await touchPage.waitForTimeout(1000);
  const untouched = await pixels(touchPage, await touchPage.screenshot());
  await touchPage.touchscreen.tap(at(321, 523).x, at(321, 523).y);
  await touchPage.waitForTimeout(2500);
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

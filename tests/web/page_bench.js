// Two builds of the page side by side in headless Chromium: each turn loads both (in alternating order,
// each in a fresh browser context, so every start is a first visit), times the start step by step
// (timeline.js), then counts frames for 3 s on the home page and 3 s in a round. Prints each run, the
// medians and the ratios of the pairs (new / base).
// Usage: node page_bench.js BASE-URL NEW-URL [TURNS]
const { chromium } = require('playwright-core');
const { pageTimeline, readTimeline, describeTimeline, framesPerSecond } = require('./timeline');

const [baseUrl, newUrl] = process.argv.slice(2, 4);
const turns = Number(process.argv[4] || 5);
const W = 640, H = 1136;
const wait = 120 * 1000;

const median = (list) => {
  const s = list.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};

async function run(browser, url) {
  const context = await browser.newContext({ viewport: { width: W, height: H } });
  await context.addInitScript(pageTimeline);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.vtTimeline && 'home' in window.vtTimeline.marks, null,
                             { timeout: wait, polling: 100 });
  const timeline = await readTimeline(page);
  const home = await framesPerSecond(page);
  // The round: GUEST, then the boosts dialog's close; the crane swings.
  await page.mouse.click(321, H - 523);
  await page.waitForTimeout(1500);
  await page.mouse.click(580, H - 738);
  await page.waitForTimeout(2000);
  const round = await framesPerSecond(page);
  await context.close();
  return { timeline, home, round };
}

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
  const runs = { base: [], new: [] };
  for (let turn = 0; turn < turns; turn++) {
    const order = turn % 2 ? ['new', 'base'] : ['base', 'new'];
    for (const side of order) {
      const r = await run(browser, side === 'base' ? baseUrl : newUrl);
      runs[side].push(r);
      const m = r.timeline.marks;
      console.log(`turn ${turn + 1} ${side}: home ${Math.round(m.home)} ms, ${r.home.toFixed(1)} fps home, ` +
                  `${r.round.toFixed(1)} fps round`);
      console.log(`  ${describeTimeline(r.timeline)}`);
    }
  }
  const figure = (side, f) => runs[side].map(f);
  const ratios = (f) => runs.new.map((r, i) => f(r) / f(runs.base[i]));
  const show = (name, f, digits) => {
    const [b, n, q] = [figure('base', f), figure('new', f), ratios(f)];
    console.log(`${name}: base median ${median(b).toFixed(digits)} (${b.map((x) => x.toFixed(digits)).join(' ')}), ` +
                `new median ${median(n).toFixed(digits)} (${n.map((x) => x.toFixed(digits)).join(' ')}), ` +
                `ratio median ${median(q).toFixed(2)} (pairs ${q.map((x) => x.toFixed(2)).join(' ')})`);
  };
  show('time to the end of the fade, ms', (r) => r.timeline.marks['fade done'], 0);
  show('time to the home page with its buttons grown, ms', (r) => r.timeline.marks.home, 0);
  show('fps home', (r) => r.home, 1);
  show('fps round', (r) => r.round, 1);
  // The steps of the start, as medians of each side.
  const stepsOf = (r) => {
    const m = r.timeline.marks;
    const at = (name) => m[name];
    // Wall time the logo lost to frames slower than the page's longest step of game time (1/20 s).
    let stepped = 0;
    const starts = r.timeline.frames.map(([start]) => start).filter((s) => s >= at('first frame') && s <= at('logo done'));
    for (let i = 1; i < starts.length; i++) stepped += Math.min(starts[i] - starts[i - 1], 50);
    return {
      'to main()': at('main'),
      'main() to first frame': at('first frame') - at('main'),
      'first frame to logo done': at('logo done') - at('first frame'),
      'of it lost to slow frames': at('logo done') - at('first frame') - stepped,
      'preloading': at('preloading done') - at('logo done'),
      'to callback 1': at('callback 1') - at('preloading done'),
      'fade': at('fade done') - at('callback 1'),
      'buttons grow': at('home') - at('fade done'),
    };
  };
  for (const side of ['base', 'new']) {
    const list = runs[side].map(stepsOf);
    console.log(`${side} steps (medians, ms): ` + Object.keys(list[0])
      .map((k) => `${k} ${Math.round(median(list.map((s) => s[k])))}`).join(', '));
  }
  await browser.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

// The web build played as on a phone: headless Chromium with a phone's screen (844 x 390 CSS
// pixels, device scale 3, touch) opens the game from a local server, shows the loading screen,
// finds the manifest and an installable page, enters the battle, throws by touch swipes until an
// enemy falls, runs no frames while the page is hidden, lets the castle fall, and after a reload
// finds the record with what the battle banked. Held upright (390 x 844) a swipe throws too.
// Then, with the server stopped and the network offline, a reload still starts the game; and a
// new build on the server replaces the cached set as a whole. What the game does is read from
// its log on the console.
// Usage: node play.test.js <site folder> [folder for screenshots] [program folder] [gatehold-server]
//   The program folder (the compiled gatehold.js, .wasm, .data) makes the new build; with the
//   native gatehold-server the page also plays against it (services.js).
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { Browser, delay, waitFor } = require('./browser');
const { serve } = require('../../scripts/web/serve');
const { checkGameServices } = require('./services');

const root = path.resolve(__dirname, '../..');
const builtSite = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || 'build/web-test');
const program = path.resolve(process.argv[4] || 'build/web-cmake/program');
const servicesProgram = process.argv[5] ? path.resolve(process.argv[5]) : '';
const phone = { width: 844, height: 390, scale: 3 };
const upright = { width: 390, height: 844, scale: 3 };
const deadlineMs = 420000;

// The game's log lines of interest.
const recordLine = /Player record: Diamonds (\d+), Max_Points (\d+), Tutorial "([^"]*)"/;
const eventLine = /Run event (\{.*\})$/;

function events(page, name) {
  return page.lines
    .map((line) => eventLine.exec(line))
    .filter(Boolean)
    .map((match) => JSON.parse(match[1]))
    .filter((event) => event.event === name);
}

// The tutorial's close button, as the battle lays it out: (305, 190) reference pixels right of
// and above the screen's centre, on a canvas that fits its 1280 x 720 reference pixels inside
// the screen (the smaller of the width and height ratios).
function tutorialClose() {
  const width = phone.width * phone.scale;
  const height = phone.height * phone.scale;
  const scale = Math.min(width / 1280, height / 720);
  return [(width / 2 + 305 * scale) / phone.scale, (height / 2 - 190 * scale) / phone.scale];
}

// A short quick flick up and to the right at 30 degrees from in front of the hero, as a finger
// makes it: down for a few frames, two moves, up. Swipes are measured in CSS points, and 50 of
// them, just over the 40 that make a swipe, land the projectile near the castle, where the
// enemies stop to strike.
const flickVector = [43, -25];
function flickPoints(start) {
  return [0, 0.5, 1].map((share) => [start[0] + flickVector[0] * share, start[1] + flickVector[1] * share]);
}

async function flick(page) {
  await page.touch(flickPoints([100, 300]), [80, 40, 40]);
}

// The same flick while a second finger rests on the right of the screen, outside the aiming
// area: it goes down after the first, so the first is still the one that throws.
async function flickBesideRestingFinger(page) {
  const { Input } = page.client;
  const point = ([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
  const resting = point([820, 200], 2);
  const sent = [Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [point([100, 300], 1)] })];
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [point([100, 300], 1), resting] }));
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [point(flickPoints([100, 300])[1], 1), resting] }));
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [point(flickPoints([100, 300])[2], 1), resting] }));
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [resting] }));
  await delay(200);
  sent.push(Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] }));
  await Promise.all(sent);
}

// What the loading screen showed, from before the page's own script runs.
const watchLoader = `
  window.loaderSeen = { texts: [], widths: [], title: '' };
  document.addEventListener('DOMContentLoaded', () => {
    const loader = document.getElementById('loader');
    if (!loader) return;
    const note = () => {
      const seen = window.loaderSeen;
      const text = document.getElementById('status').textContent;
      if (seen.texts[seen.texts.length - 1] !== text) seen.texts.push(text);
      seen.widths.push(parseFloat(document.getElementById('fill').style.width) || 0);
      seen.title = loader.querySelector('h1').textContent;
    };
    note();
    new MutationObserver(note).observe(loader, { subtree: true, childList: true, characterData: true, attributes: true });
  });`;

async function checkLoadingScreen(page) {
  await waitFor('the loading screen gone', () => page.evaluate(
    "document.getElementById('loader').classList.contains('gone')"), 30000);
  const seen = await page.evaluate('window.loaderSeen');
  assert.strictEqual(seen.title, 'Gatehold', 'the loading screen shows the title');
  assert.ok(seen.texts.includes('Starting...'), `"Starting..." while the program starts (${seen.texts})`);
  assert.ok(seen.widths.every((w, i) => i === 0 || w >= seen.widths[i - 1]), `the bar never runs back (${seen.widths})`);
  assert.strictEqual(seen.widths[seen.widths.length - 1], 100, 'the bar fills over every file');
  assert.ok(seen.widths.some((w) => w > 0 && w < 100), `the bar moves while the files come (${seen.widths})`);
}

async function checkInstallable(page) {
  await waitFor('the service worker in charge', () => page.evaluate('!!navigator.serviceWorker.controller'), 30000);
  const manifest = await page.client.Page.getAppManifest({});
  assert.match(manifest.url, /manifest\.webmanifest$/, 'the page names its manifest');
  assert.deepStrictEqual(manifest.errors, [], 'the manifest reads without errors');
  const { installabilityErrors } = await page.client.Page.getInstallabilityErrors();
  assert.deepStrictEqual(installabilityErrors, [], 'the page is installable');
}

// The worker's first install takes the files whose names hold their hash from the browser's
// HTTP cache, where the page has just put them: each came from the server once.
function checkEachHashedFileFetchedOnce(requested, site) {
  const hashed = fs.readdirSync(site).filter((f) => /^gatehold\..*[0-9a-f]{12}\.(js|wasm|data)$/.test(f));
  assert.ok(hashed.length >= 4, `the site's hashed files (${hashed})`);
  for (const file of hashed) {
    const times = requested.filter((address) => address === `/${file}`).length;
    assert.strictEqual(times, 1, `${file} was fetched from the server once on the first visit, not ${times} times`);
  }
  assert.ok(requested.filter((address) => address === '/index.html').length >= 1, 'the worker fetched the page afresh');
}

// The canvas's backing store holds 2 pixels per CSS pixel on this phone of device scale 3, and
// the game draws over all of it.
async function checkCanvasScale(page, when) {
  const seen = await page.evaluate(`(() => {
    const canvas = Module.canvas, box = canvas.getBoundingClientRect(), gl = GL.currentContext.GLctx;
    return { size: [canvas.width, canvas.height], css: [box.width, box.height],
             viewport: Array.from(gl.getParameter(gl.VIEWPORT)) };
  })()`);
  const detail = JSON.stringify(seen);
  assert.deepStrictEqual(seen.size, seen.css.map((side) => Math.floor(side * 2)), `${when}: 2 canvas pixels a CSS pixel (${detail})`);
  assert.deepStrictEqual(seen.viewport, [0, 0, ...seen.size], `${when}: the game draws over the whole canvas (${detail})`);
}

// F11 (the options' full screen too) puts the page in full screen and out again, the canvas
// still at its scale.
async function checkFullScreenKeepsScale(page) {
  const fullScreen = () => page.evaluate('!!document.fullscreenElement');
  for (const wanted of [!(await fullScreen()), await fullScreen()]) {
    for (const type of ['rawKeyDown', 'keyUp'])
      await page.client.Input.dispatchKeyEvent({ type, key: 'F11', code: 'F11', windowsVirtualKeyCode: 122 });
    await waitFor(`F11 ${wanted ? 'into' : 'out of'} full screen`, async () => (await fullScreen()) === wanted, 5000);
    await delay(500);
    await checkCanvasScale(page, wanted ? 'in full screen' : 'out of full screen');
  }
}

// A hidden page runs no frames; shown again, it goes on.
async function checkHiddenPageDrawsNothing(page) {
  const frames = () => page.evaluate('Module.framesRun');
  const visibility = (hidden) => page.evaluate(`
    if (${hidden}) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
    true`);
  await visibility(true);
  await delay(200);
  const hidden = await frames();
  await delay(1000);
  assert.strictEqual(await frames(), hidden, 'no frame while the page is hidden');
  await visibility(false);
  await waitFor('frames again once the page shows', async () => (await frames()) > hidden + 5, 5000);
}

async function gameStarted(page, what) {
  await page.line(/Gatehold .* starting/, 30000);
  await waitFor(`${what}: frames drawn`, () => page.evaluate('(Module.framesRun || 0) > 10'), 30000);
}

// The held-upright phone: the tutorial was seen, so the battle begins with its first wave, and
// a flick in the sky above the hero throws.
async function throwUpright(page, origin) {
  await page.client.Emulation.setDeviceMetricsOverride({
    width: upright.width, height: upright.height, deviceScaleFactor: upright.scale, mobile: true,
  });
  await page.open(`${origin}/?scene=1&seed=2&log-events`);
  await page.line(/Run event .*"event":"wave"/, 40000);
  const start = [90, Math.round(upright.height * 0.6)];
  await waitFor('a throw from a touch swipe upright', async () => {
    await page.touch(flickPoints(start), [80, 40, 40]);
    await delay(1000);
    return events(page, 'throw').length > 0;
  }, 20000, 0);
  await page.screenshot(path.join(shots, 'battle-390x844.png'));
  await checkCanvasScale(page, 'held upright');
  await page.client.Emulation.setDeviceMetricsOverride({
    width: phone.width, height: phone.height, deviceScaleFactor: phone.scale, mobile: true,
  });
}

function cachedFiles(page) {
  return page.evaluate(`(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
    return files;
  })()`);
}

// A new build on the server: the same program with another script, made into the site as the
// build makes it.
function publishNewBuild(site, scratch) {
  const next = path.join(scratch, 'program');
  fs.cpSync(program, next, { recursive: true });
  fs.appendFileSync(path.join(next, 'gatehold.js'), '\n// the next build\n');
  const made = spawnSync(process.execPath, [path.join(root, 'scripts/web/site.js'), next,
    path.join(root, 'web'), path.join(root, 'packaging/gatehold.svg'), site], { encoding: 'utf8' });
  assert.strictEqual(made.status, 0, `site.js: ${made.stderr}`);
  return fs.readFileSync(path.join(site, 'version.txt'), 'utf8').trim();
}

async function checkUpgrade(page, site, scratch) {
  const before = fs.readFileSync(path.join(site, 'version.txt'), 'utf8').trim();
  assert.deepStrictEqual(Object.keys(await cachedFiles(page)), [`gatehold-${before}`]);
  const after = publishNewBuild(site, scratch);
  assert.notStrictEqual(after, before);
  // The page still open comes from the old set; the new worker installs the new set whole and
  // then drops the old one. Chromium holds a registration's update checks to one a minute (the
  // page asks for one at each start), which left this step racing its deadline: the check is
  // made on the reload instead, as DevTools' "update on reload" does. What the worker then does
  // is ours alone.
  await page.client.ServiceWorker.enable();
  await page.client.ServiceWorker.setForceUpdateOnPageLoad({ forceUpdateOnPageLoad: true });
  await page.reload();
  await waitFor('the new build\'s cache alone', async () => {
    const names = Object.keys(await cachedFiles(page));
    return names.length === 1 && names[0] === `gatehold-${after}`;
  }, 30000, 500);
  await page.client.ServiceWorker.setForceUpdateOnPageLoad({ forceUpdateOnPageLoad: false });
  const files = (await cachedFiles(page))[`gatehold-${after}`];
  const onServer = fs.readdirSync(site).filter((f) => /^gatehold\..*\.(js|wasm|data)$/.test(f));
  for (const file of onServer) assert.ok(files.includes(`/${file}`), `the new cache holds ${file}`);
  assert.ok(files.includes('/index.html') && files.includes('/manifest.webmanifest'), 'the page and manifest too');
  assert.strictEqual(files.filter((f) => /^\/gatehold\./.test(f)).length, onServer.length, 'nothing of the old build');

  await page.reload();
  await gameStarted(page, 'the new build');
  // The extra files (the whole font) come a moment after the game shows.
  const named = await page.evaluate('Object.values(gateholdFiles).map((file) => file.url)');
  const loadedNow = () => page.evaluate(`performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name).pathname.slice(1)).filter((name) => /^gatehold\./.test(name))`);
  await waitFor('every file of the page', async () => (await loadedNow()).length >= named.length, 20000);
  const loaded = await loadedNow();
  assert.deepStrictEqual(loaded.sort(), named.sort(), 'the page ran the program of its own build');
  assert.deepStrictEqual(named.sort(), onServer.sort(), 'and that build is the new one');
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  // The site is served from a copy, which the upgrade check replaces with a new build.
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-web-test-'));
  const site = path.join(scratch, 'site');
  fs.cpSync(builtSite, site, { recursive: true });
  let server = await serve(site, 0);
  const requested = [];
  server.on('request', (request) => requested.push(request.url.split('?')[0]));
  const port = server.address().port;
  const origin = `http://127.0.0.1:${port}`;
  const url = `${origin}/?scene=1&seed=1&log-events`;
  const browser = await Browser.launch();
  const stopAll = setTimeout(() => {
    console.error(`browser test: no result after ${deadlineMs / 1000} s`);
    process.exit(1);
  }, deadlineMs);
  let page;
  try {
    page = await browser.page(phone);
    await page.client.Page.addScriptToEvaluateOnNewDocument({ source: watchLoader });
    await page.open(url);
    const first = recordLine.exec(await page.line(recordLine, 30000));
    assert.deepStrictEqual(first.slice(1), ['0', '0', ''], 'a fresh browser starts with an empty record');
    console.log('browser test: the game started with an empty record');
    await checkLoadingScreen(page);
    console.log('browser test: the loading screen showed the title, a bar over every file, and "Starting..."');
    await checkInstallable(page);
    console.log('browser test: the manifest is found and the page is installable');
    checkEachHashedFileFetchedOnce(requested, site);
    console.log('browser test: the worker\'s install took the hashed files from the browser\'s cache');
    // The worker comes once every file is in: the whole font too, beside the cut one.
    assert.ok(await page.evaluate("FS.analyzePath('/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.whole.ttf').exists"),
      'the whole font is written beside the cut one');

    // The gate opens, then the tutorial holds the battle until its close button is tapped: the
    // first wave comes only once it is gone. Then a flick throws.
    const [closeX, closeY] = tutorialClose();
    await waitFor('the battle going on past the tutorial', async () => {
      await page.tap(closeX, closeY);
      await delay(1000);
      return events(page, 'wave').length > 0;
    }, 40000, 0);
    await waitFor('a throw from a touch swipe', async () => {
      await flick(page);
      await delay(1000);
      return events(page, 'throw').length > 0;
    }, 20000, 0);
    console.log('browser test: a touch swipe threw a projectile');
    await page.screenshot(path.join(shots, 'battle-844x390.png'));
    await checkCanvasScale(page, 'in the battle');
    await checkFullScreenKeepsScale(page);
    console.log('browser test: the canvas at 2 pixels a CSS pixel, in full screen and out of it');

    const thrown = events(page, 'throw').length;
    await waitFor('a throw with a second finger on the screen', async () => {
      await delay(600);
      await flickBesideRestingFinger(page);
      await delay(600);
      return events(page, 'throw').length > thrown;
    }, 20000, 0);
    console.log('browser test: a swipe beside a resting second finger threw too');

    // More flicks until an enemy falls, then hands off until the castle falls.
    await waitFor('an enemy killed by a thrown projectile', async () => {
      await flick(page);
      await delay(1000);
      return events(page, 'kill').length > 0;
    }, 90000, 0);
    console.log(`browser test: ${events(page, 'kill').length} enemies killed`);
    await page.line(/Run event .*"event":"defeat"/, 120000);
    // The run is banked when the castle's fall has played and the results open; the record's
    // commit asks for the browser's storage to be written before the line comes.
    await page.line(/Banked \d+ diamonds of the run/, 30000);
    await waitFor('the bank written to the browser storage', () => page.evaluate('Module.storageSettled()'), 30000, 250);
    console.log('browser test: the castle fell and the run was banked');
    await page.screenshot(path.join(shots, 'results-844x390.png'));

    await page.reload();
    const after = recordLine.exec(await page.line(recordLine, 30000));
    const diamonds = Number(after[1]);
    const best = Number(after[2]);
    assert.ok(diamonds > 0 && diamonds % 2 === 0, `the doubled diamonds are banked (${after[0]})`);
    assert.ok(best > 0, `the best score is banked (${after[0]})`);
    assert.strictEqual(after[3], 'was_showed', 'the tutorial stays seen');
    console.log(`browser test: after a reload the record holds ${diamonds} diamonds and best score ${best}`);

    await throwUpright(page, origin);
    console.log('browser test: held upright, a touch swipe threw');
    await delay(1000);
    await checkCanvasScale(page, 'turned back to landscape');
    // Last in the battle: hiding the page pauses it, as losing focus does.
    await checkHiddenPageDrawsNothing(page);
    console.log('browser test: a hidden page ran no frames, and went on when shown');

    // Offline: nothing answers, yet the game starts from the worker's cache.
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.client.Network.enable();
    await page.client.Network.emulateNetworkConditions({ offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.open(url);
    await gameStarted(page, 'offline');
    console.log('browser test: with the server stopped and the network offline, a reload started the game');
    await page.client.Network.emulateNetworkConditions({ offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    server = await serve(site, port);

    if (servicesProgram) {
      await checkGameServices(page, { origin, program: servicesProgram, folder: path.join(scratch, 'services'), shots });
    } else {
      console.log('browser test: the game-services part skipped: no gatehold-server given');
    }

    await checkUpgrade(page, site, scratch);
    console.log('browser test: a new build replaced the cached set whole, and the page runs it');
  } catch (error) {
    if (page) {
      console.error('--- console of the page ---');
      console.error(page.lines.slice(-60).join('\n'));
      await page.screenshot(path.join(shots, 'failure.png')).catch(() => {});
    }
    throw error;
  } finally {
    clearTimeout(stopAll);
    if (page) await page.close().catch(() => {});
    await browser.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().then(() => console.log('browser test: passed'), (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});

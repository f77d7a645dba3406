// Figures of the web build, each against a reference measured in the same run:
//   the download as the server sends it (brotli, where the browser accepts it) beside the raw
//   and gzip sizes of the same files;
//   time to the first frame in headless Chromium, against a bare SDL2 page from the same
//   library cache (bench/web/bare_sdl.c) made into a site the same way, page and worker alike;
//   the same on a slow phone network (1.6 Mbit/s, 150 ms round trips), on a first visit and on
//   a visit with the worker's cache;
//   the work of a battle frame in the browser, against the desktop build playing the same
//   battle (same seed, the bot playing) in a window of the same pixel size under Xvfb.
// Usage: node figures.js <game site> <bare site> <desktop program> [earlier game site]
//   An earlier build's site (say, of the main branch) is measured beside this one, the same way
//   in the same run, for a before-and-after comparison of the download and the start.
// With GATEHOLD_FIGURES=start only the download and the start figures, not the battles.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { Browser, waitFor } = require('../../tests/web/browser');
const { serve } = require('../../scripts/web/serve');

const [site, bareSite, desktop, earlierSite] = process.argv.slice(2).map((p) => p && path.resolve(p));
const phone = { width: 844, height: 390, scale: 3 };
const battleSeconds = 40;
const startOnly = process.env.GATEHOLD_FIGURES === 'start';
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// What a first visit downloads: the page, the program's files, the worker, the manifest and its
// icons, each as sent (its .br copy if there is one) and for reference raw and as gzip.
function sizes(folder) {
  const rows = fs.readdirSync(folder).filter((f) => !/\.(br|gz|txt)$/.test(f)).map((file) => {
    const size = (name) => (fs.existsSync(path.join(folder, name)) ? fs.statSync(path.join(folder, name)).size : null);
    const raw = size(file);
    return { file, raw, gzip: size(`${file}.gz`) ?? raw, sent: size(`${file}.br`) ?? raw };
  });
  const sum = (key) => rows.reduce((total, row) => total + row[key], 0);
  rows.push({ file: 'total', raw: sum('raw'), gzip: sum('gzip'), sent: sum('sent') });
  return rows;
}

// From navigation to the first frame, as a first visit: no HTTP cache and no worker.
async function firstFrame(browser, url, network = null, visits = 1) {
  const page = await browser.page(phone);
  await page.client.Network.enable();
  if (network) await page.client.Network.emulateNetworkConditions(network);
  for (let visit = 1; visit < visits; ++visit) {
    // Earlier visits fill the worker's cache; the one measured starts from it.
    await page.open(url);
    await waitFor('the worker in charge', () => page.evaluate('!!navigator.serviceWorker.controller'), 120000);
    await waitFor('the first frame', () => page.evaluate("performance.getEntriesByName('gatehold-first-frame').length"), 120000);
  }
  if (visits === 1) {
    await page.client.Network.setCacheDisabled({ cacheDisabled: true });
    await page.client.Network.setBypassServiceWorker({ bypass: true });
  }
  await page.open(url);
  const ms = await waitFor('the first frame', () => page.evaluate(
    "(performance.getEntriesByName('gatehold-first-frame')[0] || {}).startTime"), 120000, 20);
  await page.open('about:blank');
  await page.close();
  return ms;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const frameWork = /Frame work: (\d+) frames, mean ([\d.]+) ms, 95% within ([\d.]+) ms/;

async function browserBattle(browser, origin) {
  const page = await browser.page(phone);
  await page.open(`${origin}/?scene=1&seed=1&autoplay&seconds=${battleSeconds}`);
  const line = await page.line(frameWork, (battleSeconds + 60) * 1000);
  await page.close();
  return frameWork.exec(line).slice(1).map(Number);
}

function desktopBattle() {
  const width = phone.width * phone.scale;
  const height = phone.height * phone.scale;
  const data = fs.mkdtempSync('/tmp/gatehold-figures-');
  const run = spawnSync('xvfb-run', ['-a', '-s', `-screen 0 ${width}x${height}x24`, desktop,
    '--scene', '1', '--seed', '1', '--autoplay', '--seconds', String(battleSeconds),
    '--width', String(width), '--height', String(height), '--data-dir', data],
  { encoding: 'utf8', env: { ...process.env, vblank_mode: '0', SDL_AUDIODRIVER: 'dummy' }, timeout: 300000 });
  fs.rmSync(data, { recursive: true, force: true });
  const match = frameWork.exec(`${run.stdout}${run.stderr}`);
  if (!match) throw new Error(`the desktop run gave no frame figures: ${String(run.stderr).slice(-2000)}`);
  return match.slice(1).map(Number);
}

// What a first visit downloads before the menu can be played: every file but the late ones
// (index.html names them), which the page fetches once the menu shows.
function lateFiles(folder) {
  const page = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
  const files = JSON.parse(/var gateholdFiles = (\{.*\});/.exec(page)[1]);
  return new Set(Object.values(files).filter((file) => file.late).map((file) => file.url));
}

function printSizes(title, folder) {
  const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
  console.log(`${title} (sent: brotli where there is a copy):`);
  const rows = sizes(folder);
  for (const row of rows) {
    console.log(`  ${row.file.padEnd(28)} ${kib(row.raw).padStart(9)} raw ${kib(row.gzip).padStart(9)} gzip ${kib(row.sent).padStart(9)} sent`);
  }
  const late = lateFiles(folder);
  const before = rows.filter((row) => row.file !== 'total' && !late.has(row.file)).reduce((sum, row) => sum + row.sent, 0);
  console.log(`  sent before the menu can be played: ${kib(before)}`);
}

async function main() {
  printSizes('Download of a first visit', site);
  if (earlierSite) printSizes('The earlier build\'s', earlierSite);

  const game = await serve(site, 0);
  const bare = await serve(bareSite, 0);
  const earlier = earlierSite ? await serve(earlierSite, 0) : null;
  const browser = await Browser.launch();
  try {
    const origin = (server) => `http://127.0.0.1:${server.address().port}`;
    const urls = { bare: `${origin(bare)}/`, game: `${origin(game)}/?scene=1&seed=1` };
    const menus = { game: `${origin(game)}/?scene=0&seed=1` };
    if (earlier) {
      urls.earlier = `${origin(earlier)}/?scene=1&seed=1`;
      menus.earlier = `${origin(earlier)}/?scene=0&seed=1`;
    }
    const times = Object.fromEntries(Object.keys(urls).map((name) => [name, []]));
    for (let i = 0; i < 5; ++i) {  // interleaved, so that a busy moment weighs on all
      for (const [name, url] of Object.entries(urls)) times[name].push(await firstFrame(browser, url));
    }
    const ms = Object.fromEntries(Object.entries(times).map(([name, list]) => [name, median(list)]));
    const ratio = (name) => `${ms[name].toFixed(0)} ms, ratio ${(ms[name] / ms.bare).toFixed(2)}`;
    console.log(`Time to first frame of a battle (median of 5, from navigation, no cache): game ${ratio('game')}` +
      `${earlier ? `; earlier build ${ratio('earlier')}` : ''}; bare SDL2 page ${ms.bare.toFixed(0)} ms`);

    // Medians of three rounds, interleaved as above: one site measured after another on a slow
    // network is no slower for it.
    const slowVisits = { bare: urls.bare, ...menus };
    const slowTimes = { bareCached: [], gameCached: [] };
    for (let i = 0; i < 3; ++i) {
      for (const [name, url] of Object.entries(slowVisits)) (slowTimes[name] ||= []).push(await firstFrame(browser, url, slowNetwork));
      slowTimes.bareCached.push(await firstFrame(browser, urls.bare, slowNetwork, 2));
      slowTimes.gameCached.push(await firstFrame(browser, menus.game, slowNetwork, 2));
    }
    const slow = Object.fromEntries(Object.entries(slowTimes).map(([name, list]) => [name, median(list)]));
    console.log(`On 1.6 Mbit/s with 150 ms round trips, to the menu's first frame (median of 3): first visit ${slow.game.toFixed(0)} ms` +
      `${earlier ? ` (earlier build ${slow.earlier.toFixed(0)} ms)` : ''} (bare SDL2 page ${slow.bare.toFixed(0)} ms); ` +
      `from the worker's cache ${slow.gameCached.toFixed(0)} ms (bare SDL2 page ${slow.bareCached.toFixed(0)} ms)`);

    if (startOnly) return;
    const builds = earlier ? [['', game], [' (earlier build)', earlier]] : [['', game]];
    for (const [which, server] of builds) {
      const [frames, mean, p95] = await browserBattle(browser, origin(server));
      console.log(`Battle in the browser${which}: ${frames} frames in ${battleSeconds} s (one per ` +
        `${(battleSeconds * 1000 / frames).toFixed(1)} ms); main-thread work per frame mean ${mean} ms, 95% within ${p95} ms`);
    }
  } finally {
    await browser.close();
    game.close();
    bare.close();
    if (earlier) earlier.close();
  }
  if (startOnly) return;
  const [frames, mean, p95] = desktopBattle();
  console.log(`Battle on the desktop under Xvfb: ${frames} frames in ${battleSeconds} s (one per ` +
    `${(battleSeconds * 1000 / frames).toFixed(1)} ms); work per frame mean ${mean} ms, 95% within ${p95} ms`);
}

main().catch((error) => {
  console.error(`figures: ${error.message}`);
  process.exit(1);
});

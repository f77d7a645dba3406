// A battle at 844 x 390 in headless Chromium (SwiftShader), two builds side by side in one run:
// the frames a second, and the main-thread work of each frame (p50 and mean) as the page's own
// animation-frame callbacks take it, the same measure for both builds, with the game's own
// "Frame work" line beside it. The builds take turns, so a busy moment weighs on both.
// Usage: node battle_side_by_side.js <site> <reference site> [rounds]
'use strict';
const path = require('path');
const { Browser } = require('../../tests/web/browser');
const { serve } = require('../../scripts/web/serve');

const [site, referenceSite] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const rounds = Number(process.argv[4] || 2);
const phone = { width: 844, height: 390, scale: 3 };
const battleSeconds = 45;
const frameWork = /Frame work: (\d+) frames, mean ([\d.]+) ms, 95% within ([\d.]+) ms/;

// Times every animation-frame callback in which the game ran a frame (its pacer passes over
// the display's refreshes that come early for the frame rate chosen).
const timing = `(() => {
  const request = window.requestAnimationFrame.bind(window);
  const frames = { work: [], starts: [] };
  window.__frameTiming = frames;
  const ran = () => (typeof Module !== 'undefined' && Module.framesRun) || 0;
  window.requestAnimationFrame = (callback) => request((time) => {
    const before = ran();
    const start = performance.now();
    try { callback(time); } finally {
      if (ran() !== before) { frames.work.push(performance.now() - start); frames.starts.push(start); }
    }
  });
})();`;

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

async function battle(browser, origin) {
  const page = await browser.page(phone);
  await page.client.Page.addScriptToEvaluateOnNewDocument({ source: timing });
  await page.open(`${origin}/?scene=1&seed=1&autoplay&seconds=${battleSeconds}`);
  const line = await page.line(frameWork, (battleSeconds + 120) * 1000);
  const frames = await page.evaluate('window.__frameTiming');
  const lines = page.lines.slice(-12).join('\n');
  await page.close();
  // From the fifth second on: the start (loading, first rasters) is another figure.
  if (frames.work.length < 20) throw new Error(`${origin}: only ${frames.work.length} frames were timed:\n${lines}`);
  const first = frames.starts[0];
  const kept = frames.work.filter((_, i) => frames.starts[i] - first > 5000);
  const keptStarts = frames.starts.filter((start) => start - first > 5000);
  const seconds = (keptStarts[keptStarts.length - 1] - keptStarts[0]) / 1000;
  return {
    fps: (kept.length - 1) / seconds,
    p50: percentile(kept, 0.5),
    mean: kept.reduce((a, b) => a + b, 0) / kept.length,
    own: frameWork.exec(line).slice(1).map(Number),
  };
}

async function main() {
  const servers = [await serve(site, 0), await serve(referenceSite, 0)];
  const origins = servers.map((server) => `http://127.0.0.1:${server.address().port}`);
  const results = [[], []];
  // A fresh browser for each battle: a battle that ends on its time leaves its journal in the
  // origin's storage, and the next start there would resume it.
  const fresh = async (origin) => {
    const browser = await Browser.launch();
    try {
      return await battle(browser, origin);
    } finally {
      await browser.close();
    }
  };
  try {
    for (let round = 0; round < rounds; ++round)
      for (const which of [1, 0]) results[which].push(await fresh(origins[which]));
  } finally {
    servers.forEach((server) => server.close());
  }
  const names = ['this build', 'reference build'];
  results.forEach((runs, which) => runs.forEach((r, round) => console.log(
    `${names[which]}, round ${round + 1}: ${r.fps.toFixed(1)} frames a second; main-thread work a frame ` +
    `p50 ${r.p50.toFixed(2)} ms, mean ${r.mean.toFixed(2)} ms (the game's own: mean ${r.own[1]} ms, 95% within ${r.own[2]} ms)`)));
  const median = (values) => percentile(values, 0.5);
  const summary = results.map((runs) => ({ fps: median(runs.map((r) => r.fps)), p50: median(runs.map((r) => r.p50)) }));
  console.log(`Battle at 844 x 390 under SwiftShader: this build ${summary[0].fps.toFixed(1)} frames a second, ` +
    `work p50 ${summary[0].p50.toFixed(2)} ms; reference ${summary[1].fps.toFixed(1)} frames a second, work p50 ` +
    `${summary[1].p50.toFixed(2)} ms; frame rate ${(summary[0].fps / summary[1].fps).toFixed(2)}x, work ` +
    `${(summary[0].p50 / summary[1].p50).toFixed(2)}x`);
}

main().catch((error) => {
  console.error(`battle side by side: ${error.message}`);
  process.exit(1);
});

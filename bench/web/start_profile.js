// Where the page's start goes: one first visit (no cache, no worker) in headless Chromium with
// the main thread's CPU profile from navigation to the first frame, printed as the network's
// timeline (each file's request, first byte and end), the page's own marks, and the functions
// that took the most time (their own, and with what they call). A build linked with
// --profiling-funcs shows the program's function names.
// Usage: node start_profile.js <site> [query, default ?scene=0&seed=1] [slow]
//   slow: the network of the figures' slow first visit (1.6 Mbit/s, 150 ms round trips).
'use strict';
const path = require('path');
const { Browser, waitFor } = require('../../tests/web/browser');
const { serve } = require('../../scripts/web/serve');

const [site, query = '?scene=0&seed=1', network] = process.argv.slice(2);
const slowNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// The samples up to `until` (the profile's clock, microseconds): each one's index, time and the
// milliseconds it stands for.
function* samplesUntil(profile, until) {
  let t = profile.startTime;
  for (let i = 0; i < profile.samples.length; ++i) {
    t += profile.timeDeltas[i];
    if (t > until) return;
    yield { i, t, ms: (profile.timeDeltas[i + 1] ?? 0) / 1000 };
  }
}

// What the main thread did in each slice of `slice` ms: the outermost few named functions of the
// samples most often seen in it.
function printTimeline(profile, nodes, parent, origin, until, name, slice) {
  const slices = new Map();
  for (const { i, t } of samplesUntil(profile, until)) {
    const stack = [];
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) stack.unshift(name(nodes.get(id)));
    const named = stack.filter((n) => n !== '(root)').slice(0, 4).map((n) => n.replace(/(.)\(.*$/, '$1').slice(0, 40)).join(' > ');
    const at = Math.floor((t - origin) / 1000 / slice);
    const counts = slices.get(at) || new Map();
    counts.set(named, (counts.get(named) || 0) + 1);
    slices.set(at, counts);
  }
  console.log('Timeline:');
  for (const [at, counts] of [...slices].sort((a, b) => a[0] - b[0])) {
    const total = [...counts.values()].reduce((a, b) => a + b, 0);
    const top = [...counts].sort((a, b) => b[1] - a[1]).slice(0, 2).map(([n, c]) => `${Math.round(100 * c / total)}% ${n}`);
    console.log(`  ${String(at * slice).padStart(5)} ms  ${top.join(' | ')}`);
  }
}

// The calls under the first function named `focus`, a few levels deep, with their times.
function printTree(profile, nodes, parent, until, focus, name) {
  const time = new Map();
  for (const { i, t, ms } of samplesUntil(profile, until)) {
    const stack = [];
    for (let id = profile.samples[i]; id !== undefined; id = parent.get(id)) stack.unshift(name(nodes.get(id)));
    const at = stack.findIndex((n) => n.startsWith(focus));
    if (at < 0) continue;
    for (let depth = 1; depth <= Number(process.env.DEPTH || 4) && at + depth <= stack.length; ++depth) {
      const key = stack.slice(at, at + depth).join(' > ');
      time.set(key, (time.get(key) || 0) + ms);
    }
  }
  const short = (n) => n.replace(/\(.*$/, '').replace(/std::__2::/g, '').slice(0, 70);
  console.log(`Under ${focus}:`);
  for (const [key, ms] of [...time].sort((a, b) => (a[0] < b[0] ? -1 : 1))) {
    if (ms < 2) continue;
    const parts = key.split(' > ');
    console.log(`  ${ms.toFixed(1).padStart(7)} ms ${'  '.repeat(parts.length - 1)}${short(parts[parts.length - 1])}`);
  }
}

// Only the samples up to `until` (the profile's clock, microseconds); `phases` are function
// names whose first and last sample and whose time are told.
function printProfile(profile, origin, until, phases, top = 40) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  const own = new Map();
  const total = new Map();
  const name = (node) => node.callFrame.functionName || `(${node.callFrame.url.split('/').pop() || 'anonymous'})`;
  const spans = new Map();
  for (const { i, t, ms } of samplesUntil(profile, until)) {
    const node = nodes.get(profile.samples[i]);
    own.set(name(node), (own.get(name(node)) || 0) + ms);
    const seen = new Set();
    for (let id = node.id; id !== undefined; id = parent.get(id)) {
      const n = name(nodes.get(id));
      if (seen.has(n)) continue;
      seen.add(n);
      total.set(n, (total.get(n) || 0) + ms);
      const phase = phases.find((p) => n.startsWith(p));
      if (phase && !spans.has(`${phase}@${i}`)) {
        spans.set(`${phase}@${i}`, true);
        const span = spans.get(phase) || { first: t, last: t, ms: 0 };
        span.last = t;
        span.ms += ms;
        spans.set(phase, span);
      }
    }
  }
  for (const phase of phases) {
    const span = spans.get(phase);
    if (span) console.log(`phase ${phase}: ${span.ms.toFixed(1)} ms between ${((span.first - origin) / 1000).toFixed(0)} and ${((span.last - origin) / 1000).toFixed(0)} ms`);
  }
  if (process.env.FOCUS) printTree(profile, nodes, parent, until, process.env.FOCUS, name);
  if (process.env.TIMELINE) printTimeline(profile, nodes, parent, origin, until, name, Number(process.env.TIMELINE));
  const list = (map) => [...map].sort((a, b) => b[1] - a[1]).slice(0, top);
  console.log('Own time:');
  for (const [n, ms] of list(own)) console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${n}`);
  console.log('With what it calls:');
  for (const [n, ms] of list(total)) console.log(`  ${ms.toFixed(1).padStart(8)} ms  ${n}`);
}

async function main() {
  const server = await serve(path.resolve(site), 0);
  const browser = await Browser.launch();
  try {
    const page = await browser.page();
    const { Network, Profiler } = page.client;
    await Network.enable();
    await Network.setCacheDisabled({ cacheDisabled: true });
    await Network.setBypassServiceWorker({ bypass: true });
    if (network === 'slow') await Network.emulateNetworkConditions(slowNetwork);
    const requests = new Map();
    let origin = null;
    Network.requestWillBeSent(({ requestId, request, timestamp }) => {
      if (origin === null) origin = timestamp;
      requests.set(requestId, { url: request.url.split('/').pop(), start: timestamp });
    });
    Network.responseReceived(({ requestId, timestamp }) => { if (requests.has(requestId)) requests.get(requestId).head = timestamp; });
    Network.loadingFinished(({ requestId, timestamp, encodedDataLength }) => {
      if (!requests.has(requestId)) return;
      Object.assign(requests.get(requestId), { end: timestamp, bytes: encodedDataLength });
    });
    await Profiler.enable();
    await Profiler.setSamplingInterval({ interval: 200 });
    await Profiler.start();
    await page.open(`http://127.0.0.1:${server.address().port}/${query}`);
    await waitFor('the first frame', () => page.evaluate("performance.getEntriesByName('gatehold-first-frame').length"), 120000, 20);
    const { profile } = await Profiler.stop();
    const marks = await page.evaluate(`performance.getEntries().filter((e) => e.entryType === 'mark' || e.entryType === 'measure')
      .map((e) => [e.name, e.startTime.toFixed(0)])`);
    const nav = await page.evaluate("performance.getEntriesByType('navigation')[0].responseEnd.toFixed(0)");
    console.log(`page's own response ends at ${nav} ms`);
    for (const r of [...requests.values()].sort((a, b) => a.start - b.start)) {
      const at = (t) => (t === undefined ? '-' : ((t - origin) * 1000).toFixed(0));
      console.log(`  ${r.url.slice(0, 40).padEnd(40)} asked ${at(r.start).padStart(6)} first byte ${at(r.head).padStart(6)} end ${at(r.end).padStart(6)} ms  ${((r.bytes || 0) / 1024).toFixed(0)} KiB`);
    }
    for (const [n, ms] of marks) console.log(`mark ${n} at ${ms} ms`);
    for (const line of page.lines.filter((l) => /First frame|ms/.test(l)).slice(0, 20)) console.log(`console: ${line}`);
    const firstFrame = marks.find(([n]) => n === 'gatehold-first-frame');
    const phases = (process.env.PHASES || 'main,gatehold::app::(anonymous namespace)::BrowserFrame,EMSCRIPTENAUDIO_OpenDevice,sqlite3_open,engine::(anonymous namespace)::RasteriseDocument,TTF_OpenFont,gatehold::content::InstallGame,engine::Graphics::Draw,(garbage collector),(program),(idle),reconcile,__wasm_call_ctors').split(',');
    printProfile(profile, origin * 1e6, origin * 1e6 + Number(firstFrame[1]) * 1000, phases);
    await page.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`start_profile: ${error.message}`);
  process.exit(1);
});

// The web build played as on a phone: headless Chromium with a phone's screen (844 x 390 CSS
// pixels, device scale 3, touch) opens the game from a local server, enters the battle, throws
// by touch swipes until an enemy falls, lets the castle fall, and after a reload finds the
// record with what the battle banked. What the game does is read from its log on the console.
// Usage: node play.test.js <site folder> [folder for screenshots]
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { Browser, delay, waitFor } = require('./browser');
const { serve } = require('../../scripts/web/serve');

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || 'build/web-test');
const phone = { width: 844, height: 390, scale: 3 };
const deadlineMs = 240000;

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

// The tutorial's close button, as the battle lays it out: (330, 190) reference pixels right of
// and above the screen's centre, on a canvas of 1280 x 720 reference pixels that scales by the
// geometric mean of the width and height ratios.
function tutorialClose() {
  const width = phone.width * phone.scale;
  const height = phone.height * phone.scale;
  const scale = Math.sqrt((width / 1280) * (height / 720));
  return [(width / 2 + 330 * scale) / phone.scale, (height / 2 - 190 * scale) / phone.scale];
}

// A short quick flick up and to the right from in front of the hero, as a finger makes it: down
// for a few frames, two moves, up. The projectile lands near the castle, where the enemies stop
// to strike. 14 CSS pixels are 42 screen pixels, just over the length that makes a swipe.
async function flick(page) {
  const start = [100, 300];
  const points = [0, 0.5, 1].map((share) => [start[0] + 14 * share, start[1] - 14 * share]);
  await page.touch(points, [80, 40, 40]);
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
  sent.push(Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [point([107, 293], 1), resting] }));
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchMove', touchPoints: [point([114, 286], 1), resting] }));
  await delay(40);
  sent.push(Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [resting] }));
  await delay(200);
  sent.push(Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] }));
  await Promise.all(sent);
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site, 0);
  const url = `http://127.0.0.1:${server.address().port}/?scene=1&seed=1&log-events`;
  const browser = await Browser.launch();
  const stopAll = setTimeout(() => {
    console.error(`browser test: no result after ${deadlineMs / 1000} s`);
    process.exit(1);
  }, deadlineMs);
  let page;
  try {
    page = await browser.page(phone);
    await page.open(url);
    const first = recordLine.exec(await page.line(recordLine, 30000));
    assert.deepStrictEqual(first.slice(1), ['0', '0', ''], 'a fresh browser starts with an empty record');
    console.log('browser test: the game started with an empty record');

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
    // The run is banked when the castle's fall has played and the results open: wait for the
    // writes to the browser's storage that follow, until they have settled.
    const writes = () => page.evaluate('Module.storageWrites || 0');
    const atDefeat = await writes();
    await waitFor('the bank written to the browser storage', async () => (await writes()) > atDefeat, 30000, 250);
    for (let last = -1, now = await writes(); now !== last; last = now, now = await writes()) await delay(2000);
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
  }
}

main().then(() => console.log('browser test: passed'), (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});

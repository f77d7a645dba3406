// The page against a real game-services server: the native build's gatehold-server on SQLite in
// a scratch folder, allowed the page's origin. The page, told the server by ?services=, signs in
// (making the account and keeping its key in the browser's storage), commits a saved game and
// posts the best score with the recording of the battle that set it, which the server replays;
// the server's own API then shows both. The key survives a reload; with the server stopped, the
// page plays on and says so once; an address that is no server's leaves the game as it was.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { delay, waitFor } = require('./browser');

const leaderboard = 'gatehold.best_score';
const dataFolder = '/libsdl/Gatehold/Gatehold';
const recordLine = /Player record: Diamonds (\d+), Max_Points (\d+)/;

// Where the main menu's controls are on the phone's screen (844 x 390 CSS pixels), and those of
// the panels they open.
const at = {
  save: [93, 36],
  account: [262, 36],
  signIn: [341, 257],
  newSavedGame: [422, 316],
  postScore: [493, 352],
};

async function startServer(program, folder, origin) {
  fs.mkdirSync(folder, { recursive: true });
  const child = spawn(program, ['--db', `sqlite:${path.join(folder, 'server.db')}`,
    '--listen', '127.0.0.1:0', '--origin', origin], { stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  const note = (chunk) => { log = (log + chunk).slice(-20000); };
  child.stdout.on('data', note);
  child.stderr.on('data', note);
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const port = await waitFor('gatehold-server listening', () => {
    if (child.exitCode !== null) throw new Error(`gatehold-server exited: ${log}`);
    const found = /listening on 127\.0\.0\.1:(\d+)/.exec(log);
    return found && Number(found[1]);
  }, 20000);
  return {
    url: `http://127.0.0.1:${port}`,
    log: () => log,
    async stop() {
      if (child.exitCode === null) child.kill('SIGTERM');
      await exited;
    },
  };
}

// A request to the server's API as any client makes it.
async function api(server, method, route, { body, token } = {}) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  const response = await fetch(server.url + route, { method, headers, body: body && JSON.stringify(body) });
  const text = await response.text();
  return { status: response.status, body: text ? JSON.parse(text) : null };
}

// The account's key file, read from the page's file system, which the browser's storage backs.
async function keyFile(page) {
  return page.evaluate(`(() => {
    const name = FS.readdir('${dataFolder}').find((file) => /^server-account-.*\\.json$/.test(file));
    return name ? FS.readFile('${dataFolder}/' + name, { encoding: 'utf8' }) : null;
  })()`);
}

function linesLike(page, pattern) {
  return page.lines.filter((line) => pattern.test(line)).length;
}

// Taps each of `points` in turn until the console has one more line like `pattern`: a tap that
// comes before its panel shows falls on an empty part of the menu, one that comes while a panel
// shows on the menu behind it.
async function tapUntil(page, points, pattern, what) {
  const before = linesLike(page, pattern);
  const done = () => linesLike(page, pattern) > before;
  await waitFor(what, async () => {
    for (const point of points) {
      if (done()) return true;
      await page.tap(...point);
      await delay(1000);
    }
    return done();
  }, 40000, 0);
}

async function checkGameServices(page, { origin, program, folder, shots }) {
  const started = Date.now();
  const server = await startServer(program, folder, origin);
  try {
    await page.open(`${origin}/?log-events&services=${encodeURIComponent(server.url)}`);
    const record = recordLine.exec(await page.line(recordLine, 30000));
    const [diamonds, best] = [Number(record[1]), Number(record[2])];
    assert.ok(best > 0, `a best score to post (${record[0]})`);
    await waitFor('the menu drawn', () => page.evaluate('(Module.framesRun || 0) > 10'), 30000);

    // Save: the sign-in panel, the account made on the server, then a new saved game.
    await tapUntil(page, [at.save, at.signIn], /Game services: signed in as/, 'signed in on the server');
    assert.strictEqual(linesLike(page, /Game services: account made on/), 1, 'one account made');
    await tapUntil(page, [at.newSavedGame], /saved game selected/, 'a new saved game chosen');
    await page.line(/Game services: saved game .* written/, 30000);
    // Post: the account screen's button; the server replays the battle before it answers.
    await page.tap(...at.account);
    await tapUntil(page, [at.postScore], /Update Score (Success|Fail)/, 'the score posted');
    await page.screenshot(path.join(shots, 'services-posted-844x390.png'));
    assert.ok(page.lines.some((line) => /Update Score Success/.test(line)),
      `the server took the score:\n${server.log()}`);

    // What the server holds, asked through its API with the key the page keeps.
    const key = await keyFile(page);
    assert.ok(key, 'the account key is kept beside the record');
    const { account, key: secret } = JSON.parse(key);
    const session = await api(server, 'POST', '/v1/sessions', { body: { account, key: secret } });
    assert.strictEqual(session.status, 200, JSON.stringify(session.body));
    const token = session.body.token;
    const games = await api(server, 'GET', '/v1/saved-games', { token });
    assert.strictEqual(games.body.saved_games.length, 1, JSON.stringify(games.body));
    const name = encodeURIComponent(games.body.saved_games[0].name);
    const game = await api(server, 'GET', `/v1/saved-games/${name}`, { token });
    const bytes = Buffer.from(game.body.data, 'base64');
    assert.strictEqual(bytes.length, 256, 'the saved game is the 256-byte record');
    assert.strictEqual(bytes.readInt32LE(0), diamonds, 'and holds the diamonds of the record');
    const top = await api(server, 'GET', `/v1/leaderboards/${leaderboard}`);
    assert.deepStrictEqual(top.body.entries.map((entry) => [entry.name, entry.score]), [['Player', best]],
      'the verified score, under the name a player without one plays as');
    const rank = await api(server, 'GET', `/v1/leaderboards/${leaderboard}/rank`, { token });
    assert.deepStrictEqual([rank.body.rank, rank.body.score], [1, best], 'ranked first');
    console.log(`browser test: the server holds the page's saved game and its verified score ${best}`);

    // The key lives in the browser's storage: a reload finds it as it was.
    await page.reload();
    await page.line(recordLine, 30000);
    assert.strictEqual(await keyFile(page), key, 'the account key survives a reload');

    // The server gone: a sign-in finds nobody, the game plays on and says so once.
    await server.stop();
    await waitFor('the menu drawn', () => page.evaluate('(Module.framesRun || 0) > 10'), 30000);
    for (let attempt = 0; attempt < 2; ++attempt) {
      await tapUntil(page, [at.save, at.signIn], /Login failed/, 'a sign-in without the server');
    }
    const frames = await page.evaluate('Module.framesRun');
    await delay(1000);
    assert.ok((await page.evaluate('Module.framesRun')) > frames, 'the game plays on');
    assert.strictEqual(linesLike(page, /cannot be reached; the game plays on offline/), 1,
      'the unreachable server is told once');
    // A link whose server address the program would refuse still starts the game.
    await page.open(`${origin}/?log-events&services=${encodeURIComponent('javascript:alert(1)')}`);
    await page.line(/is not an http:\/\/ or https:\/\/ address/, 30000);
    await waitFor('frames with a refused address', () => page.evaluate('(Module.framesRun || 0) > 10'), 30000);
    console.log('browser test: with the server stopped, the page played on and said so once ' +
      `(the game-services part took ${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } finally {
    await server.stop();
  }
}

module.exports = { checkGameServices };

// The page's transport for the game-services client (web/library.js) against a small local
// server, as the program calls it: started with pointers into the program's memory, polled for
// its status, its reply taken. Answers, refusals, redirects, a reply over the cap, a stalled or
// silent server and one that is not there end as the desktop's transport ends them.
// Run: node --test tests/web/fetch.test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const vm = require('vm');
const { test, before, after } = require('node:test');

// library.js as emscripten links it: its functions and their `$` helpers as globals of one
// scope, over a program memory of our own.
function loadTransport() {
  const memory = new Uint8Array(1 << 16);
  const library = {};
  const scope = {
    LibraryManager: { library }, DEFAULT_LIBRARY_FUNCS_TO_INCLUDE: [],
    mergeInto: (target, source) => Object.assign(target, source),
    fetch, AbortController, setTimeout, clearTimeout, HEAPU8: memory,
    UTF8ToString: (at) => Buffer.from(memory.subarray(at, memory.indexOf(0, at))).toString('utf8'),
  };
  vm.createContext(scope);
  vm.runInContext(fs.readFileSync(path.join(__dirname, '../../web/library.js'), 'utf8'), scope);
  scope.gateholdFetch = library.$gateholdFetch;
  for (const [name, value] of Object.entries(library)) if (typeof value === 'function') scope[name] = value;
  let top = 0;
  const put = (text) => {
    const bytes = Buffer.from(text, 'utf8');
    memory.set(bytes, top);
    memory[top + bytes.length] = 0;
    const at = top;
    top += bytes.length + 1;
    return [at, bytes.length];
  };
  return {
    library,
    memory,
    start(method, url, { body = '', bearer = '', maxBytes = 1000, answerMs = 2000, idleMs = 2000 } = {}) {
      top = 0;
      const [bodyAt, bodySize] = put(body);
      return library.gatehold_fetch_start(put(method)[0], put(url)[0], bodyAt, bodySize,
        put(bearer)[0], maxBytes, answerMs, idleMs);
    },
    // Polls as the program does each frame, then takes the reply.
    async finish(id) {
      const end = Date.now() + 10000;
      while (library.gatehold_fetch_status(id) < 0) {
        assert.ok(Date.now() < end, 'the exchange ends');
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      const status = library.gatehold_fetch_status(id);
      const size = library.gatehold_fetch_reply_size(id);
      library.gatehold_fetch_take(id, 32768);
      return { status, body: Buffer.from(memory.subarray(32768, 32768 + size)).toString('utf8') };
    },
  };
}

let server;
let base;
const stalled = [];

before(async () => {
  server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const body = Buffer.concat(chunks).toString('utf8');
      const route = request.url;
      if (route === '/echo') {
        response.writeHead(200, { 'Content-Type': 'text/plain' });
        response.end(`${request.method} ${request.headers['content-type'] || '-'} ` +
          `${request.headers.authorization || '-'} ${body}`);
      } else if (route === '/refused') {
        response.writeHead(422, { 'Content-Type': 'application/json' });
        response.end('{"error":"no"}');
      } else if (route === '/gone') {
        response.writeHead(204);
        response.end();
      } else if (route === '/moved') {
        response.writeHead(301, { Location: '/echo' });
        response.end();
      } else if (route === '/large') {  // declared too large
        response.writeHead(200, { 'Content-Length': '1001' });
        response.end('x'.repeat(1001));
      } else if (route === '/endless') {  // undeclared, in chunks, past the cap
        response.writeHead(200);
        for (let i = 0; i < 20; ++i) response.write('x'.repeat(100));
        response.end();
      } else if (route === '/capped') {
        response.writeHead(200);
        response.end('x'.repeat(1000));
      } else if (route === '/silent') {
        stalled.push(response);
      } else if (route === '/stall') {  // the headers and a first chunk, then nothing
        response.writeHead(200);
        response.write('part');
        stalled.push(response);
      } else {
        response.writeHead(404);
        response.end();
      }
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
});

after(() => {
  for (const response of stalled) response.destroy();
  server.closeAllConnections();
  server.close();
});

test('answers of every kind come back with their status and body', async () => {
  const transport = loadTransport();
  const cases = [
    ['PUT', '/echo', { body: '{"a":1}', bearer: 'tok' }, 200, 'PUT application/json Bearer tok {"a":1}'],
    ['GET', '/echo', {}, 200, 'GET - - '],
    ['GET', '/refused', {}, 422, '{"error":"no"}'],
    ['DELETE', '/gone', {}, 204, ''],
    ['GET', '/missing', {}, 404, ''],
    ['GET', '/capped', {}, 200, 'x'.repeat(1000)],
  ];
  for (const [method, route, options, status, body] of cases) {
    const reply = await transport.finish(transport.start(method, base + route, options));
    assert.deepStrictEqual(reply, { status, body }, `${method} ${route}`);
  }
  // Not followed, as the desktop follows none. A browser hides which redirect it was (300);
  // Node.js shows it.
  const moved = await transport.finish(transport.start('GET', `${base}/moved`));
  assert.ok(moved.status === 300 || moved.status === 301, `a redirect (${moved.status})`);
  assert.deepStrictEqual(Object.keys(transport.library.$gateholdFetch.exchanges), [], 'each forgotten once taken');
});

test('no answer, too much, or too late ends as status 0', async () => {
  const transport = loadTransport();
  const closed = http.createServer();
  await new Promise((resolve) => closed.listen(0, '127.0.0.1', resolve));
  const nobody = `http://127.0.0.1:${closed.address().port}`;
  await new Promise((resolve) => closed.close(resolve));
  const cases = [
    ['nobody listening', `${nobody}/echo`, {}],
    ['declared over the cap', `${base}/large`, {}],
    ['chunks over the cap', `${base}/endless`, {}],
    ['no answer in time', `${base}/silent`, { answerMs: 200 }],
    ['the body stalled', `${base}/stall`, { idleMs: 200 }],
    ['not a URL', 'http://[', {}],
  ];
  for (const [what, url, options] of cases) {
    assert.deepStrictEqual(await transport.finish(transport.start('GET', url, options)),
      { status: 0, body: '' }, what);
  }
});

test('an exchange forgotten under way is stopped and never answers', async () => {
  const transport = loadTransport();
  const id = transport.start('GET', `${base}/silent`, { answerMs: 60000 });
  await new Promise((resolve) => setTimeout(resolve, 100));
  assert.strictEqual(transport.library.gatehold_fetch_status(id), -1, 'under way');
  transport.library.gatehold_fetch_forget(id);
  assert.strictEqual(transport.library.gatehold_fetch_reply_size(id), 0);
  assert.deepStrictEqual(Object.keys(transport.library.$gateholdFetch.exchanges), []);
});

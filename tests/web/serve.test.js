// The web build's server against hostile and odd requests, sent as raw bytes so that nothing
// in a client library tidies them first: each gets its answer, and the server is still up and
// serving after all of them. Run: node --test tests/web/serve.test.js
'use strict';
const assert = require('assert');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { test, before, after } = require('node:test');
const { serve } = require('../../scripts/web/serve');

let folder;
let outside;
let server;
let port;

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-serve-'));
  outside = fs.mkdtempSync(path.join(os.tmpdir(), 'gatehold-outside-'));
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>page</title>');
  fs.writeFileSync(path.join(folder, 'game.0123abcd.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  const script = 'console.log("hello");'.repeat(50);
  fs.writeFileSync(path.join(folder, 'game.js'), script);
  fs.writeFileSync(path.join(folder, 'game.js.gz'), zlib.gzipSync(script));
  fs.writeFileSync(path.join(folder, 'game.js.br'), zlib.brotliCompressSync(script));
  fs.mkdirSync(path.join(folder, 'sub'));
  fs.writeFileSync(path.join(folder, 'sub', 'index.html'), 'sub page');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'link-out.txt'));
  fs.symlinkSync(outside, path.join(folder, 'folder-out'));
  fs.symlinkSync(path.join(folder, 'index.html'), path.join(folder, 'link-in.html'));
  server = await serve(folder, 0);
  port = server.address().port;
});

after(() => {
  server.close();
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(outside, { recursive: true, force: true });
});

// One request as raw bytes; resolves with the status, the headers and the body as received.
function raw(bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    const chunks = [];
    socket.setTimeout(5000, () => socket.destroy(new Error('no answer within 5 s')));
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => {
      const text = Buffer.concat(chunks);
      const split = text.indexOf('\r\n\r\n');
      const head = text.subarray(0, split < 0 ? text.length : split).toString('latin1').split('\r\n');
      const status = Number((/^HTTP\/1\.1 (\d{3})/.exec(head[0]) || [])[1]);
      const headers = {};
      for (const line of head.slice(1)) {
        const colon = line.indexOf(':');
        headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({ status, headers, body: split < 0 ? Buffer.alloc(0) : text.subarray(split + 4) });
    });
    // Written, not ended: a half-closed connection may be dropped before its answer.
    socket.write(Buffer.isBuffer(bytes) ? bytes : Buffer.from(bytes, 'latin1'));
  });
}

function get(target, { method = 'GET', headers = '' } = {}) {
  return raw(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n${headers}\r\n`);
}

test('hostile requests are each answered, and the server keeps serving', async () => {
  const cases = [
    ['a lone percent sign', get('/%'), 400],
    ['an escape that is no UTF-8', get('/%ff'), 400],
    ['a cut-off UTF-8 escape', get('/%E0%A4%A'), 400],
    ['an escaped NUL byte', get('/index.html%00.png'), 400],
    ['a raw NUL byte in the path', raw('GET /index\0.html HTTP/1.1\r\nHost: x\r\n\r\n'), 400],
    ['a URL longer than any page uses', get(`/${'a'.repeat(5000)}`), 400],
    ['a URL longer than the header limit', get(`/${'a'.repeat(70000)}`), 400],
    ['a request line that is no HTTP', raw('HELLO\r\n\r\n'), 400],
    ['an absolute URL for another host', get('http://elsewhere.example/index.html'), 400],
    ['a backslash escape', get('/..%5c..%5cetc%5cpasswd'), 400],
    ['dot segments above the folder', get('/../../etc/passwd'), 404],
    ['escaped dot segments', get('/%2e%2e/%2e%2e/etc/passwd'), 404],
    ['a link to a file outside', get('/link-out.txt'), 403],
    ['a file through a linked folder outside', get('/folder-out/secret.txt'), 403],
    ['a link that stays inside', get('/link-in.html'), 200],
    ['POST', get('/index.html', { method: 'POST' }), 405],
    ['DELETE', get('/index.html', { method: 'DELETE' }), 405],
    ['a missing file', get('/nothing.js'), 404],
    ['a file asked for as a folder', get('/index.html/'), 404],
  ];
  for (const [name, sent, status] of cases) {
    const answer = await sent;
    assert.strictEqual(answer.status, status, name);
    if (status !== 200) assert.ok(!answer.body.includes('secret'), `${name}: nothing from outside`);
  }
  const page = await get('/');
  assert.strictEqual(page.status, 200, 'still serving after all of them');
  assert.match(page.body.toString(), /<title>page<\/title>/);
});

test('other methods are refused with the ones allowed', async () => {
  const answer = await get('/index.html', { method: 'PUT' });
  assert.strictEqual(answer.status, 405);
  assert.strictEqual(answer.headers.allow, 'GET, HEAD');
});

test('HEAD gives the headers of GET and no body', async () => {
  const head = await get('/game.js', { method: 'HEAD' });
  const full = await get('/game.js');
  assert.strictEqual(head.status, 200);
  assert.strictEqual(head.body.length, 0);
  assert.strictEqual(head.headers['content-length'], full.headers['content-length']);
  assert.strictEqual(Number(full.headers['content-length']), full.body.length);
});

test('a folder without its slash redirects to the folder, on this server', async () => {
  const folderAnswer = await get('/sub?x=1');
  assert.strictEqual(folderAnswer.status, 301);
  assert.strictEqual(folderAnswer.headers.location, '/sub/?x=1');
  const page = await get('/sub/');
  assert.strictEqual(page.body.toString(), 'sub page');
  // A path that starts with two slashes must not redirect to another host.
  const doubled = await get('//sub');
  assert.strictEqual(doubled.status, 301);
  assert.strictEqual(doubled.headers.location, '/sub/');
});

test('the precompressed copy follows Accept-Encoding', async () => {
  const script = fs.readFileSync(path.join(folder, 'game.js'), 'utf8');
  const cases = [
    ['gzip, deflate, br', 'br', (body) => zlib.brotliDecompressSync(body)],
    ['gzip', 'gzip', (body) => zlib.gunzipSync(body)],
    ['br;q=0, gzip;q=0.5', 'gzip', (body) => zlib.gunzipSync(body)],
    ['identity', undefined, (body) => body],
    ['', undefined, (body) => body],
  ];
  for (const [accept, encoding, decode] of cases) {
    const answer = await get('/game.js', { headers: accept ? `Accept-Encoding: ${accept}\r\n` : '' });
    assert.strictEqual(answer.headers['content-encoding'], encoding, accept);
    assert.strictEqual(answer.headers.vary, 'Accept-Encoding');
    assert.strictEqual(decode(answer.body).toString(), script, accept);
  }
  // A file without copies is sent as it is, whatever the browser accepts.
  const page = await get('/index.html', { headers: 'Accept-Encoding: br, gzip\r\n' });
  assert.strictEqual(page.headers['content-encoding'], undefined);
});

test('types and cache headers: the program streams as wasm, hashed names are immutable', async () => {
  const wasm = await get('/game.0123abcd.wasm');
  assert.strictEqual(wasm.headers['content-type'], 'application/wasm');
  assert.match(wasm.headers['cache-control'], /immutable/);
  const page = await get('/index.html');
  assert.strictEqual(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.strictEqual(page.headers['cache-control'], 'no-cache');
});

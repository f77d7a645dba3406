// A static server for the web build, on 127.0.0.1 only. It answers every request, however
// malformed, and keeps serving: bad addresses get a 400, methods other than GET and HEAD a 405,
// anything that resolves outside the folder (through ".." or a symbolic link) a 403. Files are
// streamed; a precompressed copy beside a file (name.br, name.gz) is sent when the browser
// accepts its encoding.
// Usage: node serve.js <folder> [port]   (port 0 picks a free one; the chosen one is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.css': 'text/css; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};
// The encodings of the precompressed copies, in the order they are preferred.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];
const maxUrlLength = 2048;
// Files whose names carry their content's hash never change: the browser may keep them for a
// year without asking. Everything else (the page, the worker, the manifest) is revalidated.
const versioned = /\.[0-9a-f]{8,}\.[a-z]+$/;

function cacheControl(file) {
  return versioned.test(path.basename(file)) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The address's path, decoded, or null when it is not one a browser would send.
function decodedPath(url) {
  if (typeof url !== 'string' || url.length > maxUrlLength || !url.startsWith('/')) return null;
  const raw = url.split(/[?#]/, 1)[0];
  let decoded;
  try {
    decoded = decodeURIComponent(raw);
  } catch (error) {
    return null;  // a malformed escape such as "%", "%ff" or a cut-off UTF-8 sequence
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  return decoded;
}

// The encodings the request accepts (q > 0), from its Accept-Encoding header.
function accepted(header) {
  const names = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) <= 0)) names.add(name);
  }
  return names;
}

function statOf(file) {
  return fs.promises.stat(file).catch(() => null);
}

function reply(response, status, headers = {}) {
  response.writeHead(status, { 'Content-Length': 0, ...headers });
  response.end();
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    reply(response, 405, { Allow: 'GET, HEAD' });
    return;
  }
  const address = decodedPath(request.url);
  if (address === null) {
    reply(response, 400);
    return;
  }
  const relative = path.posix.normalize(address).replace(/^\/+/, '');
  const wanted = path.resolve(root, relative);
  if (wanted !== root && !wanted.startsWith(root + path.sep)) {
    reply(response, 403);
    return;
  }
  let real;
  try {
    real = await fs.promises.realpath(wanted);
  } catch (error) {
    reply(response, 404);
    return;
  }
  // A symbolic link inside the folder may still point out of it.
  if (real !== root && !real.startsWith(root + path.sep)) {
    reply(response, 403);
    return;
  }
  let file = real;
  let stat = await statOf(file);
  if (stat && stat.isDirectory()) {
    if (!address.endsWith('/')) {
      // Rebuilt from the checked path, so the new address stays on this server.
      const folder = relative.split('/').filter(Boolean).map(encodeURIComponent).join('/');
      const query = request.url.includes('?') ? request.url.slice(request.url.indexOf('?')) : '';
      reply(response, 301, { Location: `/${folder}${folder ? '/' : ''}${query}` });
      return;
    }
    file = path.join(real, 'index.html');
    stat = await statOf(file);
  } else if (stat && address.endsWith('/')) {
    stat = null;  // a file asked for as a folder
  }
  if (!stat || !stat.isFile()) {
    reply(response, 404);
    return;
  }

  const headers = {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': cacheControl(file),
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  const acceptedHere = accepted(request.headers['accept-encoding']);
  for (const encoding of encodings) {
    if (!acceptedHere.has(encoding.name)) continue;
    const copy = await statOf(file + encoding.suffix);
    if (copy && copy.isFile()) {
      body = file + encoding.suffix;
      stat = copy;
      headers['Content-Encoding'] = encoding.name;
      break;
    }
  }
  headers['Content-Length'] = stat.size;
  if (request.method === 'HEAD') {
    response.writeHead(200, headers);
    response.end();
    return;
  }
  const stream = fs.createReadStream(body);
  stream.once('open', () => {
    response.writeHead(200, headers);
    stream.pipe(response);
  });
  stream.once('error', (error) => {
    if (!response.headersSent) reply(response, 500);
    else response.destroy(error);
  });
  response.once('close', () => stream.destroy());
}

function serve(folder, port) {
  const root = fs.realpathSync(path.resolve(folder));
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch((error) => {
      console.error(`serve.js: ${request.method} ${String(request.url).slice(0, 200)}: ${error.message}`);
      if (!response.headersSent) reply(response, 500);
      else response.destroy();
    });
  });
  // What Node's parser refuses before a request exists (a header too long, a broken request
  // line) still gets an answer, and only that connection ends.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, accepted, decodedPath };

if (require.main === module) {
  const folder = process.argv[2] || 'build/web';
  const port = Number(process.argv[3] || 8016);
  serve(folder, port).then((server) => {
    console.log(`Gatehold on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  }, (error) => {
    console.error(`Cannot serve ${folder} on port ${port}: ${error.message}`);
    process.exit(1);
  });
}

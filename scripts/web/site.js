// Makes the web site from the compiled program: the program's files under names that carry
// their content's hash, the page and the service worker told those names, the build's version
// and the files' sizes, the manifest with its icons drawn from the game's SVG, and a brotli and
// a gzip copy of every file that shrinks, for the server to send as they are.
// Usage: node site.js <program folder> <web folder> <icon.svg> <site folder>
//   The program folder holds gatehold.js, .wasm, .data, gatehold.battle.data,
//   gatehold.fonts.data and the icon tool gatehold_icon.js.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

// The page fetches the late ones once the game shows, or at once when its address asks for a
// scene that needs them; the extra ones after those, awaited by nothing.
const programFiles = [
  { name: 'gatehold.js' }, { name: 'gatehold.wasm' }, { name: 'gatehold.data' },
  { name: 'gatehold.battle.data', late: true },
  { name: 'gatehold.fonts.data', late: true, extra: true },
];
const iconFiles = [
  { name: 'icon-192.png', size: 192, maskable: false },
  { name: 'icon-512.png', size: 512, maskable: false },
  { name: 'icon-maskable-512.png', size: 512, maskable: true },
];
// Copies smaller than this share of the file are not worth a second request path.
const worthCompressing = 0.9;

function hashOf(...bodies) {
  const hash = crypto.createHash('sha256');
  for (const body of bodies) hash.update(body);
  return hash.digest('hex');
}

function run(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'buffer', maxBuffer: 64 << 20, ...options });
  if (result.error || result.status !== 0) {
    const why = result.error ? result.error.message : String(result.stderr).slice(-2000);
    throw new Error(`${command} ${args.join(' ')}: ${why}`);
  }
  return result.stdout;
}

// Puts `value` between the markers /*NAME*/ and /*END*/ of a template, once.
function fill(template, name, value) {
  const pattern = new RegExp(`/\\*${name}\\*/[\\s\\S]*?/\\*END\\*/`);
  if (!pattern.test(template)) throw new Error(`the template has no /*${name}*/ marker`);
  return template.replace(pattern, () => value);
}

// The maskable icon: the picture inside the icon's frame, without the frame, filling the whole
// square; a mask of any shape then cuts only sky and ground at its edge.
function maskableSvg(svg) {
  const frame = /<rect\b[^>]*\bid="frame"[^>]*>\s*(<\/rect>)?/;
  const box = /<rect\b[^>]*\bid="frame"[^>]*\bx="([\d.]+)"\s+y="([\d.]+)"\s+width="([\d.]+)"\s+height="([\d.]+)"/.exec(svg);
  if (!box) throw new Error('the icon has no <rect id="frame" x= y= width= height=>');
  return svg.replace(frame, '').replace(/\bviewBox="[^"]*"/, `viewBox="${box.slice(1).join(' ')}"`);
}

function drawIcons(program, svgFile, site, scratch) {
  const svg = fs.readFileSync(svgFile, 'utf8');
  const maskable = path.join(scratch, 'icon-maskable.svg');
  fs.writeFileSync(maskable, maskableSvg(svg));
  const tool = path.join(program, 'gatehold_icon.js');
  for (const icon of iconFiles) {
    run(process.execPath, [tool, icon.maskable ? maskable : svgFile, String(icon.size),
      path.join(site, icon.name)]);
  }
}

function compress(file) {
  const size = fs.statSync(file).size;
  const copies = [
    { suffix: '.br', command: 'brotli', args: ['-q', '11', '-f', '-o', `${file}.br`, file] },
    { suffix: '.gz', command: 'gzip', args: ['-9', '-n', '-k', '-f', file] },
  ];
  for (const copy of copies) {
    run(copy.command, copy.args);
    if (fs.statSync(file + copy.suffix).size > size * worthCompressing) fs.rmSync(file + copy.suffix);
  }
}

function main() {
  const [program, web, svgFile, site] = process.argv.slice(2).map((p) => p && path.resolve(p));
  if (!site) throw new Error('usage: node site.js <program folder> <web folder> <icon.svg> <site folder>');
  fs.mkdirSync(site, { recursive: true });
  const scratch = fs.mkdtempSync(path.join(site, '.making-'));
  try {
    const named = {};
    const bodies = [];
    for (const { name: file, late, extra } of programFiles) {
      const body = fs.readFileSync(path.join(program, file));
      const extension = path.extname(file);
      const url = `${path.basename(file, extension)}.${hashOf(body).slice(0, 12)}${extension}`;
      named[file] = { url, size: body.length, ...(late && { late }), ...(extra && { extra }) };
      bodies.push(body);
      fs.writeFileSync(path.join(site, url), body);
    }
    const page = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
    const manifest = fs.readFileSync(path.join(web, 'manifest.webmanifest'));
    drawIcons(program, svgFile, site, scratch);
    const icons = iconFiles.map((icon) => fs.readFileSync(path.join(site, icon.name)));
    const version = hashOf(...bodies, page, manifest, ...icons).slice(0, 12);

    fs.writeFileSync(path.join(site, 'index.html'), fill(page, 'FILES', JSON.stringify(named)));
    fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));
    const cached = ['index.html', 'manifest.webmanifest', ...iconFiles.map((icon) => icon.name),
      ...Object.values(named).map((file) => file.url)];
    let worker = fs.readFileSync(path.join(web, 'sw.js'), 'utf8');
    worker = fill(fill(worker, 'VERSION', version), 'FILES', JSON.stringify(cached));
    fs.writeFileSync(path.join(site, 'sw.js'), worker);

    // Whatever an earlier build left: its hashed files, its copies, the unhashed names.
    const kept = new Set([...cached, 'sw.js']);
    for (const entry of fs.readdirSync(site)) {
      const base = entry.replace(/\.(br|gz)$/, '');
      if (entry.startsWith('.making-')) continue;
      if (!kept.has(base) || entry !== base) fs.rmSync(path.join(site, entry), { recursive: true, force: true });
    }
    for (const file of kept) {
      if (!file.endsWith('.png')) compress(path.join(site, file));
    }
    fs.writeFileSync(path.join(site, 'version.txt'), `${version}\n`);
    console.log(`web site ${version} in ${site}`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

try {
  main();
} catch (error) {
  console.error(`site.js: ${error.message}`);
  process.exit(1);
}

// What the program's bytes are: the code of a WebAssembly module linked with --profiling-funcs
// (its name section), summed by where each function comes from, and the largest functions.
// Usage: node wasm_sizes.js <module.wasm> [how many functions, default 40]
'use strict';
const fs = require('fs');

const [file, count = '40'] = process.argv.slice(2);
const bytes = fs.readFileSync(file);

function leb(at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at.offset++];
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (!(byte & 0x80)) return value;
  }
}

const sections = [];
const at = { offset: 8 };
while (at.offset < bytes.length) {
  const id = bytes[at.offset++];
  const size = leb(at);
  sections.push({ id, start: at.offset, size });
  at.offset += size;
}

// Imported functions come first in the index space.
let imported = 0;
const importSection = sections.find((s) => s.id === 2);
if (importSection) {
  const p = { offset: importSection.start };
  for (let n = leb(p); n > 0; --n) {
    for (let k = 0; k < 2; ++k) p.offset += leb(p);  // module and field names (leb moves past the length)
    const kind = bytes[p.offset++];
    if (kind === 0) { leb(p); ++imported; } else if (kind === 1) { p.offset++; const f = leb(p); leb(p); if (f & 1) leb(p); } else if (kind === 2) { const f = leb(p); leb(p); if (f & 1) leb(p); } else if (kind === 3) { p.offset += 2; } else if (kind === 4) { p.offset++; leb(p); }
  }
}

const names = new Map();
for (const s of sections.filter((x) => x.id === 0)) {
  const p = { offset: s.start };
  const nameLength = leb(p);
  const sectionName = bytes.toString('utf8', p.offset, p.offset + nameLength);
  p.offset += nameLength;
  if (sectionName !== 'name') continue;
  while (p.offset < s.start + s.size) {
    const kind = bytes[p.offset++];
    const size = leb(p);
    const end = p.offset + size;
    if (kind === 1) {
      for (let n = leb(p); n > 0; --n) {
        const index = leb(p);
        const length = leb(p);
        names.set(index, bytes.toString('utf8', p.offset, p.offset + length));
        p.offset += length;
      }
    }
    p.offset = end;
  }
}

const code = sections.find((s) => s.id === 10);
const functions = [];
const p = { offset: code.start };
for (let n = leb(p), i = 0; i < n; ++i) {
  const size = leb(p);
  functions.push({ name: names.get(imported + i) || `function ${imported + i}`, size });
  p.offset += size;
}

// Where a function comes from, by its name.
function origin(name) {
  const rules = [
    [/^sqlite3|^sqlite|^unixe?|^pcache|^btree|^vdbe|^yy|^pager/i, 'SQLite'],
    [/^SDL_|^GLES2_|^SW_|^Emscripten_|^SDL2?_|^EMSCRIPTEN|^Blit|^BlitN|^Blit_|^SDL_Blit/, 'SDL'],
    [/^IMG_|^nsvg|^stbi|^png|^lodepng/, 'SDL_image'],
    [/^TTF_|^FT_|^ft_|^tt_|^TT_|^af_|^ps_|^cff|^gray_|^Render_|^sfnt|^FTC/, 'FreeType, SDL_ttf'],
    [/^Mix_|^mix_|^music_/i, 'SDL_mixer'],
    [/^b2|^b2_/, 'Box2D'],
    [/spdlog::/, 'spdlog'],
    [/^fmt::|fmt::v\d/, 'fmt'],
    [/nlohmann::/, 'nlohmann-json'],
    [/^gatehold::content::/, 'game: content'],
    [/^gatehold::app::/, 'game: app'],
    [/^gatehold::/, 'game: rules'],
    [/^engine::/, 'engine'],
    [/std::__2::|^std::|^__cxa|^__cxx|^operator new|^operator delete|^void std::|^bool std::/, 'C++ library'],
    [/^(mem|str|__|f|printf|vf|sn?printf|qsort|malloc|free|dlmalloc|emscripten_builtin|sbrk)/, 'C library'],
  ];
  for (const [pattern, where] of rules) if (pattern.test(name)) return where;
  // Templates of the standard library instantiated for the game's types name the game first.
  if (/gatehold::|engine::/.test(name)) return 'game templates';
  return 'other';
}

const totals = new Map();
let sum = 0;
for (const f of functions) {
  const where = origin(f.name);
  totals.set(where, (totals.get(where) || 0) + f.size);
  sum += f.size;
}
console.log(`${file}: ${(bytes.length / 1024).toFixed(0)} KiB, code ${(sum / 1024).toFixed(0)} KiB in ${functions.length} functions`);
for (const s of sections.filter((x) => x.id !== 10 && x.size > 4096)) console.log(`  section ${s.id}: ${(s.size / 1024).toFixed(0)} KiB`);
for (const [where, size] of [...totals].sort((a, b) => b[1] - a[1])) {
  console.log(`  ${(size / 1024).toFixed(0).padStart(6)} KiB  ${where}`);
}
console.log('Largest functions:');
for (const f of functions.sort((a, b) => b.size - a.size).slice(0, Number(count))) {
  console.log(`  ${(f.size / 1024).toFixed(1).padStart(7)} KiB  ${f.name.slice(0, 140)}`);
}

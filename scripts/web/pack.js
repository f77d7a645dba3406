// Packs files that the web page fetches after the program has started (web/index.html writes
// them into the program's file system): a 4-byte little-endian length, that many bytes of JSON
// naming each file with its place in the file system and its byte range after the index, then
// the files' bytes one after another.
// Usage: node pack.js <package> <folder> <place in the file system> <list of files in the folder>
'use strict';
const fs = require('fs');
const path = require('path');

function main() {
  const [output, folder, place, listFile] = process.argv.slice(2);
  if (!listFile) throw new Error('usage: node pack.js <package> <folder> <place> <list>');
  const names = fs.readFileSync(listFile, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean);
  const files = [];
  const bodies = [];
  let at = 0;
  for (const name of names) {
    const body = fs.readFileSync(path.join(folder, name));
    files.push({ path: path.posix.join(place, name), start: at, end: at + body.length });
    bodies.push(body);
    at += body.length;
  }
  const index = Buffer.from(JSON.stringify(files));
  const length = Buffer.alloc(4);
  length.writeUInt32LE(index.length);
  fs.writeFileSync(output, Buffer.concat([length, index, ...bodies]));
}

try {
  main();
} catch (error) {
  console.error(`pack.js: ${error.message}`);
  process.exit(1);
}

#!/usr/bin/env node
// Makes the site from its parts: the page's own files and the game's get a hash of their content
// in their names (so that a host may keep them for good), the page names them so, the service
// worker learns the files and the build's version, the favicon is wrapped from its PNG, and each
// file that compresses is written beside itself as .gz and .br, for any static host to send.
//   build-site.js PARTS_DIR SITE_DIR [CLOSURE_COMPILER]
// With CLOSURE_COMPILER the page's script is minified by it as well (local names shortened,
// white space gone; every global and property name kept), and the style sheet loses its comments
// and indentation. The service worker only loses its comment lines: the tests read its version
// and its files as written, and minified it would weigh a hundred bytes less.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [partsDir, siteDir, closureCompiler] = process.argv.slice(2);
if (!partsDir || !siteDir) {
  process.stderr.write('usage: build-site.js PARTS_DIR SITE_DIR [CLOSURE_COMPILER]\n');
  process.exit(2);
}

const readPart = (name) => fs.readFileSync(path.join(partsDir, name));
const writeSite = (name, bytes) => fs.writeFileSync(path.join(siteDir, name), bytes);
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// The page's own scripts without their comment lines and indentation, which are for the reader of
// the source: they hold no string or template that spans lines, so nothing else changes.
function withoutCommentLines(source) {
  return source.toString().split('\n').map((line) => line.trim())
    .filter((line) => line !== '' && !line.startsWith('//')).join('\n').concat('\n');
}

// The page's script as the site serves it. Closure's simple level keeps what another file may
// name, so the page's host object and the names the tests look for stay as they are written.
function minified(source) {
  const stripped = withoutCommentLines(source);
  if (!closureCompiler) {
    return stripped;
  }
  return childProcess.execFileSync(closureCompiler, ['--compilation_level', 'SIMPLE',
    '--language_in', 'ECMASCRIPT_NEXT', '--language_out', 'NO_TRANSPILE', '--warning_level',
    'QUIET', '--charset', 'UTF-8'], { input: stripped, stdio: 'pipe' }).toString();
}

// The style sheet without its comments and indentation; its strings hold no "/*" and no line
// ends, so nothing else changes.
function styleSheetOf(source) {
  if (!closureCompiler) {
    return source;
  }
  return Buffer.from(source.toString().replace(/\/\*[\s\S]*?\*\//g, '').split('\n')
    .map((line) => line.trim()).filter((line) => line !== '').join('\n').concat('\n'));
}

function sitePart(name) {
  if (name === 'ulv-page.js') {
    return Buffer.from(minified(readPart(name)));
  }
  return name === 'ulv.css' ? styleSheetOf(readPart(name)) : readPart(name);
}

// An .ico of one PNG image, which every browser takes as /favicon.ico.
function icoOf(png) {
  const header = Buffer.alloc(22);
  header.writeUInt16LE(1, 2); // an icon
  header.writeUInt16LE(1, 4); // of one image
  header.writeUInt8(png.readUInt32BE(16), 6); // width and height, from the PNG's header
  header.writeUInt8(png.readUInt32BE(20), 7);
  header.writeUInt16LE(1, 10); // colour planes
  header.writeUInt16LE(32, 12); // bits per pixel
  header.writeUInt32LE(png.length, 14);
  header.writeUInt32LE(header.length, 18);
  return Buffer.concat([header, png]);
}

fs.rmSync(siteDir, { recursive: true, force: true });
fs.mkdirSync(siteDir, { recursive: true });

let page = readPart('index.html').toString();
const offline = ['./'];
for (const name of ['ulv.css', 'ulv-page.js', 'ulv.js', 'ulv.wasm']) {
  const bytes = sitePart(name);
  const extension = path.extname(name);
  const hashedName = `${path.basename(name, extension)}.${hashOf(bytes)}${extension}`;
  const reference = new RegExp(`(src|href|data-wasm)="${name.replace(/\./g, '\\.')}"`);
  if (!reference.test(page)) {
    throw new Error(`index.html does not name ${name}`);
  }
  page = page.replace(reference, `$1="${hashedName}"`);
  writeSite(hashedName, bytes);
  offline.push(hashedName);
}
writeSite('index.html', page);
for (const name of ['ulv.webmanifest', 'ulv.svg', 'icon-192.png']) {
  writeSite(name, readPart(name));
  offline.push(name);
}
// Browsers ask for the favicon of their own accord: offline too.
writeSite('favicon.ico', icoOf(readPart('favicon-32.png')));
offline.push('favicon.ico');

const version = hashOf(Buffer.concat([Buffer.from(page), ...offline.slice(1).map((name) =>
  fs.readFileSync(path.join(siteDir, name)))]));
const worker = withoutCommentLines(readPart('ulv-sw.js'));
if (!worker.includes("'ULV_VERSION'") || !worker.includes('ULV_FILES;')) {
  throw new Error('ulv-sw.js has no place for the version and the files');
}
writeSite('ulv-sw.js', worker.replace("'ULV_VERSION'", `'${version}'`)
  .replace('ULV_FILES;', `${JSON.stringify(offline)};`));

const compressible = new Set(['.html', '.css', '.js', '.wasm', '.webmanifest', '.svg', '.ico']);
for (const name of fs.readdirSync(siteDir)) {
  if (!compressible.has(path.extname(name))) {
    continue;
  }
  const bytes = fs.readFileSync(path.join(siteDir, name));
  const gzipped = zlib.gzipSync(bytes, { level: 9 });
  const brotli = zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  });
  for (const [suffix, packed] of [['.gz', gzipped], ['.br', brotli]]) {
    if (packed.length < bytes.length) {
      writeSite(name + suffix, packed);
    }
  }
}

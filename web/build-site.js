#!/usr/bin/env node
// Makes the site from its parts: the page's script and the game's files get a hash of their content
// in their names (so that a host may keep them for good), the page names them so, the service
// worker learns the files and the build's version, the favicon is wrapped from its PNG, and each
// file that compresses is written beside itself as .gz and .br, for any static host to send.
//   build-site.js PARTS_DIR SITE_DIR CLOSURE_COMPILER [--readable]
// The Closure Compiler bundles the page's modules (PARTS_DIR/page/) into the one script the
// site serves, with a source map beside it, and takes the comments out of the service worker.
// It minifies both too (names shortened, white space gone), and the page and its style sheet
// lose their comments and indentation, unless --readable is given.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [partsDir, siteDir, closureCompiler, ...flags] = process.argv.slice(2);
if (!partsDir || !siteDir || !closureCompiler) {
  process.stderr.write('usage: build-site.js PARTS_DIR SITE_DIR CLOSURE_COMPILER [--readable]\n');
  process.exit(2);
}
const readable = flags.includes('--readable');

const readPart = (name) => fs.readFileSync(path.join(partsDir, name));
const writeSite = (name, bytes) => fs.writeFileSync(path.join(siteDir, name), bytes);
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);

function closure(options) {
  const common = ['--language_in', 'ECMASCRIPT_NEXT', '--language_out', 'NO_TRANSPILE',
    '--warning_level', 'QUIET', '--charset', 'UTF-8'];
  const layout = readable ? ['--formatting', 'PRETTY_PRINT'] : [];
  return childProcess.execFileSync(closureCompiler, [...common, ...layout, ...options],
    { cwd: partsDir, stdio: ['ignore', 'pipe', 'pipe'] }).toString();
}

// The page's modules as one script, and its source map. At Closure's advanced level every name
// the browser does not define is shortened: what another file or the store names (the game's
// host object, the stored play's record, the page's data attributes) is written in quotes,
// which keeps it.
function pageScript() {
  const modules = fs.readdirSync(path.join(partsDir, 'page')).filter((name) => name.endsWith('.js'))
    .sort().flatMap((name) => ['--js', `page/${name}`]);
  const mapFile = path.join(siteDir, 'page.map.tmp');
  const level = readable ? 'SIMPLE' : 'ADVANCED';
  const script = closure([...modules, '--compilation_level', level, '--module_resolution',
    'BROWSER', '--dependency_mode', 'PRUNE', '--entry_point', 'page/main.js',
    '--isolation_mode', 'IIFE', '--create_source_map', mapFile, '--source_map_include_content']);
  const map = JSON.parse(fs.readFileSync(mapFile, 'utf8'));
  fs.rmSync(mapFile);
  return { script, map };
}

// The style sheet without its comments and indentation; its strings hold no "/*" and no line
// ends, so nothing else changes.
function styleSheetOf(source) {
  if (readable) {
    return source;
  }
  return Buffer.from(source.toString().replace(/\/\*[\s\S]*?\*\//g, '').split('\n')
    .map((line) => line.trim()).filter((line) => line !== '').join('\n').concat('\n'));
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

// A file named by its content, and where the page names it.
function hashedName(name, bytes) {
  const extension = path.extname(name);
  return `${path.basename(name, extension)}.${hashOf(bytes)}${extension}`;
}

function namedInPage(page, name, hashed) {
  const reference = new RegExp(`(src|href|data-wasm)="${name.replace(/\./g, '\\.')}"`);
  if (!reference.test(page)) {
    throw new Error(`index.html does not name ${name}`);
  }
  return page.replace(reference, `$1="${hashed}"`);
}

fs.rmSync(siteDir, { recursive: true, force: true });
fs.mkdirSync(siteDir, { recursive: true });

// The page without its comments and indentation, which are for the reader of the source; its
// text holds no "<!--", and a line end is as good as a blank between its words.
function pageOf(source) {
  if (readable) {
    return source;
  }
  return source.replace(/<!--[\s\S]*?-->/g, '').split('\n').map((line) => line.trim())
    .filter((line) => line !== '').join('\n').concat('\n');
}

// The style sheet is written into the page, so that nothing holds up its first paint; the
// page's policy admits that one style element by the hash of its text.
function withStyleSheet(page, sheet) {
  const link = '<link rel="stylesheet" href="ulv.css">';
  const policy = "style-src 'self'";
  if (!page.includes(link) || !page.includes(policy)) {
    throw new Error('index.html does not name ulv.css, or its policy names no style-src');
  }
  const hash = crypto.createHash('sha256').update(sheet).digest('base64');
  return page.replace(policy, `style-src 'sha256-${hash}'`)
    .replace(link, () => `<style>${sheet}</style>`);
}

let page = withStyleSheet(pageOf(readPart('index.html').toString()), styleSheetOf(readPart('ulv.css')).toString());
const offline = ['./'];
const { script, map } = pageScript();
const parts = [['ulv-page.js', Buffer.from(script)], ['ulv.js', readPart('ulv.js')],
  ['ulv.wasm', readPart('ulv.wasm')]];
for (const [name, bytes] of parts) {
  const hashed = hashedName(name, bytes);
  page = namedInPage(page, name, hashed);
  if (name === 'ulv-page.js') {
    // Only a developer's tools fetch the map: it is no part of the offline copy.
    map.file = hashed;
    writeSite(`${hashed}.map`, JSON.stringify(map));
    writeSite(hashed, `${bytes}//# sourceMappingURL=${hashed}.map\n`);
  } else {
    writeSite(hashed, bytes);
  }
  offline.push(hashed);
}
writeSite('index.html', page);
for (const name of ['ulv.webmanifest', 'ulv.svg', 'icon-192.png']) {
  writeSite(name, readPart(name));
  offline.push(name);
}
// Browsers ask for the favicon of their own accord: offline too.
writeSite('favicon.ico', icoOf(readPart('favicon-32.png')));
offline.push('favicon.ico');

// The worker's version is a hash of the site it keeps; the worker's source reads it and its
// files from the two constants written before it.
const version = hashOf(Buffer.concat([Buffer.from(page), ...offline.slice(1).map((name) =>
  fs.readFileSync(path.join(siteDir, name)))]));
const worker = closure(['--js', 'ulv-sw.js', '--compilation_level', readable ? 'WHITESPACE_ONLY' : 'SIMPLE']);
writeSite('ulv-sw.js', `'use strict';\nconst version = '${version}';\nconst files = ${JSON.stringify(offline)};\n` +
  worker);

const compressible = new Set(['.html', '.css', '.js', '.wasm', '.webmanifest', '.svg', '.ico', '.map']);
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

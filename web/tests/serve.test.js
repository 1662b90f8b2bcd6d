// The local server on a small site of its own: what it refuses, how it compresses, when it
// answers 304, and the headers it sends, with the server still answering after each request.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { after, before, test } = require('node:test');
const { contentSecurityPolicy, serveSite } = require('../serve.js');

const script = `${'console.log("Ulv");\n'.repeat(200)}`;
let siteDir;
let site;

before(async () => {
  siteDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ulv-serve-'));
  fs.writeFileSync(path.join(siteDir, 'index.html'), '<!DOCTYPE html><title>Ulv</title>\n');
  fs.writeFileSync(path.join(siteDir, 'ulv.0123456789ab.js'), script);
  // Precompressed at build time: what the .br holds is sent as it is. Here it differs from the
  // file, so that the test can tell it was this one.
  fs.writeFileSync(path.join(siteDir, 'page.js'), script);
  fs.writeFileSync(path.join(siteDir, 'page.js.br'), zlib.brotliCompressSync('// prebuilt\n'));
  fs.writeFileSync(path.join(siteDir, 'stale.css'), `body{}\n${'p{}\n'.repeat(100)}`);
  fs.writeFileSync(path.join(siteDir, 'stale.css.gz'), zlib.gzipSync('// outdated\n'));
  const anHourAgo = new Date(Date.now() - 3600 * 1000);
  fs.utimesSync(path.join(siteDir, 'stale.css.gz'), anHourAgo, anHourAgo);
  fs.writeFileSync(path.join(siteDir, 'icon.png'), Buffer.alloc(1000, 7));
  fs.writeFileSync(path.join(os.tmpdir(), 'ulv-outside.html'), 'not part of the site');
  site = await serveSite(siteDir);
});

after(() => {
  site?.server.close();
  fs.rmSync(siteDir, { recursive: true, force: true });
});

// A request as sent, the path byte for byte (node's client would not normalise it).
function request(urlPath, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const { port } = site.server.address();
    const outgoing = http.request({ host: '127.0.0.1', port, method, path: urlPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    outgoing.on('error', reject);
    outgoing.end();
  });
}

async function assertStillServing() {
  assert.equal((await request('/')).status, 200);
}

test('malformed URLs get 400, anything outside the site or unknown 404, and the server goes on', async () => {
  const cases = [
    ['/%ZZ', 400],
    ['/%E0%A4%A', 400],
    ['/index.html%00.js', 400],
    ['*', 400],
    ['/../ulv-outside.html', 404],
    ['/%2e%2e/ulv-outside.html', 404],
    ['/..%2fulv-outside.html', 404],
    ['/%2e%2e%5culv-outside.html', 404],
    ['//ulv-outside.html', 404],
    ['/missing.html', 404],
    ['/page.js.br', 404],
    ['/', 200],
    ['/index.html?from=home#top', 200],
  ];
  for (const [urlPath, status] of cases) {
    const response = await request(urlPath);
    assert.equal(response.status, status, urlPath);
    if (status !== 200) {
      assert.equal(response.body.length, 0, urlPath);
    }
    await assertStillServing();
  }
  assert.equal((await request('/', { method: 'POST' })).status, 405);
  await assertStillServing();
});

// What the server answers to raw bytes, up to its end of the connection; a reset fails.
function rawReply(bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(site.server.address().port, '127.0.0.1', () => socket.write(bytes));
    let received = '';
    socket.on('data', (chunk) => { received += chunk; });
    socket.on('end', () => resolve(received));
    socket.on('error', reject);
  });
}

test('a request node cannot parse gets 400, one with too large headers 431, and the server goes on', async () => {
  const cases = [
    ['a control character in the path', 'GET /\u0001 HTTP/1.1\r\nHost: x\r\n\r\n', 400],
    ['20 KB of one header', `GET / HTTP/1.1\r\nHost: x\r\nX-Big: ${'a'.repeat(20000)}\r\n\r\n`, 431],
    ['many small headers', `GET / HTTP/1.1\r\nHost: x\r\n${'X-Small: abcdefghij\r\n'.repeat(2000)}\r\n`, 431],
  ];
  for (const [name, bytes, status] of cases) {
    const reply = await rawReply(bytes);
    assert.match(reply, new RegExp(`^HTTP/1\\.1 ${status} `), name);
    await assertStillServing();
  }
});

test('each file goes out in the best encoding the browser accepts, precompressed where that is current', async () => {
  const decoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
  const cases = [
    ['ulv.0123456789ab.js', 'br, gzip', 'br', script],
    ['ulv.0123456789ab.js', 'gzip, deflate', 'gzip', script],
    ['ulv.0123456789ab.js', 'br;q=0, gzip;q=0.5', 'gzip', script],
    ['ulv.0123456789ab.js', '*', 'br', script],
    ['ulv.0123456789ab.js', 'gzip;q=0, br;q=0', undefined, script],
    ['ulv.0123456789ab.js', 'identity', undefined, script],
    ['ulv.0123456789ab.js', undefined, undefined, script],
    ['page.js', 'gzip, br', 'br', '// prebuilt\n'],
    // The .gz is older than its file: compressed here instead.
    ['stale.css', 'gzip', 'gzip', fs.readFileSync(path.join(siteDir, 'stale.css'), 'utf8')],
    // Already compressed: sent as it is.
    ['icon.png', 'br, gzip', undefined, Buffer.alloc(1000, 7).toString()],
  ];
  for (const [file, accepted, encoding, content] of cases) {
    const headers = accepted === undefined ? {} : { 'Accept-Encoding': accepted };
    const response = await request(`/${file}`, { headers });
    const label = `${file} with ${accepted}`;
    assert.equal(response.status, 200, label);
    assert.equal(response.headers['content-encoding'], encoding, label);
    assert.equal(response.headers.vary, 'Accept-Encoding', label);
    assert.equal(Number(response.headers['content-length']), response.body.length, label);
    const body = encoding ? decoders[encoding](response.body) : response.body;
    assert.equal(body.toString(), content, label);
  }
  const head = await request('/ulv.0123456789ab.js', { method: 'HEAD', headers: { 'Accept-Encoding': 'br' } });
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
  assert.equal(head.headers['content-encoding'], 'br');
});

test('a validator that still holds gets 304; the ETag tells the encodings apart', async () => {
  const plain = await request('/index.html');
  const gzipped = await request('/index.html', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.ok(plain.headers.etag);
  // Too small to be worth compressing: the same bytes, the same tag.
  assert.equal(gzipped.headers.etag, plain.headers.etag);
  const script1 = await request('/page.js');
  const script2 = await request('/page.js', { headers: { 'Accept-Encoding': 'br' } });
  assert.notEqual(script1.headers.etag, script2.headers.etag);

  const { etag } = script2.headers;
  const lastModified = script2.headers['last-modified'];
  const later = new Date(Date.parse(lastModified) + 60 * 1000).toUTCString();
  const earlier = new Date(Date.parse(lastModified) - 60 * 1000).toUTCString();
  const cases = [
    [{ 'If-None-Match': etag, 'Accept-Encoding': 'br' }, 304],
    [{ 'If-None-Match': `"other", W/${etag}`, 'Accept-Encoding': 'br' }, 304],
    [{ 'If-None-Match': etag }, 200],
    [{ 'If-None-Match': '"other"', 'If-Modified-Since': later }, 200],
    [{ 'If-Modified-Since': lastModified }, 304],
    [{ 'If-Modified-Since': later }, 304],
    [{ 'If-Modified-Since': earlier }, 200],
    // A date that is no HTTP date is ignored, however Date.parse would read it.
    [{ 'If-Modified-Since': 'not a date' }, 200],
    [{ 'If-Modified-Since': '2099' }, 200],
    [{ 'If-Modified-Since': 'garbage 2099' }, 200],
    [{ 'If-Modified-Since': later.replace(/^\w+/, 'Xyz') }, 200],
    [{ 'If-Modified-Since': later.replace(/ GMT$/, '') }, 200],
    [{ 'If-Modified-Since': new Date(Date.parse(later)).toISOString() }, 200],
  ];
  for (const [headers, status] of cases) {
    const response = await request('/page.js', { headers });
    assert.equal(response.status, status, JSON.stringify(headers));
    if (status === 304) {
      assert.equal(response.body.length, 0);
      const sent = headers['Accept-Encoding'] === 'br' ? script2 : script1;
      assert.equal(response.headers.etag, sent.headers.etag);
    }
  }
});

test('caching suits each file, and the security policy goes as headers', async () => {
  const cases = [
    ['/', 'no-cache'],
    ['/page.js', 'no-cache'],
    ['/ulv.0123456789ab.js', 'public, max-age=31536000, immutable'],
  ];
  for (const [urlPath, cacheControl] of cases) {
    const response = await request(urlPath);
    assert.equal(response.headers['cache-control'], cacheControl, urlPath);
    assert.equal(response.headers['x-content-type-options'], 'nosniff', urlPath);
    assert.equal(response.headers['referrer-policy'], 'no-referrer', urlPath);
    assert.equal(response.headers['content-security-policy'], contentSecurityPolicy, urlPath);
  }
  assert.equal((await request('/')).headers['content-type'], 'text/html; charset=utf-8');
  assert.match(contentSecurityPolicy, /frame-ancestors 'none'/);
  // The header says all that the page's own meta tag says.
  const page = fs.readFileSync(path.join(__dirname, '..', 'index.html'), 'utf8');
  const meta = page.match(/http-equiv="Content-Security-Policy"\s+content="([^"]+)"/)[1];
  for (const directive of meta.split(';').map((part) => part.trim())) {
    assert.ok(contentSecurityPolicy.split('; ').includes(directive), directive);
  }
});

// serve.js run as the command it is, with what it wrote and its exit status.
function runServe(args, { untilOutput = false } = {}) {
  return new Promise((resolve) => {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), ...args]);
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      if (untilOutput) {
        child.kill();
      }
    });
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.on('close', (status) => resolve({ status, stdout, stderr }));
  });
}

test('a port it cannot have or that is none gives one line and a failed status', async () => {
  const busy = String(site.server.address().port);
  const cases = [
    ['a busy port', [siteDir, busy], /^serve\.js: cannot listen on 127\.0\.0\.1 port \d+: the port is in use\n$/],
    ['a word for a port', [siteDir, 'eighty'], /^serve\.js: "eighty" is no port/],
    ['a port too large', [siteDir, '65536'], /^serve\.js: "65536" is no port/],
    ['a negative port', [siteDir, '-1'], /^serve\.js: usage: /],
    ['an address not on this machine', [siteDir, '0', '--host', '192.0.2.1'],
      /^serve\.js: cannot listen on 192\.0\.2\.1 port 0: no such address on this machine\n$/],
    ['a folder with no site', [os.tmpdir(), '0'], /^serve\.js: .* holds no site/],
    ['no folder at all', [], /^serve\.js: usage: /],
  ];
  for (const [name, args, message] of cases) {
    const { status, stdout, stderr } = await runServe(args);
    assert.notEqual(status, 0, name);
    assert.equal(stdout, '', name);
    assert.match(stderr, message, name);
    assert.equal(stderr.split('\n').length, 2, `${name}: ${stderr}`);
  }
});

test('--host listens elsewhere with a plain warning; on 127.0.0.1 there is none', async () => {
  const cases = [
    [[], /^Ulv is served at http:\/\/127\.0\.0\.1:\d+\//, ''],
    [['--host', '0.0.0.0'], /^Ulv is served at http:\/\/0\.0\.0\.0:\d+\//, /warning: listening on 0\.0\.0\.0, so every device in this network can reach the site; this is for trying the page on a phone or tablet/],
  ];
  for (const [args, served, warning] of cases) {
    const { stdout, stderr } = await runServe([siteDir, '0', ...args], { untilOutput: true });
    assert.match(stdout, served, args.join(' '));
    if (warning === '') {
      assert.equal(stderr, '');
    } else {
      assert.match(stderr, warning);
    }
  }
  // Served there, the site answers on this machine's own address too.
  const elsewhere = await serveSite(siteDir, 0, { host: '0.0.0.0' });
  try {
    const response = await fetch(`http://127.0.0.1:${elsewhere.server.address().port}/`);
    assert.equal(response.status, 200);
  } finally {
    elsewhere.server.close();
  }
});

// The local server on a small site of its own: what it refuses, how it compresses, when it
// answers 304, and the headers it sends, with the server still answering after each request.
'use strict';

const assert = require('node:assert/strict');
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

test('a request node cannot parse gets 400 and the server goes on', async () => {
  const reply = await new Promise((resolve, reject) => {
    const socket = net.connect(site.server.address().port, '127.0.0.1', () => {
      socket.write('GET /\u0001 HTTP/1.1\r\nHost: x\r\n\r\n');
    });
    let received = '';
    socket.on('data', (chunk) => { received += chunk; });
    socket.on('end', () => resolve(received));
    socket.on('error', reject);
  });
  assert.match(reply, /^HTTP\/1\.1 400 /);
  await assertStillServing();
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
    [{ 'If-Modified-Since': 'not a date' }, 200],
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

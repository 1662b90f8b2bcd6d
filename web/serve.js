#!/usr/bin/env node
// Serves a built site on 127.0.0.1, for playing and for the browser tests and the benchmark.
//   serve.js SITE_DIR [PORT] [--host ADDRESS]
// Port 0 picks a free one; the address is printed. --host listens elsewhere (0.0.0.0: on every
// interface), so that a phone in the same network can try the page.
// It sends what a host of the site should send: each file compressed as the browser accepts
// (the .br or .gz written beside it at build time, or compressed here), validators for
// revalidation, caching that suits the file, and the page's security policy as headers.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
  ['.webmanifest', 'application/manifest+json; charset=utf-8'],
  ['.svg', 'image/svg+xml'],
  ['.png', 'image/png'],
  ['.ico', 'image/vnd.microsoft.icon'],
]);
const alreadyCompressed = new Set(['.png']);

// The page's own policy (its meta tag) and what only a header can say: no framing.
const contentSecurityPolicy = [
  "default-src 'none'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self'",
  "connect-src 'self'",
  "img-src 'self'",
  "manifest-src 'self'",
  "worker-src 'self'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

// The site's page holds its style sheet, admitted by the hash its own policy names: the header
// admits the same, read from the page as it is now.
function securityHeadersFor(root) {
  let page = '';
  try {
    page = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  } catch {
    // No page: nothing to admit.
  }
  const styles = page.match(/style-src ('sha256-[A-Za-z0-9+/=]+')/)?.[1] ?? "'self'";
  return {
    'Content-Security-Policy': contentSecurityPolicy.replace("style-src 'self'", `style-src ${styles}`),
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
  };
}

// A name with a content hash never changes its content: it may be kept for a year. The page, the
// service worker and the other files keep their names across builds and are revalidated.
const hashedName = /\.[0-9a-f]{8,}\.[a-z]+$/;
function cacheControlFor(file) {
  return hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

// The encodings the browser takes, best first: Brotli, then gzip; q=0 refuses one.
function acceptedEncodings(header = '') {
  const quality = new Map();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    quality.set(name, q ? Number(q.slice(2)) : 1);
  }
  const wildcard = quality.get('*') ?? 0;
  return ['br', 'gzip'].filter((name) => (quality.get(name) ?? wildcard) > 0);
}

const compressors = {
  br: (bytes) =>
    zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 9 } }),
  gzip: (bytes) => zlib.gzipSync(bytes, { level: 9 }),
};
const precompressedSuffix = { br: '.br', gzip: '.gz' };

function statOrNull(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The file a URL names inside `root`, or null for one outside it; a malformed URL throws.
function fileForUrl(root, url) {
  if (!url.startsWith('/')) {
    throw new URIError('not a path');
  }
  const urlPath = decodeURIComponent(url.split(/[?#]/)[0]);
  if (urlPath.includes('\0')) {
    throw new URIError('a NUL in the path');
  }
  const file = path.resolve(root, `.${urlPath.endsWith('/') ? `${urlPath}index.html` : urlPath}`);
  return file.startsWith(root + path.sep) ? file : null;
}

// A server for SITE_DIR; only its own files are served, and only by GET or HEAD.
// `compress: false` sends every file as it is, for comparison.
function createSiteServer(siteDir, { compress = true } = {}) {
  const root = path.resolve(siteDir);
  // What was compressed here, by file, modification time and encoding.
  const compressed = new Map();

  function representation(file, stat, request) {
    const extension = path.extname(file);
    const encodings = compress && !alreadyCompressed.has(extension)
      ? acceptedEncodings(request.headers['accept-encoding'])
      : [];
    for (const encoding of encodings) {
      const precompressed = statOrNull(file + precompressedSuffix[encoding]);
      if (precompressed && precompressed.mtimeMs >= stat.mtimeMs) {
        return { encoding, body: fs.readFileSync(file + precompressedSuffix[encoding]) };
      }
    }
    const body = fs.readFileSync(file);
    const encoding = encodings[0];
    if (!encoding || body.length < 256) {
      return { encoding: null, body };
    }
    const key = `${file}\0${stat.mtimeMs}\0${encoding}`;
    if (!compressed.has(key)) {
      compressed.set(key, compressors[encoding](body));
    }
    return { encoding, body: compressed.get(key) };
  }

  function respond(request, response) {
    const securityHeaders = securityHeadersFor(root);
    if (!['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(405, { Allow: 'GET, HEAD', ...securityHeaders }).end();
      return;
    }
    let file;
    try {
      file = fileForUrl(root, request.url);
    } catch {
      response.writeHead(400, securityHeaders).end();
      return;
    }
    const type = file && types.get(path.extname(file));
    const stat = type && statOrNull(file);
    if (!stat) {
      response.writeHead(404, securityHeaders).end();
      return;
    }
    const { encoding, body } = representation(file, stat, request);
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
      `${encoding ? `-${encoding}` : ''}"`;
    const headers = {
      'Content-Type': type,
      'Cache-Control': cacheControlFor(file),
      ETag: etag,
      'Last-Modified': stat.mtime.toUTCString(),
      Vary: 'Accept-Encoding',
      ...securityHeaders,
    };
    if (notModified(request, etag, stat)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (encoding) {
      headers['Content-Encoding'] = encoding;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  }

  const server = http.createServer((request, response) => {
    try {
      respond(request, response);
    } catch {
      // A file that went away between the look and the read, or any other surprise: this
      // request fails, the server goes on.
      if (!response.headersSent) {
        response.writeHead(500, securityHeaders);
      }
      response.end();
    }
  });
  // A request node cannot even parse gets its 400, one with headers beyond node's limit the
  // 431 node itself would send; the server goes on. The answer is sent before the connection
  // closes, never cut off by a reset.
  server.on('clientError', (error, socket) => {
    if (!socket.writable) {
      socket.destroy();
      return;
    }
    const status = error.code === 'HPE_HEADER_OVERFLOW'
      ? '431 Request Header Fields Too Large'
      : '400 Bad Request';
    socket.end(`HTTP/1.1 ${status}\r\nConnection: close\r\nContent-Length: 0\r\n\r\n`);
  });
  return server;
}

// An HTTP date as every current client sends it ("Sun, 06 Nov 1994 08:49:37 GMT"), or NaN:
// Date.parse alone takes almost anything, and a date it guessed must not turn into a 304.
function httpDate(text) {
  const time = Date.parse(text);
  return !Number.isNaN(time) && new Date(time).toUTCString() === text ? time : NaN;
}

// If-None-Match wins over If-Modified-Since, whose date has whole seconds only.
function notModified(request, etag, stat) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) {
    return tags.split(',').some((tag) => {
      const bare = tag.trim().replace(/^W\//, '');
      return bare === etag || bare === '*';
    });
  }
  const since = httpDate(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

// Listens on `host` (127.0.0.1 unless told) and resolves to the site's address.
function serveSite(siteDir, port = 0, { host = '127.0.0.1', ...options } = {}) {
  const server = createSiteServer(siteDir, options);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.family === 'IPv6' ? `[${address.address}]` : address.address;
      resolve({ server, url: `http://${shown}:${address.port}/` });
    });
  });
}

module.exports = { contentSecurityPolicy, serveSite };

const usage = 'usage: serve.js SITE_DIR [PORT] [--host ADDRESS]';

function commandLine(argv) {
  const positional = [];
  let host = '127.0.0.1';
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--host' && i + 1 < argv.length) {
      host = argv[++i];
    } else if (argv[i].startsWith('-')) {
      return null;
    } else {
      positional.push(argv[i]);
    }
  }
  const [siteDir, port = '8000', ...rest] = positional;
  return siteDir && rest.length === 0 ? { siteDir, port, host } : null;
}

// Whatever goes wrong before the site is served is one line and a failed status, not a trace.
function stop(message, status) {
  process.stderr.write(`serve.js: ${message}\n`);
  process.exit(status);
}

if (require.main === module) {
  const options = commandLine(process.argv.slice(2));
  if (!options) {
    stop(usage, 2);
  }
  const { siteDir, port, host } = options;
  if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) {
    stop(`"${port}" is no port: give a number from 0 to 65535`, 2);
  }
  if (!statOrNull(path.join(siteDir, 'index.html'))) {
    stop(`${siteDir} holds no site (no index.html)`, 1);
  }
  serveSite(siteDir, Number(port), { host }).then(({ url }) => {
    if (!['127.0.0.1', 'localhost', '::1'].includes(host)) {
      process.stderr.write(`serve.js: warning: listening on ${host}, so every device in this ` +
        'network can reach the site; this is for trying the page on a phone or tablet, not for ' +
        'hosting it. Over plain HTTP from another device it plays but is neither kept for ' +
        'offline play nor installable.\n');
    }
    process.stdout.write(`Ulv is served at ${url} (Ctrl-C stops it)\n`);
  }, (error) => {
    const reasons = { EADDRINUSE: 'the port is in use', EACCES: 'no permission for the port',
      EADDRNOTAVAIL: 'no such address on this machine', ENOTFOUND: 'no such host' };
    stop(`cannot listen on ${host} port ${port}: ${reasons[error.code] ?? error.message}`, 1);
  });
}

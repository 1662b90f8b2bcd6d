#!/usr/bin/env node
// Serves a built site on 127.0.0.1, for playing and for the browser tests and the benchmark.
//   serve.js SITE_DIR [PORT]      (port 0 picks a free one; the address is printed)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.wasm', 'application/wasm'],
]);

// A server for SITE_DIR; only its own files are served, and only by GET or HEAD.
function createSiteServer(siteDir) {
  const root = path.resolve(siteDir);
  return http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, urlPath.endsWith('/') ? `${urlPath}index.html` : urlPath);
    const type = types.get(path.extname(file));
    if (!['GET', 'HEAD'].includes(request.method) || !file.startsWith(root + path.sep) || !type) {
      response.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
}

// Listens on 127.0.0.1 and resolves to the site's address.
function serveSite(siteDir, port = 0) {
  const server = createSiteServer(siteDir);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

module.exports = { serveSite };

if (require.main === module) {
  const [siteDir, port] = process.argv.slice(2);
  if (!siteDir) {
    process.stderr.write('usage: serve.js SITE_DIR [PORT]\n');
    process.exit(2);
  }
  serveSite(siteDir, Number(port || 8000)).then(({ url }) => {
    process.stdout.write(`Ulv is served at ${url} (Ctrl-C stops it)\n`);
  });
}

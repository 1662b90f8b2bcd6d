// The site's weight against its budget, weighed as bench/web.js weighs it: every file of the
// built site with gzip, as a web server sends it.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { siteBudget, siteDir, weighSite } = require('./game-page.js');

test('the whole site with gzip stays within its budget', () => {
  const files = weighSite(siteDir);
  for (const part of [/^index\.html$/, /^ulv\.[0-9a-f]+\.wasm$/, /^ulv\.[0-9a-f]+\.js$/]) {
    assert.ok(files.some(({ file }) => part.test(file)), `${siteDir} holds no ${part}`);
  }
  const total = files.reduce((sum, { gzip }) => sum + gzip, 0);
  const listing = files.map(({ file, gzip }) => `  ${file}: ${gzip} B`).join('\n');
  assert.ok(total <= siteBudget, `the site weighs ${total} B with gzip, over its ${siteBudget} B:\n${listing}`);
});

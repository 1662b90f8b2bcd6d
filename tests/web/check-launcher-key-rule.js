// The node launcher takes a pause's key apart as the game does on a terminal: for every first
// byte, as many bytes follow. The game's rule comes from its own code, run through the launcher.
//   node check-launcher-key-rule.js LAUNCHER.js KEY-RULE-PROGRAM.js
'use strict';

const { execFileSync } = require('child_process');

const [launcher, keyRuleProgram] = process.argv.slice(2);
const { utf8BytesFollowing } = require(launcher);

const gameRule = execFileSync(process.execPath, [launcher, keyRuleProgram], { encoding: 'utf8' })
  .trim().split('\n').map((line) => line.split(' ').map(Number));

const disagreements = gameRule.filter(([byte, following]) => utf8BytesFollowing(byte) !== following);
if (gameRule.length !== 256 || disagreements.length > 0) {
  process.stderr.write(`the game's rule has ${gameRule.length} bytes; the launcher differs at: ` +
    `${disagreements.map(([byte, following]) =>
      `0x${byte.toString(16)} (game ${following}, launcher ${utf8BytesFollowing(byte)})`).join(', ')}\n`);
  process.exit(1);
}

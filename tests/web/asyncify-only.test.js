// The wait path as the build draws it for Asyncify, on small modules in wasm-dis's text: what
// reaches a waiting import directly, through the table, or not at all.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');
const { waitPath, waitingImports } = require(path.join(__dirname, '..', '..', 'cmake', 'asyncify-only.js'));

// A module of `functions` (name, signature, body lines) with a table of `table`.
function moduleText(imports, functions, table = []) {
  const lines = ['(module', ' (type $i32_=>_none (func (param i32)))', ' (type $none_=>_none (func))'];
  for (const [name, signature] of imports) {
    lines.push(` (import "a" "${name[0]}" (func $${name}${signature}))`);
  }
  if (table.length > 0) {
    lines.push(` (table $0 ${table.length + 1} funcref)`, ` (elem (i32.const 1) ${table.map((name) => `$${name}`).join(' ')})`);
  }
  for (const [name, signature, body] of functions) {
    lines.push(` (func $${name}${signature}`, '  (local $9 i32)', ...body.map((line) => `  ${line}`), ' )');
  }
  return lines.concat(')').join('\n');
}

const waits = [['readFromHost', ' (param i32 i32) (result i32)'], ['writeToHost', ' (param i32 i32) (result i32)']];
const advice = [
  '[asyncify] readFromHost is an import that can change the state',
  '[asyncify] main can change the state due to direct call to readFromHost',
].join('\n');

test('the linker\'s advice names the imports that wait, and only those', () => {
  assert.deepEqual([...waitingImports(advice)], ['readFromHost']);
});

const cases = [
  {
    name: 'a chain of direct calls, and nothing that only calls what does not wait',
    functions: [
      ['main', ' (result i32)', ['(call $story)', '(call $writeLine)']],
      ['story', '', ['(drop (call $readLine (i32.const 1)))']],
      ['readLine', ' (param $0 i32) (result i32)', ['(call $readFromHost (local.get $0) (i32.const 8192))']],
      ['writeLine', '', ['(drop (call $writeToHost (i32.const 0) (i32.const 1)))']],
    ],
    expected: ['main', 'readLine', 'story'],
  },
  {
    name: 'an indirect call reaches the table\'s functions of its signature only',
    functions: [
      ['main', '', ['(call_indirect (type $i32_=>_none) (i32.const 5) (i32.const 1))']],
      ['other', '', ['(call_indirect (type $none_=>_none) (i32.const 2))']],
      ['refill', ' (param $0 i32)', ['(drop (call $readFromHost (local.get $0) (i32.const 1)))']],
      ['countAnswer', ' (param $0 i32)', []],
      ['neverInTheTable', '', ['(drop (call $readFromHost (i32.const 0) (i32.const 1)))']],
      ['idle', '', []],
    ],
    table: ['refill', 'countAnswer', 'idle'],
    expected: ['main', 'neverInTheTable', 'refill'],
  },
  {
    name: 'calls in a cycle, and a name as the text format escapes it',
    functions: [
      ['console::Console::readKey\\28\\29', '', ['(call $ask)']],
      ['ask', '', ['(if (i32.const 1) (call $console::Console::readKey\\28\\29))', '(call $wait)']],
      ['wait', '', ['(drop (call $readFromHost (i32.const 0) (i32.const 1)))']],
    ],
    expected: ['ask', 'console::Console::readKey()', 'wait'],
  },
];

for (const { name, functions, table, expected } of cases) {
  test(name, () => {
    assert.deepEqual(waitPath(moduleText(waits, functions, table), waitingImports(advice)), expected);
  });
}

#!/usr/bin/env node
// Lists the functions that Asyncify must instrument: every function from which a call can reach
// an import that waits for the host. Asyncify's own scan counts every indirect call as one that
// may wait, which instruments most of the game; here an indirect call reaches only the functions
// of the table with its signature, so the list holds the wait path and little else. It is made
// anew on every build from the game as linked, so a function that joins the wait path cannot be
// left out.
//   asyncify-only.js ADVICE WAT LIST
// ADVICE is what the linker printed with -sASYNCIFY_ADVISE (it names the imports that wait),
// WAT is wasm-dis's text of the same module linked with its function names, LIST is written with
// one function name a line, as -sASYNCIFY_ONLY=@LIST reads it.
'use strict';

const fs = require('fs');

// The text format writes a byte that may not stand in a name as a backslash and two hex digits.
function unescapeName(name) {
  return name.replace(/\\([0-9a-fA-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
}

function waitingImports(advice) {
  const imports = new Set();
  for (const match of advice.matchAll(/^\[asyncify\] (\S+) is an import that can change the state$/gm)) {
    imports.add(match[1]);
  }
  return imports;
}

// "i32 i32 => i32" from a function's or a type's parameters and results.
function signatureOf(text) {
  const types = (kind) => [...text.matchAll(new RegExp(`\\(${kind}(?: \\$\\S+)? ([^()]+)\\)`, 'g'))]
    .flatMap((match) => match[1].trim().split(/\s+/));
  return `${types('param').join(' ')} => ${types('result').join(' ')}`;
}

// The module's functions with their signatures and the calls in their bodies, and which of them
// the table holds, by signature.
function readModule(wat) {
  const typeSignatures = new Map();
  const functions = new Map();
  const table = [];
  let current = null;
  for (const line of wat.split('\n')) {
    if (/^ \(/.test(line)) {
      current = null;
    }
    const type = /^ \(type (\$\S+) \(func(.*)\)\)$/.exec(line);
    const imported = /^ \(import "[^"]*" "[^"]*" \(func (\$[^\s()]+)(.*)\)\)$/.exec(line);
    const defined = /^ \(func (\$[^\s()]+)(.*)$/.exec(line);
    const elements = /^ \(elem .*?\(i32\.const \d+\)(?: func)?((?: \$[^\s()]+)*)\)$/.exec(line);
    if (type) {
      typeSignatures.set(type[1], signatureOf(type[2]));
    } else if (imported || defined) {
      const [, name, header] = imported || defined;
      current = { signature: signatureOf(header.replace(/\(local .*$/, '')), calls: new Set(), indirect: new Set() };
      functions.set(name, current);
    } else if (elements) {
      table.push(...elements[1].trim().split(' '));
    }
    if (current && !imported && !defined) {
      for (const call of line.matchAll(/\(call (\$[^\s()]+)/g)) {
        current.calls.add(call[1]);
      }
      for (const call of line.matchAll(/\(call_indirect (?:\$\S+ )?\(type (\$[^\s()]+)\)/g)) {
        current.indirect.add(call[1]);
      }
    }
  }
  const tableBySignature = new Map();
  for (const name of new Set(table)) {
    const { signature } = functions.get(name);
    tableBySignature.set(signature, [...(tableBySignature.get(signature) || []), name]);
  }
  return { functions, typeSignatures, tableBySignature };
}

// Every function whose calls can reach a waiting import, the imports left out.
function waitPath(wat, imports) {
  const { functions, typeSignatures, tableBySignature } = readModule(wat);
  const callees = (details) => [...details.calls, ...[...details.indirect].flatMap((type) =>
    tableBySignature.get(typeSignatures.get(type)) || [])];
  const waits = new Set([...imports].map((name) => `$${name}`));
  for (let grown = true; grown;) {
    grown = false;
    for (const [name, details] of functions) {
      if (!waits.has(name) && callees(details).some((callee) => waits.has(callee))) {
        waits.add(name);
        grown = true;
      }
    }
  }
  return [...waits].filter((name) => !imports.has(name.slice(1)))
    .map((name) => unescapeName(name.slice(1))).sort();
}

module.exports = { waitPath, waitingImports };

if (require.main === module) {
  const [adviceFile, watFile, listFile] = process.argv.slice(2);
  if (!listFile) {
    process.stderr.write('usage: asyncify-only.js ADVICE WAT LIST\n');
    process.exit(2);
  }
  const imports = waitingImports(fs.readFileSync(adviceFile, 'utf8'));
  if (imports.size === 0) {
    process.stderr.write(`asyncify-only.js: ${adviceFile} names no import that waits\n`);
    process.exit(1);
  }
  const list = waitPath(fs.readFileSync(watFile, 'utf8'), imports);
  fs.writeFileSync(listFile, list.map((name) => `${name}\n`).join(''));
}

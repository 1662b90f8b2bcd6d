// The stored play and its replay, in node: what a reload finds in the tab's store, and how the
// page plays it again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { createReplay } from '../page/replay.js';
import { notices, playedCap, playedKey, playStore, playToReplay, recordOf } from '../page/stored-play.js';

const build = 'ulv.0123456789ab.wasm';
const record = (played, ofBuild = build) => JSON.stringify({ build: ofBuild, played });
// Just over the cap: the record of this many answers is longer than the store keeps.
const answersOverCap = Math.ceil(playedCap / 4);

test('a reload replays only a whole record of this build, not too long; says why it does not', () => {
  const cases = [
    ['this build\'s play', record(['s', 'Anna', null, '2']), ['s', 'Anna', null, '2'], ''],
    ['nothing stored', '', [], ''],
    ['another build\'s play', record(['s', 'Anna'], 'ulv.fedcba987654.wasm'), [], notices.otherBuild],
    ['a record without its build', JSON.stringify({ played: ['s'] }), [], notices.otherBuild],
    ['a bare list, as stored before builds were named', JSON.stringify(['s', 'Anna']), [], notices.otherBuild],
    ['an empty bare list', '[]', [], ''],
    ['over the cap', record(Array(answersOverCap).fill('1')), [], notices.tooLong],
    ['garbage', 'ulv!', [], ''],
    ['cut-off JSON', record(['s', 'Anna']).slice(0, -3), [], ''],
    ['entries of a wrong kind', record(['s', 3, { line: 'Anna' }]), [], ''],
    ['no list of entries', record('s Anna'), [], ''],
    ['JSON null', 'null', [], ''],
  ];
  for (const [name, text, played, notice] of cases) {
    assert.deepEqual(playToReplay(text, build), { played, notice }, name);
  }
});

test('a record at the cap is kept and replayed; one byte more is not', () => {
  const prefix = record(['']).length - 2;
  const atCap = record(['x'.repeat(playedCap - prefix - 2)]);
  assert.equal(atCap.length, playedCap);
  assert.equal(recordOf(build, JSON.parse(atCap).played).overCap, false);
  assert.equal(playToReplay(atCap, build).played.length, 1);
  const overCap = record(['x'.repeat(playedCap - prefix - 1)]);
  assert.equal(recordOf(build, JSON.parse(overCap).played).overCap, true);
  assert.equal(playToReplay(overCap, build).notice, notices.tooLong);
});

// A tab's store as sessionStorage behaves, or refuses to.
function memoryStorage(initial = {}) {
  const items = new Map(Object.entries(initial));
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    removeItem: (key) => items.delete(key),
  };
}

test('the store keeps the play, empties itself over the cap, and forgets a play not replayed', () => {
  const storage = memoryStorage();
  const store = playStore(() => storage, build);
  assert.equal(store.keep(['s', 'Anna', null]), true);
  assert.deepEqual(playStore(() => storage, build).take(), { played: ['s', 'Anna', null], notice: '' });
  // Kept for the reload after, too.
  assert.equal(storage.items.has(playedKey), true);

  assert.equal(store.keep(Array(answersOverCap).fill('1')), false);
  assert.equal(storage.items.has(playedKey), false);

  store.keep([]);
  assert.equal(storage.items.has(playedKey), false);

  storage.setItem(playedKey, record(['s'], 'ulv.fedcba987654.wasm'));
  assert.equal(store.take().notice, notices.otherBuild);
  assert.equal(storage.items.has(playedKey), false, 'a reload after does not tell of it again');
});

test('without a store the game plays on: nothing is thrown, nothing replayed', () => {
  const refusing = {
    getItem: () => { throw new Error('SecurityError'); },
    setItem: () => { throw new Error('QuotaExceededError'); },
    removeItem: () => { throw new Error('SecurityError'); },
  };
  const ways = [['every call throws', () => refusing], ['even the asking throws', () => { throw new Error('denied'); }]];
  for (const [name, storage] of ways) {
    const store = playStore(storage, build);
    assert.deepEqual(store.take(), { played: [], notice: '' }, name);
    assert.equal(store.keep(['s']), true, name);
  }
});

test('a replay hands out its entries as the game waits for them, and stops at one of the wrong kind', () => {
  const replay = createReplay(['s', 'Anna', null, '2'], () => 0);
  assert.equal(replay.take(true), 's');
  assert.equal(replay.take(true), 'Anna');
  assert.equal(replay.take(true), undefined, 'a key where a line is wanted');
  assert.equal(replay.over(), true);
  assert.equal(replay.take(false), undefined, 'nothing after the stop');

  const whole = createReplay(['s', null], () => 0);
  assert.equal(whole.take(true), 's');
  assert.equal(whole.take(false), null);
  assert.equal(whole.over(), true);
  assert.equal(whole.take(true), undefined);
});

test('a replay\'s slices end after their time, and a long one tells its progress', () => {
  let now = 1000;
  const replay = createReplay(Array(10).fill('1'), () => now);
  assert.equal(replay.sliceIsOver(), false);
  assert.equal(replay.progress(), null);
  for (let taken = 0; taken < 4; ++taken) {
    replay.take(true);
  }
  now += 45;
  assert.equal(replay.sliceIsOver(), true);
  replay.beginSlice();
  assert.equal(replay.sliceIsOver(), false);
  assert.equal(replay.progress(), null, 'a short replay says nothing');
  now += 1000;
  assert.equal(replay.progress(), 40);
});

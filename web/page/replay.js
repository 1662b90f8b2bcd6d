// A stored play played again after a reload, in slices: between them the page handles what the
// player did meanwhile (a tap on "Neu beginnen", a scroll) and shows how far the replay has got.
// A slice ends after a few frames' time, checked at every wait of the game.

const sliceLength = 40;
// A replay this long shows its progress.
const progressAfter = 500;

// `now` is the clock (performance.now in the page).
export function createReplay(played, now) {
  let next = 0;
  const began = now();
  let sliceBegan = began;
  return {
    // The next entry if it is of the kind the game waits for (a line or a key), else undefined.
    // One of the other kind means the stored play is not this game's: it ends there.
    take(wantsLine) {
      if (next < played.length && (typeof played[next] === 'string') === wantsLine) {
        return played[next++];
      }
      next = played.length;
      return undefined;
    },
    over: () => next >= played.length,
    sliceIsOver: () => now() - sliceBegan > sliceLength,
    beginSlice() {
      sliceBegan = now();
    },
    // The share done in whole per cent, once the replay has taken long enough to tell of it.
    progress: () => (now() - began > progressAfter ? Math.floor((100 * next) / played.length) : null),
  };
}

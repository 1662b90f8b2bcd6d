// What was typed in this tab, so that a reload plays the game again to the same place: each line
// the player entered as a string, each key that ended a pause as null, in order. The game has no
// chance in it, so the same input brings back the same transcript.
// The record names the game's build, the .wasm with the hash of its content: a play of another
// build would be replayed into a story that may have changed. A play longer than any real game's
// (a few hundred answers) is not kept: replaying it would take more than a few seconds.

export const playedKey = 'ulv-played';
export const playedCap = 16000;

export const notices = {
  otherBuild: 'Das Spiel vor dem Neuladen stammt aus einer anderen Fassung von Ulv und lässt sich ' +
    'hier nicht fortsetzen. Das Spiel beginnt neu.',
  tooLong: 'Das Spiel vor dem Neuladen ist zu lang, um es wiederherzustellen. Das Spiel beginnt neu.',
  nowTooLong: 'Dieses Spiel ist zu lang geworden, um es nach einem Neuladen wiederherzustellen: ' +
    'Lädst du die Seite neu, beginnt es von vorn.',
};

const isEntry = (entry) => entry === null || typeof entry === 'string';

function parsed(text) {
  try {
    return { record: JSON.parse(text || 'null') };
  } catch {
    return null;
  }
}

// The play to replay from what the store held, and what to tell the player about one that is
// not replayed. Damage (anything but the page's own record) is no play at all, and said nothing
// of: there was no play to tell of.
export function playToReplay(text, build) {
  // Its names are quoted: they are the record's, which a minifier must not shorten.
  const { record } = parsed(text) ?? {};
  const played = record?.['played'];
  if (!Array.isArray(played) || !played.every(isEntry)) {
    // A bare list is what the page stored before it named the build.
    const bareList = Array.isArray(record) && record.length > 0;
    return { played: [], notice: bareList ? notices.otherBuild : '' };
  }
  if (record['build'] !== build) {
    return { played: [], notice: notices.otherBuild };
  }
  return text.length > playedCap ? { played: [], notice: notices.tooLong } : { played, notice: '' };
}

// The record of a play, null for none; `overCap` when it is too long to keep.
export function recordOf(build, played) {
  const text = played.length > 0 ? JSON.stringify({ 'build': build, 'played': played }) : null;
  return { text, overCap: text !== null && text.length > playedCap };
}

// The tab's store of its play. `storage()` gives the store; a private window may refuse it, or
// throw at the mere asking: then the game plays on, and only a reload loses it.
export function playStore(storage, build) {
  const read = () => {
    try {
      return storage().getItem(playedKey) ?? '';
    } catch {
      return '';
    }
  };
  const write = (text) => {
    try {
      if (text === null) {
        storage().removeItem(playedKey);
      } else {
        storage().setItem(playedKey, text);
      }
    } catch {
      // See above: nothing is lost but the next reload's replay.
    }
  };
  return {
    // A play that is not replayed is gone: a reload does not tell of it again.
    take() {
      const resumed = playToReplay(read(), build);
      if (resumed.played.length === 0) {
        write(null);
      }
      return resumed;
    },
    // False when the play has outgrown the store, which is emptied then.
    keep(played) {
      const { text, overCap } = recordOf(build, played);
      write(overCap ? null : text);
      return !overCap;
    },
  };
}

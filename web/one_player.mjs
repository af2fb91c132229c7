// One game at a time in this browser, so that no window saves over the
// list of another: the window that plays holds a lock of the browser's
// (Web Locks). Another window of the page hears that it is taken, says so
// and offers to take over; asked, the playing window keeps its list, stops
// and lets go, and only then does the other start. The list goes along
// with the game, in the message that gives it away: a browser may grant
// the lock and yet store nothing for the page, and then only that message
// carries the list over. Where the browser gives no lock (it refuses the
// page's site data), every window plays alone.

const LOCK_NAME = "tessmora-spiel";
const CHANNEL_NAME = "tessmora-spiel";
const HAND_OVER = "abgeben";
const GIVEN = "abgegeben";
// A window that waits asks again: the one it asked may have given the game
// to a third window meanwhile.
const ASK_AGAIN_MILLISECONDS = 1000;
// The lock may come before the message that gives the game away; a window
// closed meanwhile sends none.
const GIVEN_WAIT_MILLISECONDS = 1000;

function openChannel() {
  try {
    return new BroadcastChannel(CHANNEL_NAME);
  } catch {
    return null;
  }
}

export class OnePlayer {
  // onAskedToLeave runs in the playing window when another asks for the
  // game; it ends with leave().
  constructor(onAskedToLeave) {
    this.release = null;
    this.given = null;
    this.onGiven = () => {};
    this.channel = openChannel();
    this.channel?.addEventListener("message", (event) => {
      if (event.data === HAND_OVER && this.release !== null) {
        onAskedToLeave();
      } else if (event.data?.type === GIVEN) {
        this.given = event.data;
        this.onGiven();
      }
    });
  }

  // "mine": this window plays; "busy": another one does; "alone": the
  // browser gives no lock, and this window plays on its own.
  async tryToPlay() {
    if (navigator.locks === undefined) {
      return "alone";
    }
    try {
      return await this.request({ ifAvailable: true });
    } catch {
      return "alone";
    }
  }

  // Asks the playing window to stop, and resolves once it has, with what
  // it gave along: { list (bytes or null), scoreLost } (null when it
  // closed without a word).
  async takeOver() {
    this.given = null;
    const ask = () => this.channel?.postMessage(HAND_OVER);
    ask();
    const asking = setInterval(ask, ASK_AGAIN_MILLISECONDS);
    try {
      await this.request({});
    } finally {
      clearInterval(asking);
    }
    if (this.given === null) {
      await new Promise((resolve) => {
        const timer = setTimeout(resolve, GIVEN_WAIT_MILLISECONDS);
        this.onGiven = () => {
          clearTimeout(timer);
          resolve();
        };
      });
      this.onGiven = () => {};
    }
    return this.given === null ? null : { list: this.given.list, scoreLost: this.given.scoreLost };
  }

  request(options) {
    return new Promise((resolve, reject) => {
      navigator.locks.request(LOCK_NAME, options, (lock) => {
        if (lock === null) {
          resolve("busy");
          return undefined;
        }
        resolve("mine");
        // The lock is held until this promise settles.
        return new Promise((release) => {
          this.release = release;
        });
      }).catch(reject);
    });
  }

  // list: the list kept here (bytes or null); scoreLost: whether a score
  // that waited for its name here is not entered.
  leave(list, scoreLost) {
    this.channel?.postMessage({ type: GIVEN, list, scoreLost });
    this.release?.();
    this.release = null;
  }
}

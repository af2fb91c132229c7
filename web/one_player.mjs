// One game at a time in this browser, so that no window saves over the
// list of another: the window that plays holds a lock of the browser's
// (Web Locks). Another window of the page hears that it is taken, says so
// and offers to take over; asked, the playing window keeps its list, stops
// and lets go, and only then does the other start from the stored list.
// Where the browser gives no lock (it refuses the page's site data, so no
// window shares a list with another either), every window plays alone.

const LOCK_NAME = "tessmora-spiel";
const CHANNEL_NAME = "tessmora-spiel";
const HAND_OVER = "abgeben";
// A window that waits asks again: the one it asked may have given the game
// to a third window meanwhile.
const ASK_AGAIN_MILLISECONDS = 1000;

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
    this.channel = openChannel();
    this.channel?.addEventListener("message", (event) => {
      if (event.data === HAND_OVER && this.release !== null) {
        onAskedToLeave();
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

  // Asks the playing window to stop, and resolves with "mine" once it has.
  async takeOver() {
    const ask = () => this.channel?.postMessage(HAND_OVER);
    ask();
    const asking = setInterval(ask, ASK_AGAIN_MILLISECONDS);
    try {
      return await this.request({});
    } finally {
      clearInterval(asking);
    }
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

  leave() {
    this.release?.();
    this.release = null;
  }
}

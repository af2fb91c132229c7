#!/bin/sh
# Builds TESSMORA and the demo game and starts TESSMORA in a DOSBox window,
# with German keys. Drive C: is the folder play/, outside the build folder,
# so the best list of the games played survives a make clean. Only what
# building and playing need is installed; the test tools come with make test.
#
# FRUXOLIN_SCORE, when set (001234, or none), is handed to the demo game:
# every game then leaves that score at once instead of being played.
#
# A setting or a machine it cannot play with is refused before anything is
# built, with one line and the status 3, which make play lets stand alone.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
# shellcheck source=tools/logged_step.sh
. tools/logged_step.sh

refuse() {
    echo "$*" >&2
    exit 3
}

# Checked first, before a build that would take minutes: the game takes
# one to six digits or "none" (in any case), and the value also becomes a
# line of DOSBox's start-up commands.
if [ -n "${FRUXOLIN_SCORE-}" ]; then
    case $FRUXOLIN_SCORE in
        [Nn][Oo][Nn][Ee]) ;;
        *[!0-9]* | ???????*)
            refuse "FRUXOLIN_SCORE=$FRUXOLIN_SCORE is refused: it takes one to six digits (001234)" \
                "or none; leave it unset to play the game."
            ;;
    esac
fi
if [ -z "${DISPLAY-}" ]; then
    refuse "make play opens a DOSBox window, but there is no display (DISPLAY is not set)."
fi

mkdir -p "$BUILD"
build_log="$BUILD/play-build.log"
echo "Building TESSMORA.COM and FRUXOLIN.EXE (the first time also the packages they need) ..."
: >"$build_log"
run_logged "$build_log" "The build" make --no-print-directory dos BUILD="$BUILD" PACKAGES=play

mkdir -p play
cp "$BUILD/dos/TESSMORA.COM" "$BUILD/dos/FRUXOLIN.EXE" play/
drive_c=$(cd play && pwd)
score_setting=
[ -n "${FRUXOLIN_SCORE-}" ] && score_setting="set FRUXOLIN_SCORE=$FRUXOLIN_SCORE"
configuration="$BUILD/play.conf"
cat > "$configuration" <<CONF
[sdl]
# A click into the window takes the mouse and Ctrl+F10 gives it back; in
# between the arrow moves by the mouse's own travel, at the same rate on
# both axes, as a DOS mouse driver moves it.
autolock=true
[dosbox]
# Text 80 characters of 8 pixels wide: the game's screen is 640x400, as
# wide as the 640x480 of the best list.
machine=svga_s3
[render]
scaler=none
aspect=false
[cpu]
# The game keeps time by the BIOS timer; this is ample for drawing a frame
# of it and the best list at once.
cycles=fixed 20000
[mixer]
# Neither program makes a sound.
nosound=true
[midi]
mpu401=none
mididevice=none
[autoexec]
mount c "$drive_c"
c:
keyb gr 437
$score_setting
TESSMORA.COM
exit
CONF

cat <<'GUIDE'
TESSMORA runs in the DOSBox window:
  FRUXOLIN: a key starts the round; the arrow keys move the basket under the
    falling fruit and away from the stones; Esc ends the round early.
  A score in the best list: type the name, or click into the window to take
    the mouse (that click picks nothing) and click letters; Ctrl+F10 gives
    the mouse back. Enter or O.K. ends the name.
  "Noch ein Spiel ?": J or a click on "Ja" plays again, N or "Nein" closes
    the window. There is no sound.
GUIDE

# DOSBox writes its own messages and the sound library's complaints into
# this log. It ends with status 0 even when it could not open its window,
# so the log tells; right after another run that happens now and then.
dosbox_log="$BUILD/play-dosbox.log"
for attempt in 1 2; do
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-x11} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        dosbox -conf "$configuration" >"$dosbox_log" 2>&1 || true
    grep -q "Couldn't open X11 display" "$dosbox_log" || break
    [ "$attempt" = 1 ] && sleep 1
done
if grep -q "Exit to error" "$dosbox_log"; then
    grep "Exit to error" "$dosbox_log" >&2
    echo "DOSBox could not run; its log is $dosbox_log." >&2
    exit 1
fi

if [ -f play/FRUXOLIN.HIG ]; then
    echo "The best list of your games is play/FRUXOLIN.HIG. To see it:"
    echo "  make bestlist && $BUILD/bestlist/tools/bestlist show play/FRUXOLIN.HIG"
else
    echo "No game has ended yet, so there is no best list (play/FRUXOLIN.HIG) yet."
fi

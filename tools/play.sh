#!/bin/sh
# Builds TESSMORA and the demo game and starts TESSMORA in a DOSBox window,
# with German keys. Drive C: is the folder play/, outside the build folder,
# so the best list of the games played survives a make clean.
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}

if [ -z "$DISPLAY" ]; then
    echo "make play opens a DOSBox window, but there is no display (DISPLAY is not set)." >&2
    exit 1
fi

make --no-print-directory dos BUILD="$BUILD"

mkdir -p play
cp "$BUILD/dos/TESSMORA.COM" "$BUILD/dos/FRUXOLIN.EXE" play/
drive_c=$(cd play && pwd)
configuration="$BUILD/play.conf"
cat > "$configuration" <<CONF
[sdl]
# The DOS pointer follows the host pointer; no click is needed to catch it.
autolock=false
[dosbox]
machine=svga_s3
[render]
scaler=none
aspect=false
[cpu]
# The game keeps time by the BIOS timer; this is ample for drawing a frame
# of it and the best list at once.
cycles=fixed 20000
[autoexec]
mount c "$drive_c"
c:
keyb gr 437
TESSMORA.COM
exit
CONF
exec dosbox -conf "$configuration"

#!/bin/sh
# Builds TESSMORA, the demo game and the browser page, and serves the page
# on 127.0.0.1 until Ctrl+C. The build's output goes to a log, shown only
# when the build fails.
#
#     web.sh [BUILD] [PORT]
set -e
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PORT=${2:-8437}
# shellcheck source=tools/logged_step.sh
. tools/logged_step.sh

mkdir -p "$BUILD"
build_log="$BUILD/web-build.log"
: >"$build_log"
echo "Building TESSMORA.COM, FRUXOLIN.EXE and the page (the first time also the packages they need) ..."
run_logged "$build_log" "The build" make --no-print-directory dos wasm BUILD="$BUILD" PACKAGES=web
run_logged "$build_log" "Putting the page together" python3 web/build_site.py "$BUILD" "$BUILD/web"
exec python3 web/serve_site.py "$BUILD/web" "$PORT"

#!/bin/sh
# Installs the Debian (or Ubuntu) packages a task needs, when missing: as
# root with apt-get, otherwise through sudo.
#
#     ensure_packages.sh [bestlist|play|web|test]
#
# bestlist: what building the host tool bestlist alone needs;
# play: what building the programs and playing them in DOSBox needs;
# web: what building them and serving the browser page needs;
# test (the default): everything, the test tools included.
set -e
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo DEBIAN_FRONTEND=noninteractive "$@"
    else
        echo "Run as root, or install sudo, to install: $*" >&2
        exit 1
    fi
}

# The DOS engines compiled to WebAssembly and the browser driver, pinned by
# package-lock.json and taken from the npm registry; nothing is fetched at
# run time.
install_node_packages() {
    # Debian packs npm apart from nodejs; other builds of nodejs bring it.
    if ! command -v npm >/dev/null 2>&1; then
        as_root apt-get install -y -q --no-install-recommends npm
    fi
    # A copy of the lock file beside the packages says they match it.
    if ! cmp -s package-lock.json node_modules/.installed-lock.json; then
        npm ci --no-audit --no-fund --loglevel=error
        cp package-lock.json node_modules/.installed-lock.json
    fi
}

# The host tool bestlist; and with them the 16-bit build of TESSMORA.COM and
# the demo game.
TOOL_PACKAGES="cmake make g++"
BUILD_PACKAGES="$TOOL_PACKAGES g++-multilib binutils"
PLAY_PACKAGES="$BUILD_PACKAGES dosbox"
# clang and lld compile the page's best-list check to WebAssembly.
WEB_PACKAGES="$BUILD_PACKAGES clang lld python3 nodejs"
# chromium and firefox-esr are the browsers the page's tests drive:
# puppeteer-core brings none.
# qemu-system-x86, mtools and dosfstools run the scenarios on FreeDOS;
# unzip unpacks the release archives as a player would.
# flake8 checks the Python; eslint, for the JavaScript, comes from npm.
TEST_PACKAGES="$PLAY_PACKAGES libgtest-dev clang lld libclang-rt-dev clang-format shellcheck flake8 \
python3 python3-pytest python3-pytest-xdist python3-pil xvfb xdotool x11-utils x11-apps imagemagick \
nodejs chromium firefox-esr qemu-system-x86 mtools dosfstools unzip"

case ${1:-test} in
    bestlist) packages=$TOOL_PACKAGES node_packages=no ;;
    play) packages=$PLAY_PACKAGES node_packages=no ;;
    web) packages=$WEB_PACKAGES node_packages=yes ;;
    test) packages=$TEST_PACKAGES node_packages=yes ;;
    *)
        echo "usage: ensure_packages.sh [bestlist|play|web|test]" >&2
        exit 2
        ;;
esac

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    as_root apt-get update -q
    # shellcheck disable=SC2086
    as_root apt-get install -y -q --no-install-recommends $missing
fi
if [ "$node_packages" = yes ]; then
    install_node_packages
fi

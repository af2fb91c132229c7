#!/bin/sh
# Installs the Debian (or Ubuntu) packages the build and the tests need, when
# missing: as root with apt-get, otherwise through sudo.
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

# chromium is the browser the page's test drives: puppeteer-core brings none.
PACKAGES="cmake make g++ g++-multilib binutils libgtest-dev clang libclang-rt-dev clang-format shellcheck \
python3 python3-pytest python3-pytest-xdist python3-pil dosbox xvfb xdotool x11-utils x11-apps imagemagick \
nodejs chromium"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && { install_node_packages; exit 0; }

echo "Installing:$missing"
as_root apt-get update -q
# shellcheck disable=SC2086
as_root apt-get install -y -q --no-install-recommends $missing
install_node_packages

#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
# As root it uses apt-get; otherwise it prints the one line to run.
set -e
cd "$(dirname "$0")/.."

# The DOS engines compiled to WebAssembly and the browser driver, pinned by
# package-lock.json and taken from the npm registry; nothing is fetched at
# run time.
install_node_packages() {
    # Debian packs npm apart from nodejs; other builds of nodejs bring it.
    if ! command -v npm >/dev/null 2>&1; then
        if [ "$(id -u)" -ne 0 ]; then
            echo "npm is missing. Install it with: sudo apt-get install -y npm" >&2
            exit 1
        fi
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
    fi
    if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
        npm ci --no-audit --no-fund --loglevel=error
    fi
}

# chromium is the browser the page's test drives: puppeteer-core brings none.
PACKAGES="cmake make g++ g++-multilib binutils libgtest-dev clang libclang-rt-14-dev \
python3 python3-pytest python3-pytest-xdist python3-pil dosbox xvfb xdotool x11-utils x11-apps imagemagick \
nodejs chromium"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && { install_node_packages; exit 0; }

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with: sudo apt-get install -y$missing" >&2
    exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
install_node_packages

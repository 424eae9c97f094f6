# Shared by ./run and ./test: install what is missing, then build incrementally.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev libwayland-dev libgtest-dev
                fonts-liberation2 fonts-dejavu-core)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages that are not installed yet; does nothing (and asks no
# package server) when everything is there. On a fresh machine that takes
# minutes: it says what it is doing, a line for each package fetched and set up.
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    echo "Reading the package lists of the package servers ..."
    as_root apt-get update -qq
    # apt's own lines for what it fetches and sets up, without its chatter, each
    # as it comes (stdbuf: apt and dpkg write to the pipe a line at a time).
    as_root stdbuf -oL env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" |
        sed -u -n -e 's/^\(Need to get .*\|Get:.*\|Setting up .*\)/  \1/p'
}

# build_tree DIR [cmake options...]: configures (quick when nothing changed,
# and picks up tools installed since) and builds what changed: everything, or
# only the targets named in BUILD_TARGETS.
build_tree() {
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    local targets=()
    for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

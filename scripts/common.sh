# Shared by ./run and ./test: install what is missing, then build incrementally.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The fonts are cut down with Python's fontTools module (python3-fonttools). Of
# the alternatives it depends on, apt would pick the first, heavy ones (scipy
# with numpy, openblas, pythran, boost and Python's development files): the
# light ones named here stand in for them, some 30 packages and 380 MB less.
BUILD_PACKAGES=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libxcb1-dev libwayland-dev libgtest-dev
                libfontconfig-dev libpng-dev fonts-liberation2 fonts-dejavu-core
                python3-fonttools python3-munkres python3-ufolib2 python3-unicodedata2)
# What ./test needs beyond the build: displays, a window manager, the screen
# reader and its bus, the four compositors, the sanitizers' runtime and the
# packaging checks. Names that differ between Debian 12 and 13 are set below.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils x11-xserver-utils openbox dbus at-spi2-core python3-pyatspi orca speech-dispatcher
               valgrind clang libclang-rt-dev desktop-file-utils appstream libgdk-pixbuf2.0-bin librsvg2-common
               shared-mime-info lintian dpkg-dev file man-db sway weston mutter xwayland kwin-wayland clang-format)
# Debian 13 moved Qt's SVG image plugin (the packaging test loads the icon with it)
# into a package of its own; Debian 12 ships it with the SVG library.
# (testing and unstable carry no VERSION_ID: they count as the newest.)
debian_release=$(. /etc/os-release && echo "${VERSION_ID:-99}")
# Plasma 6's kwin draws window frames only with a decoration plugin installed.
if [ "${debian_release%%.*}" -ge 13 ]; then
    TEST_PACKAGES+=(qt6-svg-plugins kwin-style-breeze)
fi

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages that are not installed yet; does nothing (and asks no
# package server) when everything is there. On a fresh machine that takes
# minutes: it says what it is doing (show_apt_progress).
ensure_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        # Asked now, so that the password prompt is not lost among the progress lines.
        echo "Installing packages needs root: sudo asks for your password now, if it needs it."
        sudo -v
    fi
    echo "Reading the package lists of the package servers ..."
    # stdbuf: apt and dpkg write to the pipe a line at a time, so each shows as it comes.
    as_root stdbuf -oL apt-get update -q | show_apt_progress
    as_root stdbuf -oL env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" |
        show_apt_progress
}

# Passes on what apt does, a line for each package fetched and one for each ten
# set up, and its and dpkg's errors and warnings, without its chatter. When
# nothing was shown for DV_APT_QUIET seconds (a big download, a slow trigger),
# says that apt is still at work: only once apt has written its first line, not
# while sudo may still wait for a password.
show_apt_progress() {
    local line part="" quiet=${DV_APT_QUIET:-25} last="" total="" set_up=0
    while :; do
        if IFS= read -r -t 1 line; then
            line=$part$line part=""
            [ -n "$last" ] || last=$SECONDS
            case $line in
                *" upgraded, "*" newly installed, "*)
                    local upgraded=${line%% upgraded,*} installed=${line#* upgraded, }
                    installed=${installed%% newly installed*}
                    [[ $upgraded$installed =~ ^[0-9]+$ ]] && total=$((upgraded + installed)) ;;
                "Setting up "*)
                    set_up=$((set_up + 1))
                    ((set_up % 10 == 0)) || continue
                    line="packages set up: $set_up${total:+ of $total}" ;;
                "Need to get "* | Get:* | "E: "* | "W: "* | "dpkg: "* | "Errors were encountered"*) ;;
                *) continue ;;
            esac
            printf '  %s\n' "$line"
            last=$SECONDS
            continue
        elif (($? <= 128)); then
            # apt has finished
            ((set_up % 10 == 0)) || printf '  packages set up: %s\n' "$set_up${total:+ of $total}"
            return 0
        else
            part+=$line  # a line not yet whole when the second was up
        fi
        if [ -n "$last" ] && ((SECONDS - last >= quiet)); then
            echo "  ... apt is still at work"
            last=$SECONDS
        fi
    done
}

# reclaim_build_folders DIR...: a command run with sudo in the checkout leaves
# files there that the user cannot overwrite (sudo cmake --install build writes
# build/install_manifest.txt as root), and the build or a test then fails on
# them. Says which they are and gives them back: a file is removed (the build
# makes it again), a folder is handed to the user through sudo.
reclaim_build_folders() {
    [ "$(id -u)" -ne 0 ] || return 0
    local foreign=() path
    while IFS= read -r path; do foreign+=("$path"); done < <(find "$@" ! -user "$(id -u)" -print -prune 2>/dev/null)
    [ ${#foreign[@]} -gt 0 ] || return 0
    echo "These files in the build folders belong to another user (left by a command run with sudo):"
    printf '  %s\n' "${foreign[@]}"
    local folders=()
    for path in "${foreign[@]}"; do
        if [ -d "$path" ] && [ ! -L "$path" ]; then folders+=("$path"); else rm -f -- "$path"; fi
    done
    [ ${#folders[@]} -gt 0 ] || { echo "They are removed; the build makes them again."; return 0; }
    echo "The files are removed; the folders are given back to you (sudo chown, it may ask for your password)."
    sudo chown -R "$(id -u):$(id -g)" -- "${folders[@]}"
}

# build_tree DIR [cmake options...]: configures (quick when nothing changed,
# and picks up tools installed since) and builds what changed: everything, or
# only the targets named in BUILD_TARGETS.
build_tree() {
    local dir=$1; shift
    echo "Configuring the build in $dir/ ..."
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null || return  # also where the caller ignores errors (./test)
    local targets=()
    for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
    cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}

#!/usr/bin/env bash
# ensure_packages of scripts/common.sh on a machine that lacks a package, with
# stand-ins for apt-get, dpkg-query and sudo: the first run shows each package
# as apt fetches it (while apt is still at work, not at the end) and the count
# of those set up, and says that apt is still at work when apt is quiet for long
# (DV_APT_QUIET, one second here); a second run prints nothing; a failing apt fails it.
# It runs as a user with sudo, whose password is asked before any progress line.
# Usage: ensure_packages.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
export FAKE
FAKE=$(mktemp -d)
trap 'rm -rf "$FAKE"' EXIT
fail() { echo "FAIL: $*"; echo "--- output:"; cat "$FAKE/out" 2>/dev/null || true; exit 1; }

cat >"$FAKE/dpkg-query" <<'EOF'
#!/bin/sh
# The packages in $FAKE/installed are installed; the name is the last argument.
for pkg; do :; done
grep -qx "$pkg" "$FAKE/installed" 2>/dev/null && printf 'install ok installed'
EOF
cat >"$FAKE/sudo" <<'EOF'
#!/bin/sh
# Asks for the password with -v (here: says so), and runs a command without asking.
if [ "$1" = -v ]; then echo "[sudo] password asked"; exit 0; fi
exec "$@"
EOF
cat >"$FAKE/id" <<'EOF'
#!/bin/sh
echo 1000
EOF
cat >"$FAKE/apt-get" <<'EOF'
#!/bin/sh
# What apt-get -q prints while it installs xdotool on Debian 12.
case "$*" in *update*) exit 0 ;; esac
if [ -e "$FAKE/apt-fails" ]; then echo "E: Unable to locate package $*" >&2; exit 100; fi
echo "Reading package lists..."
echo "Building dependency tree..."
echo "The following NEW packages will be installed:"
echo "  xdotool"
echo "0 upgraded, 1 newly installed, 0 to remove and 0 not upgraded."
echo "Need to get 61.2 kB of archives."
echo "Get:1 http://deb.debian.org/debian bookworm/main amd64 xdotool amd64 1:3.20160805.1-5 [61.2 kB]"
# Goes on only once that line has reached the output of ensure_packages.
for _ in $(seq 600); do [ -e "$FAKE/seen" ] && break; sleep 0.1; done
[ -e "$FAKE/seen" ] || exit 1
echo "Selecting previously unselected package xdotool."
echo "Unpacking xdotool (1:3.20160805.1-5) ..."
# A long quiet stretch, as a slow trigger makes: goes on once it has been reported.
for _ in $(seq 600); do grep -q "still at work" "$FAKE/out" && break; sleep 0.1; done
grep -q "still at work" "$FAKE/out" || exit 1
echo "Setting up xdotool (1:3.20160805.1-5) ..."
echo xdotool >>"$FAKE/installed"
EOF
chmod +x "$FAKE/dpkg-query" "$FAKE/sudo" "$FAKE/id" "$FAKE/apt-get"
export PATH="$FAKE:$PATH" DV_APT_QUIET=1
ensure() { bash -c 'source "$1/scripts/common.sh" && ensure_packages xdotool' _ "$source_dir"; }

ensure >"$FAKE/out" 2>&1 &
installer=$!
for _ in $(seq 300); do grep -q "^ *Get:1 .* xdotool " "$FAKE/out" && break; sleep 0.1; done
grep -q "^ *Get:1 .* xdotool " "$FAKE/out" || { kill "$installer" 2>/dev/null || true; fail "no line for the package being fetched while apt was fetching it"; }
touch "$FAKE/seen"
wait "$installer" || fail "the first run failed"
grep -q "^Installing: xdotool$" "$FAKE/out" || fail "no line naming what is installed"
grep -q "Need to get 61.2 kB" "$FAKE/out" || fail "no line with the size to fetch"
grep -q "Unpacking xdotool" "$FAKE/out" && fail "apt's line for the unpacking was shown"
grep -q "packages set up: 1 of 1$" "$FAKE/out" || fail "no line for the packages set up"
asked=$(grep -n "password asked" "$FAKE/out" | head -1 | cut -d: -f1)
first_progress=$(grep -n "Reading the package lists\|still at work\|Get:" "$FAKE/out" | head -1 | cut -d: -f1)
[ -n "$asked" ] || fail "sudo was not asked for the password first"
[ "$asked" -lt "$first_progress" ] || fail "the password was asked after progress lines had begun"

ensure >"$FAKE/out" 2>&1 || fail "the second run failed"
[ ! -s "$FAKE/out" ] || fail "the second run printed something"

rm "$FAKE/installed"
touch "$FAKE/apt-fails"
if ensure >"$FAKE/out" 2>&1; then fail "a failing apt-get went unnoticed"; fi
grep -q "E: Unable to locate package" "$FAKE/out" || fail "apt's error was not shown"
echo "ensure_packages: the password first, progress while installing and while apt is quiet, silent when all is there, fails with apt"

#!/usr/bin/env bash
# show_apt_progress of scripts/common.sh, fed what apt prints: a line for each
# package fetched and one for each ten set up, errors and warnings, nothing of
# apt's chatter; and the still-at-work line only once apt runs, not while sudo
# waits for a password before it.
# Usage: apt_progress.sh SOURCE_DIR
set -euo pipefail
source "$1/scripts/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# What apt-get install -q prints for 23 new packages, in its order.
apt_install() {
    local i
    printf '%s\n' "Reading package lists..." "Building dependency tree..." "Reading state information..." \
        "The following NEW packages will be installed:" "  p1 p2 p3" \
        "0 upgraded, 23 newly installed, 0 to remove and 0 not upgraded." "Need to get 5,123 kB of archives." \
        "After this operation, 20.1 MB of additional disk space will be used."
    for i in $(seq 23); do echo "Get:$i http://deb.debian.org/debian bookworm/main amd64 p$i amd64 1.0-$i [2,000 B]"; done
    echo "Fetched 5,123 kB in 2s (2,561 kB/s)"
    for i in $(seq 23); do
        printf '%s\n' "Selecting previously unselected package p$i." "Preparing to unpack .../p${i}_1.0-${i}_amd64.deb ..." \
            "Unpacking p$i (1.0-$i) ..."
    done
    for i in $(seq 23); do echo "Setting up p$i (1.0-$i) ..."; done
    echo "Processing triggers for man-db (2.11.2-2) ..."
}
{
    echo "  0 upgraded, 23 newly installed, 0 to remove and 0 not upgraded."
    echo "  Need to get 5,123 kB of archives."
    for i in $(seq 23); do echo "  Get:$i http://deb.debian.org/debian bookworm/main amd64 p$i amd64 1.0-$i [2,000 B]"; done
    printf '  packages set up: %s\n' "10 of 23" "20 of 23" "23 of 23"
} >"$work/expected"
apt_install | show_apt_progress >"$work/out"
diff -u "$work/expected" "$work/out" >"$work/diff" && echo "ok   an install of 23 packages" ||
    { fail "an install of 23 packages, what was shown (- expected, + shown):"; cat "$work/diff"; }

printf '%s\n' "Reading package lists..." "E: Unable to locate package nosuch" "W: Some index files failed to download." \
    "dpkg: error processing package p1 (--configure):" "Errors were encountered while processing:" |
    show_apt_progress >"$work/out"
[ "$(grep -c -E '^  (E: |W: |dpkg: |Errors were)' "$work/out")" -eq 4 ] && [ "$(wc -l <"$work/out")" -eq 4 ] &&
    echo "ok   errors and warnings" || { fail "errors and warnings, shown:"; cat "$work/out"; }

# sudo asks for the password (on the terminal, nothing on the pipe) for three
# quiet seconds, then apt runs and is quiet until the still-at-work line comes.
waiting_sudo_then_apt() {
    sleep 3
    grep -q "still at work" "$work/out" && touch "$work/spoke-while-sudo-waited"
    echo "Reading package lists..."
    for _ in $(seq 300); do grep -q "still at work" "$work/out" && break; sleep 0.1; done
    echo "Setting up p1 (1.0-1) ..."
}
: >"$work/out"
waiting_sudo_then_apt | DV_APT_QUIET=1 show_apt_progress >"$work/out"
if [ -e "$work/spoke-while-sudo-waited" ]; then fail "a waiting sudo: 'apt is still at work' while sudo waited:"; cat "$work/out"
elif ! grep -q "still at work" "$work/out"; then fail "a waiting sudo: no still-at-work line while apt was quiet"
else echo "ok   a waiting sudo: quiet while it waits, the still-at-work line once apt runs"; fi

[ "$failures" -eq 0 ] || { echo "FAIL: $failures case(s)"; exit 1; }
echo "apt progress: a line per package fetched and per ten set up, and no work claimed before apt runs"

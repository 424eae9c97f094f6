#!/usr/bin/env bash
# reclaim_build_folders of scripts/common.sh, as a user whose build folder holds
# what a command run with sudo left there: a root-owned file is removed and
# named, a root-owned folder is named and handed back through sudo (a stand-in
# here), and nothing is said where everything is the user's. Making root's
# files takes root: as another user the test is skipped (exit 77).
# Usage: reclaim_build.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: making files of another user needs root"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
user=
for id in $(seq 61000 61999); do getent passwd "$id" >/dev/null || getent group "$id" >/dev/null || { user=$id; break; }; done
[ -n "$user" ] || { echo "FAIL: no free user id"; exit 1; }
mkdir -p "$work/bin" "$work/checkout/scripts"
cp "$source_dir/scripts/common.sh" "$work/checkout/scripts/"
printf '#!/bin/sh\necho "sudo: $*" >>"%s/sudo.log"\n' "$work" >"$work/bin/sudo"
chmod 755 "$work/bin/sudo"
failures=0

# check_case NAME SETUP NAMED REMOVED SUDO: SETUP (as root, in the checkout)
# leaves root's files in build/; then the user reclaims. NAMED is the path the
# user is told of, REMOVED says whether it is gone after, SUDO what sudo is asked.
check_case() {
    local name=$1 setup=$2 named=$3 removed=$4 sudo=$5 out problem=""
    rm -rf "$work/checkout/build" "$work/sudo.log"
    mkdir -p "$work/checkout/build/sub"
    touch "$work/checkout/build/sub/ninja.o"
    chown -R "$user:$user" "$work/checkout"
    (cd "$work/checkout" && eval "$setup")
    : >"$work/sudo.log"
    chmod 666 "$work/sudo.log"
    out=$(cd "$work/checkout" && setpriv --reuid="$user" --regid="$user" --clear-groups \
        env PATH="$work/bin:$PATH" bash -c 'source scripts/common.sh && reclaim_build_folders build build-asan' 2>&1)
    if [ -z "$named" ]; then
        [ -z "$out" ] || problem="something was said where all is the user's"
    else
        grep -q "^  $named$" <<<"$out" || problem="$named is not named"
        if [ "$removed" = yes ] && [ -e "$work/checkout/$named" ]; then problem="$named is still there"; fi
    fi
    [ "$(cat "$work/sudo.log")" = "$sudo" ] || problem="sudo was asked '$(cat "$work/sudo.log")', expected '$sudo'"
    [ -e "$work/checkout/build/sub/ninja.o" ] || problem="the user's own file is gone"
    if [ -z "$problem" ]; then echo "ok   $name"; else
        echo "FAIL $name: $problem; output:"; sed 's/^/     /' <<<"$out"; failures=$((failures + 1))
    fi
}

#          name                            setup (as root)                        named                      removed sudo
check_case "all the user's"                ''                                     ''                         no      ''
check_case "sudo cmake --install's record" 'echo x >build/install_manifest.txt'   build/install_manifest.txt yes     ''
check_case "a folder made with sudo"       'mkdir build/by-root; touch build/by-root/f' \
                                                                                  build/by-root              no      "sudo: chown -R $user:$user -- build/by-root"

[ "$failures" -eq 0 ] || { echo "FAIL: $failures case(s)"; exit 1; }
echo "reclaim build: root's files in the build folder named and given back, the user's left alone"

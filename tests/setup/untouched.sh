#!/usr/bin/env bash
# The home-and-/tmp check of the test command (scripts/untouched.sh) on a
# make-believe home, /tmp and checkout: a table of what a test run may do, and
# what the check must say about it (nothing: as before, exit 0).
# Usage: untouched.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check_case NAME CHANGE EXPECTED: in a fresh home ($HOME), /tmp ($T) and checkout
# ($C, in the home), CHANGE runs between the record and the report; EXPECTED is the report's
# lines of changes, "|"-separated, with $HOME and $T written as H and T ("" for none).
check_case() {
    local name=$1 change=$2 expected=$3 out code=0
    rm -rf "$work/case" && mkdir -p "$work/case"
    local H=$work/case/home T=$work/case/tmp C=$work/case/home/dered-vidud
    mkdir -p "$H/.config" "$H/old folder" "$T/.X11-unix" "$T/someone-else" "$C/build"
    echo note >"$H/notes.txt"
    echo old >"$H/old folder/kept"
    echo theirs >"$T/theirs.log"
    [ -z "${fresh:-}" ] || rmdir "$T/.X11-unix"  # a machine no X server has run on yet
    out=$(cd "$C" && HOME=$H T=$T tmp_root=$T DV_IGNORE_CHANGES="${ignore:-}" bash -c '
        source "$1/scripts/untouched.sh"
        record_user_files
        eval "$2"
        report_user_file_changes' _ "$source_dir" "$change" 2>&1) || code=$?
    local got want_code=0
    got=$(sed -n 's/^  //p' <<<"$out" | sed "s|$T|T|g; s|$H|H|g" | paste -sd'|')
    [ -z "$expected" ] || want_code=1
    if [ "$got" = "$expected" ] && [ "$code" -eq "$want_code" ]; then
        echo "ok   $name"
    else
        echo "FAIL $name: exit code $code, expected lines: '$expected', output:"
        sed 's/^/     /' <<<"$out"
        failures=$((failures + 1))
    fi
}

#          name                                  change                                               report
check_case "nothing changed"                     ':'                                                  ''
check_case "a setting written"                   'mkdir -p "$HOME/.config/dconf"; echo on >"$HOME/.config/dconf/user"' \
                                                 'new:     H/.config/dconf/ (and 1 entry in it)'
check_case "a file grown and one gone"           'echo more >>"$HOME/notes.txt"; rm "$HOME/old folder/kept"' \
                                                 'changed: H/notes.txt (5 bytes, now 10)|gone:    H/old folder/kept'
check_case "a file written again, same size"     'touch -d "+1 hour" "$HOME/notes.txt"' \
                                                 'changed: H/notes.txt (5 bytes, now 5, written again)'
check_case "an X lock and socket left in /tmp"   'touch "$T/.X7-lock" "$T/.X11-unix/X7"' \
                                                 'new:     T/.X11-unix/X7|new:     T/.X7-lock'
fresh=1 \
check_case "the X socket folder made, a socket left" 'mkdir "$T/.X11-unix"; touch "$T/.X11-unix/X3"' \
                                                 'new:     T/.X11-unix/X3'
check_case "a folder left in /tmp"               'mkdir -p "$T/tmp.abc/x"' \
                                                 'new:     T/tmp.abc/'
check_case "a file of /tmp written again"        'echo more >>"$T/theirs.log"' \
                                                 'changed: T/theirs.log (7 bytes, now 12)'
check_case "others' folders and files in /tmp"   'touch "$T/someone-else/new"; rm "$T/theirs.log"' ''
check_case "the build folders and shell history" 'touch build/x "$HOME/.bash_history"; mkdir build-asan' ''
ignore="$work/case/tmp/browser-* $work/case/home/.cache" \
check_case "what DV_IGNORE_CHANGES names"        'touch "$T/browser-1"; mkdir "$HOME/.cache"'           ''

[ "$failures" -eq 0 ] || { echo "FAIL: $failures case(s)"; exit 1; }
echo "untouched: every change to the home folder and /tmp reported, and only those"

# What the test command may not change: the home folder of the user who runs it
# and /tmp. record_user_files takes a record of both before anything else runs;
# report_user_file_changes compares at the end and lists every change.
#
# Not looked at, each for its reason:
# - the checkout's build*/ folders: ./test builds into them;
# - the file that ./test's own output is written to (./test >~/test.log);
# - the record itself (a temporary folder of its own, removed at the end);
# - ~/.sudo_as_admin_successful: sudo writes it the first time a user uses it;
# - the user's shells and desktop write these whenever they like:
#   ~/.bash_history ~/.python_history ~/.lesshst ~/.viminfo ~/.xsession-errors
#   ~/.local/share/recently-used.xbel;
# - /tmp/.X11-unix and /tmp/.ICE-unix themselves (not what is in them): the
#   first X server of a machine makes these shared folders, which stay, as a
#   desktop system makes them at every start;
# - in /tmp, the insides of folders that were there before (each belongs to the
#   program that made it; the tests make folders of their own), except the X
#   servers' and session managers' shared socket folders; and what is gone from
#   /tmp (programs remove their own files there at any moment);
# - whatever DV_IGNORE_CHANGES names (paths or patterns, separated by spaces):
#   what other programs of the machine change while the tests run.
# Folders are compared by being there; files by size and modification time.

record_user_files() {
    user_files_record=$(mktemp -d)
    ignored_paths=("$HOME/.sudo_as_admin_successful" "$HOME/.bash_history" "$HOME/.python_history"
                   "$HOME/.lesshst" "$HOME/.viminfo" "$HOME/.xsession-errors" "$HOME/.local/share/recently-used.xbel"
                   "$PWD/build*" "$user_files_record" "$tmp_root/.X11-unix" "$tmp_root/.ICE-unix")
    local fd target
    for fd in 1 2; do
        target=$(readlink -f "/proc/$$/fd/$fd" 2>/dev/null) && [ -f "$target" ] && ignored_paths+=("$target")
    done
    local extra
    read -r -a extra <<<"${DV_IGNORE_CHANGES:-}"
    ignored_paths+=("${extra[@]}")
    list_user_files >"$user_files_record/before"
}

# The shared folder to look at (another in the check's own test).
tmp_root=${tmp_root:-/tmp}

# One line per entry: PATH, then its type (d, f, l, ...), size and modification time.
list_user_files() {
    local prune=() path
    for path in "${ignored_paths[@]}"; do prune+=(-path "$path" -prune -o); done
    {
        find "$HOME" -xdev "${prune[@]}" -printf '%p\t%y %s %T@\n' 2>/dev/null || true
        find "$tmp_root" -mindepth 1 -maxdepth 1 "${prune[@]}" -printf '%p\t%y %s %T@\n' 2>/dev/null || true
        find "$tmp_root"/.X11-unix "$tmp_root"/.ICE-unix "$tmp_root"/.XIM-unix "$tmp_root"/.font-unix "$tmp_root"/.Test-unix -mindepth 1 \
            "${prune[@]}" -printf '%p\t%y %s %T@\n' 2>/dev/null || true
    } | LC_ALL=C sort -T "$user_files_record" -t "$(printf '\t')" -k1,1
}

# Prints what changed since record_user_files and returns 1 if anything did.
report_user_file_changes() {
    [ -n "${user_files_record:-}" ] || return 0
    list_user_files >"$user_files_record/after"
    local changes
    changes=$(compare_user_files "$user_files_record/before" "$user_files_record/after")
    rm -rf "$user_files_record"
    if [ -z "$changes" ]; then
        echo "Your home folder and /tmp are as they were before the tests."
        return 0
    fi
    echo "FAIL: the test command changed your home folder or /tmp:"
    printf '%s\n' "$changes" | sed 's/^/  /'
    echo "(If another program made these changes meanwhile, name them in DV_IGNORE_CHANGES.)"
    return 1
}

# compare_user_files BEFORE AFTER: a line for each entry that is new, changed or
# gone (gone: in the home folder only), in path order; what lies in a new folder
# is counted on the folder's line.
compare_user_files() {
    awk -F '\t' -v home="$HOME" '
        NR == FNR { before[$1] = $2; next }
        { after[$1] = $2 }
        END {
            for (p in after) {
                split(after[p], a, " ")
                if (!(p in before)) { print p "\tnew:    \t" (a[1] == "d" ? "/" : ""); continue }
                split(before[p], b, " ")
                if (a[1] != b[1]) print p "\tchanged:\t (was of type " b[1] ", now " a[1] ")"
                else if (a[1] == "f" && (a[2] != b[2] || a[3] != b[3]))
                    print p "\tchanged:\t (" b[2] " bytes, now " a[2] (a[2] == b[2] ? ", written again" : "") ")"
            }
            for (p in before)
                if (!(p in after) && (p == home || index(p, home "/") == 1)) print p "\tgone:   \t"
        }' "$1" "$2" | LC_ALL=C sort -T "$user_files_record" -t "$(printf '\t')" -k1,1 | awk -F '\t' '
        folder != "" && $2 ~ /^new/ && index($1, folder) == 1 { inside[n]++; next }
        { line[++n] = $2 " " $1 $3; folder = ($2 ~ /^new/ && $3 == "/") ? $1 "/" : "" }
        END { for (i = 1; i <= n; i++) print line[i] (inside[i] ? " (and " inside[i] (inside[i] == 1 ? " entry" : " entries") " in it)" : "") }'
}

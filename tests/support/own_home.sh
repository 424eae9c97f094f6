# use_own_home DIR: a home, XDG folders and a runtime folder of the test's own,
# under DIR (in the test's folder, removed with it), for everything the test
# starts from then on: the session bus and the services it starts (dconf, the
# accessibility bus), openbox's log, fontconfig's and mesa's caches, Orca and
# speech-dispatcher. Nothing of the user who runs the tests is read or changed.
use_own_home() {
    mkdir -p "$1/home/.config" "$1/home/.cache" "$1/home/.local/share" "$1/run"
    chmod 700 "$1/home" "$1/run"
    export HOME=$1/home XDG_CONFIG_HOME=$1/home/.config XDG_CACHE_HOME=$1/home/.cache \
        XDG_DATA_HOME=$1/home/.local/share XDG_RUNTIME_DIR=$1/run
}

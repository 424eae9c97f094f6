# plain_environment HOME RUNTIME: sets the array plain_env, a command prefix that
# starts a program with nothing of the caller's environment but PATH: HOME and
# its XDG folders, the runtime folder, a UTF-8 locale, and the sanitizers'
# options of this run. The XDG folders too: mesa finds its shader cache from
# XDG_CACHE_HOME, or else from the account's home, not from HOME.
plain_environment() {
    plain_env=(env -i PATH="$PATH" HOME="$1" XDG_RUNTIME_DIR="$2" LC_ALL=C.UTF-8
               XDG_CACHE_HOME="$1/.cache" XDG_CONFIG_HOME="$1/.config" XDG_DATA_HOME="$1/.local/share")
    local var
    for var in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
        if [ -n "${!var:-}" ]; then plain_env+=("$var=${!var}"); fi
    done
}

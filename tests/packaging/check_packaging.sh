#!/usr/bin/env bash
# Checks what packaging/ ships: the desktop entry, the AppStream metainfo, the
# manual page, an install into a temporary DESTDIR, and the .deb that CPack builds.
#
#   check_packaging.sh CASE SOURCE_DIR BUILD_DIR VERSION EXECUTABLE SANITIZE LOAD_ICON APP_ID
#
# CASE is "metadata" (the files in packaging/ against the program and each other),
# "install" (cmake --install into a temporary directory) or "deb" (cpack, dpkg-deb,
# lintian); the installed scalable icon is loaded with gdk-pixbuf (as GNOME does)
# and with Qt (LOAD_ICON, as KDE does). APP_ID is DV_APP_ID, the id the game is
# built to give its window. Exits 77 (skipped) in a sanitizer build, which is not worth packaging.
set -euo pipefail
export LC_ALL=C.UTF-8

case_name=$1 src=$2 build=$3 version=$4 exe=$5 sanitize=$6 load_icon=$7 app_id=$8
if [ "$sanitize" = 1 ]; then
    echo "SKIP: sanitizer build, not packaged"
    exit 77
fi
# Where packaging/ puts the game, relative to the prefix (games, as in /usr/games).
games_dir=$(sed -n 's/^DV_INSTALL_GAMESDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$games_dir" ] || { echo "FAIL: DV_INSTALL_GAMESDIR is not in $build/CMakeCache.txt"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever the tools below leave in their temporary folder (lintian leaves a
# mldbm-elf-* file) goes with the test's folder.
mkdir "$work/tmp"
export TMPDIR=$work/tmp
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# check WHAT GOT WANT
check() { [ "$2" = "$3" ] || fail "$1 is '$2', expected '$3'"; }

# The ids the program announces itself with, so that the files below cannot
# drift away from what the window reports to the desktop: the id as CMake
# compiles it in, the name read from the source.
app_source=$src/game/game_application.cpp
app_name=$(sed -n 's/.*setApplicationName(QStringLiteral("\([^"]*\)")).*/\1/p' "$app_source")
[ -n "$app_id" ] || { echo "FAIL: no application id given"; exit 1; }
[ -n "$app_name" ] || { echo "FAIL: no setApplicationName in $app_source"; exit 1; }

pkg=$src/packaging
desktop_name=$app_id.desktop
metainfo_name=$app_id.metainfo.xml

# Every file the game installs, relative to the install prefix.
# The PNG icons are the art in game/assets: size, file.
icon_art=(
    "16  icon-16.png"
    "32  icon.png"
    "48  icon-48.png"
    "64  icon-64.png"
    "128 icon-128.png"
    "256 icon-256.png"
)
expected_files() {
    echo "$games_dir/$exe"
    echo "share/applications/$desktop_name"
    echo "share/metainfo/$metainfo_name"
    echo "share/man/man6/dered-vidud.6.gz"
    echo "share/doc/dered-vidud/copyright"
    echo "share/doc/dered-vidud/changelog.gz"
    echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    for entry in "${icon_art[@]}"; do
        read -r size _ <<<"$entry"
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
}

desktop_value() { sed -n "s/^$2=//p" "$1" | head -n1; }
png_size() { file -b "$1" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
xml_values() { sed -n "s|.*<$2[^>]*>\([^<]*\)</$2>.*|\1|p" "$1"; }

# man --warnings prints every complaint of groff; a clean page prints nothing.
check_man_page() {
    local page=$1 warnings
    warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page $page has warnings: $warnings"
    grep -q "^ *dered-vidud - " <<<"$(MANWIDTH=80 man -l "$page" 2>/dev/null)" || fail "manual page $page has no NAME line for dered-vidud"
}

# The scalable icon as the desktops load it, at the size of GNOME's window
# switcher: both tell the type by the content, which says "<svg" early or not at all.
check_scalable_icon() {
    local svg=$1 out=$work/icon-96.png
    rm -f "$out"
    gdk-pixbuf-thumbnailer -s 96 "$svg" "$out" || fail "gdk-pixbuf cannot load the scalable icon"
    [ -f "$out" ] && check "size of the scalable icon through gdk-pixbuf" "$(png_size "$out")" "96x96"
    "$load_icon" "$svg" 96 || fail "Qt cannot load the scalable icon"
}

# An installed tree (ROOT is the prefix): the game, the desktop entry and the
# icons it names, the metainfo, the manual page and the Debian documents.
check_installed_tree() {
    local root=$1
    [ -x "$root/$games_dir/$exe" ] || fail "$games_dir/$exe is not executable"
    file -b "$root/$games_dir/$exe" | grep -q '^ELF .* executable' || fail "$games_dir/$exe is not an ELF executable"

    local entry=$root/share/applications/$desktop_name
    if [ -f "$entry" ]; then
        desktop-file-validate "$entry" || fail "desktop-file-validate rejects the installed $desktop_name"
        local command icon
        command=$(desktop_value "$entry" Exec | cut -d' ' -f1)
        [ -x "$root/$games_dir/$command" ] || fail "Exec=$command is not the installed $games_dir/$exe"
        icon=$(desktop_value "$entry" Icon)
        ls "$root"/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "Icon=$icon is not an installed icon"
    fi
    appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree rejects the installed tree"

    for entry in "${icon_art[@]}"; do
        read -r size art <<<"$entry"
        local png=$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png
        [ -f "$png" ] || continue
        check "size of the ${size}x${size} icon" "$(png_size "$png")" "${size}x${size}"
        cmp -s "$png" "$src/game/assets/$art" || fail "${size}x${size} icon is not game/assets/$art"
    done
    local svg=$root/share/icons/hicolor/scalable/apps/$app_id.svg
    cmp -s "$svg" "$src/game/assets/icon.svg" || fail "scalable icon is not game/assets/icon.svg"
    check_scalable_icon "$svg"

    check_man_page "$root/share/man/man6/dered-vidud.6.gz"
    gzip -t "$root/share/doc/dered-vidud/changelog.gz" || fail "changelog.gz is not gzip"
    cmp -s "$root/share/doc/dered-vidud/copyright" "$pkg/copyright" || fail "installed copyright is not packaging/copyright"
}

case_metadata() {
    local desktop=$pkg/$desktop_name metainfo=$pkg/$metainfo_name
    for f in "$desktop" "$metainfo" "$pkg/dered-vidud.6" "$pkg/changelog" "$pkg/copyright"; do
        [ -f "$f" ] || { echo "FAIL: $f is missing"; exit 1; }
    done

    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
    # key  value the desktop needs
    local keys=(
        "Type            Application"
        "Name            Dered & Vidud"
        "Exec            $exe"
        "Icon            $app_id"
        "Terminal        false"
        "Categories      Game;BoardGame;"
        "StartupWMClass  $app_name"
    )
    for entry in "${keys[@]}"; do
        read -r key want <<<"$entry"
        check "$key= in $desktop_name" "$(desktop_value "$desktop" "$key")" "$want"
    done
    for key in GenericName Comment Keywords; do
        [ -n "$(desktop_value "$desktop" "$key")" ] || fail "$desktop_name has no $key="
    done

    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
    check "metainfo id" "$(xml_values "$metainfo" id)" "$app_id"
    check "metainfo launchable" "$(xml_values "$metainfo" launchable)" "$desktop_name"
    check "metainfo name" "$(xml_values "$metainfo" name | head -n1 | sed 's/&amp;/\&/')" "$(desktop_value "$desktop" Name)"
    check "metainfo binary" "$(xml_values "$metainfo" binary)" "$exe"
    check "metainfo controls" "$(xml_values "$metainfo" control | paste -sd' ')" "pointing keyboard"
    grep -q '<content_rating type="oars-1\.[01]"' "$metainfo" || fail "metainfo has no OARS content rating"

    # The screenshots named in the metainfo are the ones in docs/screenshots, at
    # their real size, and none of those is left out.
    local shots=$src/docs/screenshots named=()
    while read -r width height url; do
        local name=${url##*/}
        named+=("$name")
        [[ $url == https://* ]] || fail "screenshot address $url is not https"
        if [ -f "$shots/$name" ]; then
            check "size of screenshot $name" "${width}x${height}" "$(png_size "$shots/$name")"
        else
            fail "metainfo shows $name, which is not in docs/screenshots"
        fi
    done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
    [ ${#named[@]} -gt 0 ] || fail "metainfo has no screenshots with a width and height"
    for png in "$shots"/*.png; do
        grep -qx "$(basename "$png")" <<<"$(printf '%s\n' "${named[@]}")" || fail "docs/screenshots/$(basename "$png") is not in the metainfo"
    done

    # One version everywhere: the project, the newest release, the changelog, the manual page.
    check "newest release in the metainfo" "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)" "$version"
    check "newest changelog entry" "$(dpkg-parsechangelog -l "$pkg/changelog" -S Version)" "$version"
    check "version in the manual page" "$(sed -n 's/^\.TH .* "Dered & Vidud \([^"]*\)".*/\1/p' "$pkg/dered-vidud.6")" "$version"

    check_man_page "$pkg/dered-vidud.6"
    check "copyright format line" "$(head -n1 "$pkg/copyright")" \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
}

case_install() {
    local root=$work/root prefix=/usr
    # cmake --install writes its record of the files into the build folder.
    local manifest=$build/install_manifest.txt
    if [ -e "$manifest" ] && [ ! -w "$manifest" ]; then
        echo "FAIL: $manifest belongs to $(stat -c %U "$manifest") (left by 'sudo cmake --install');" \
            "./test gives such files back, or remove it: rm -f '$manifest'"
        exit 1
    fi
    DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
    root=$root$prefix

    # Exactly the game and its data: no tests, tools or libraries.
    expected_files | sort >"$work/expected"
    (cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed"
    diff -u "$work/expected" "$work/installed" || fail "installed files differ from the list above (- missing, + extra)"

    check_installed_tree "$root"
}

case_deb() {
    local arch
    arch=$(dpkg --print-architecture)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
        || { cat "$work/cpack.log"; exit 1; }
    local deb=$work/out/dered-vidud_${version}_$arch.deb
    [ -f "$deb" ] || { cat "$work/cpack.log"; ls "$work/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }
    dpkg-deb -I "$deb"

    # field        value
    local fields=(
        "Package       dered-vidud"
        "Version       $version"
        "Architecture  $arch"
        "Section       games"
        "Priority      optional"
    )
    for entry in "${fields[@]}"; do
        read -r field want <<<"$entry"
        check "$field" "$(dpkg-deb -f "$deb" "$field")" "$want"
    done
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
    [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 1 ] || fail "the Description has no long description"

    # Depends comes from dpkg-shlibdeps: the libraries the game links, with versions.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    # And Qt's Wayland plugin, which no library of the game names.
    # (Debian 13 renamed Qt's libraries with a t64 suffix, for the 64-bit time_t.)
    for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxcb1 libwayland-client0 qt6-wayland; do
        tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//; s/t64$//' | grep -Fxq "$lib" || fail "Depends lacks $lib: $depends"
    done
    grep -q '(>= ' <<<"$depends" || fail "Depends has no versions, so it was not computed: $depends"

    # The contents: the same files as an install into /usr, all owned by root.
    dpkg-deb -c "$deb" >"$work/contents"
    awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/contents" | sort >"$work/in-deb"
    expected_files | sort >"$work/expected"
    diff -u "$work/expected" "$work/in-deb" || fail "files in the .deb differ from the list above (- missing, + extra)"
    awk '$2 != "root/root" { print }' "$work/contents" | grep . && fail "files not owned by root/root"
    awk '$6 !~ /^\.\/usr\// { print }' "$work/contents" | grep . && fail "files outside /usr"

    dpkg-deb -x "$deb" "$work/x"
    file -b "$work/x/usr/$games_dir/$exe" | grep -q ', stripped' || fail "the packaged game is not stripped"
    check_installed_tree "$work/x/usr"

    # lintian: errors fail the test, warnings are shown.
    lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$work/lintian" || true
    grep -q '^E: ' "$work/lintian" && fail "lintian reports errors"
    return 0
}

case $case_name in
    metadata) case_metadata ;;
    install) case_install ;;
    deb) case_deb ;;
    *) echo "unknown case $case_name"; exit 2 ;;
esac
if [ "$failures" -gt 0 ]; then
    echo "$case_name: $failures check(s) failed"
    exit 1
fi
echo "$case_name: all checks passed"

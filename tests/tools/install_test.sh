#!/bin/sh
# velmora installed like a desktop game, and as Debian packages it:
#   1. cmake --install into a temporary prefix gives exactly the expected tree, with a valid
#      desktop entry, an AppStream tree that validates (pedantic), the icon at every size and
#      manual pages that render cleanly;
#   2. dpkg-buildpackage builds the Debian package twice, side by side, from two clean copies
#      of the sources (the tracked files, no build folder) with the time of the last commit:
#      the packages are the same byte for byte, lintian --pedantic finds no error and no
#      warning, and the package's tree validates;
#   3. the package installs with apt-get, its game starts from the menu entry's command in its
#      own window and keeps progress in the player's data folder, its programs follow their
#      command lines, the examples of the manual pages and the README run, and a purge leaves
#      nothing behind. This part needs root, or sudo without a password; without either it
#      is skipped and says so.
#   install_test.sh SOURCE_DIR BUILD_DIR PACKAGE_BUILD_DIR
set -u
root="$1"
build="$2"
package_build="$3"
. "$root/tests/tools/checks.sh"
work=$(mktemp -d)
. "$root/tests/tools/xvfb.sh"
xvfb=""
sudo=""
package_installed=no
# A run that stops half-way still takes its package off the machine.
cleanup() {
    xvfb_stop
    if [ "$package_installed" = yes ] && installed; then
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q velmora >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT
installed() { dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q ' installed$'; }
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
id=io.github.velmora.velmora
sizes="16 32 48 64 128 256"

tree() { # the files under a folder, relative to it, sorted
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
expected_tree() { # the programs' folder, the compressed ending of the manual pages, the docs
    {
        echo "$1/velmora"
        echo "$1/velmora-levels"
        echo "share/applications/$id.desktop"
        for doc in $3; do echo "share/doc/velmora/$doc"; done
        for size in $sizes; do echo "share/icons/hicolor/${size}x$size/apps/$id.png"; done
        echo "share/man/man1/velmora-levels.1$2"
        echo "share/man/man6/velmora.6$2"
        echo "share/metainfo/$id.metainfo.xml"
    } | LC_ALL=C sort
}

# ---- 1. the installed tree -----------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || check "cmake --install" 0 $?
check "the installed tree" "$(expected_tree bin "" LICENSE)" "$(tree "$prefix")"
check "the installed game's version" "velmora $version" "$("$prefix/bin/velmora" --version)"
check "the installed level tool's version" "velmora-levels $version" \
    "$("$prefix/bin/velmora-levels" --version)"
cmp -s "$root/LICENSE" "$prefix/share/doc/velmora/LICENSE" || check "the licence installed" same different

entry="$prefix/share/applications/$id.desktop"
report=$(desktop-file-validate "$entry" 2>&1) || check "desktop-file-validate: status" 0 $?
check "desktop-file-validate says nothing" "" "$report"
check "the menu entry starts the game in the data folder" "Exec=velmora --data-folder" \
    "$(grep '^Exec=' "$entry")"
check "the menu entry's icon is the AppStream id" "Icon=$id" "$(grep '^Icon=' "$entry")"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
report=$(appstreamcli validate-tree --no-net --pedantic "$prefix" 2>&1) ||
    check "appstreamcli validate-tree --no-net --pedantic" "" "$report"
echo "$report" | grep -q '^[EWIP]: ' && check "validate-tree --pedantic: no remark" "" "$report"
for wanted in "<id>$id</id>" '<project_license>MIT</project_license>' \
    '<metadata_license>MIT</metadata_license>' '<developer_name>' '<url type="homepage">https://' \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" '<image>https://' \
    "<release version=\"$version\" date=\"$(dpkg-parsechangelog -l "$root/debian/changelog" \
        -S Date | xargs -I{} date -u -d {} +%F)\"/>"; do
    grep -qF "$wanted" "$metainfo" || check "the metainfo holds $wanted" found none
done

for size in $sizes; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    check "icon $size" "PNG image data, $size x $size, 8-bit/color RGBA" \
        "$(file -b "$icon" | cut -d, -f1-3)"
    cmp -s "$icon" "$root/assets/icons/velmora-$size.png" ||
        check "icon $size is the generator's" same different
done

for page in man6/velmora.6 man1/velmora-levels.1; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$prefix/share/man/$page" 2>&1 >/dev/null)
    check "$page renders without warnings" "" "$warnings"
    name=$(basename "$page" | sed 's/\.[0-9]$//')
    man -l "$prefix/share/man/$page" 2>/dev/null | grep -q "^ *$name - " ||
        check "$page names $name" "$name - ..." "$(man -l "$prefix/share/man/$page" | head -5)"
done
# The game's page: both files, the automatic scale and every exit status.
page=$(MANWIDTH=200 man -l "$prefix/share/man/man6/velmora.6" 2>/dev/null)
for wanted in XDG_DATA_HOME velmora.cfg velmora-settings.cfg SDL12COMPAT_WINDOW_SCALING \
    "WINDOW SCALE" "EXIT STATUS"; do
    echo "$page" | grep -q "$wanted" || check "velmora(6) tells of $wanted" "$wanted" none
done

# ---- 2. the Debian package, twice ----------------------------------------------------------
debian_version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
epoch=$(git -C "$root" log -1 --format=%ct)
rm -rf "$package_build"
# Half the cores given to builds (CMAKE_BUILD_PARALLEL_LEVEL, as scripts/test sets it) each.
jobs=$((${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} / 2))
[ "$jobs" -ge 1 ] || jobs=1
for copy in one two; do
    mkdir -p "$package_build/$copy/velmora"
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        xargs -0 cp --parents -t "$package_build/$copy/velmora")
    # The tests need a display and run in the stages before; the package's own check of the
    # built-in levels runs in the build.
    (cd "$package_build/$copy/velmora" && SOURCE_DATE_EPOCH=$epoch \
        DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b >../build.log 2>&1
    echo $? >../status) &
done
wait
for copy in one two; do
    [ "$(cat "$package_build/$copy/status")" = 0 ] ||
        { echo "FAIL: dpkg-buildpackage ($copy)"; tail -40 "$package_build/$copy/build.log"; exit 1; }
done
deb="$package_build/one/velmora_${debian_version}_$arch.deb"
for package in velmora velmora-dbgsym; do
    name="${package}_${debian_version}_$arch.deb"
    [ -f "$package_build/one/$name" ] || check "the package $name" built none
    cmp -s "$package_build/one/$name" "$package_build/two/$name" ||
        check "$name built twice is the same byte for byte" same different
done

lintian --pedantic --allow-root "$package_build/one/velmora_${debian_version}_$arch.changes" \
    >"$work/lintian.log" 2>&1
if grep -q '^[EW]: ' "$work/lintian.log"; then
    check "lintian --pedantic: no error or warning" "" "$(grep '^[EW]: ' "$work/lintian.log")"
fi
[ -s "$work/lintian.log" ] && { echo "lintian:"; sed 's/^/  /' "$work/lintian.log"; }

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl1.2-compat-shim libsdl1.2debian libsdl-mixer1.2 libx11-6 libc6; do
    case ", $depends," in
        *", $needed"[\ ,]*) ;;
        *) check "the package depends on $needed" "$needed" "$depends" ;;
    esac
done
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
check "the package's tree" \
    "$( (expected_tree games .gz "changelog.Debian.gz copyright"; echo share/lintian/overrides/velmora) |
        LC_ALL=C sort)" "$(tree "$work/unpacked/usr")"
for program in velmora velmora-levels; do
    file -b "$work/unpacked/usr/games/$program" | grep -q ', stripped' ||
        check "/usr/games/$program is stripped" stripped "$(file -b "$work/unpacked/usr/games/$program")"
done
report=$(appstreamcli validate-tree --no-net --pedantic "$work/unpacked" 2>&1) ||
    check "the package's tree: appstreamcli validate-tree --pedantic" "" "$report"
echo "$report" | grep -q '^[EWIP]: ' && check "the package's tree: no remark" "" "$report"
# The homepage is the one the metainfo names, and the licence the metainfo's.
check "the package's homepage is the metainfo's" \
    "$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$work/unpacked/usr/share/metainfo/$id.metainfo.xml")" \
    "$(dpkg-deb -f "$deb" Homepage)"
grep -q '^License: MIT$' "$work/unpacked/usr/share/doc/velmora/copyright" ||
    check "the package's copyright grants the MIT licence" "License: MIT" none

# ---- 3. installed with apt-get, run, purged --------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo="sudo -n"
else
    echo "install: SKIPPED installing the package: it needs root, or sudo without a password"
    [ "$failures" -eq 0 ] || exit 1
    echo "install: the installed tree and the package are as they should be"
    exit 0
fi
if installed; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q velmora >/dev/null
fi
package_installed=yes
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "$deb" >"$work/apt.log" 2>&1 || { echo "FAIL: apt-get install"; cat "$work/apt.log"; exit 1; }
installed || check "apt-get installs the package" installed "$(dpkg-query -W velmora 2>&1)"

# The menu entry's command, with a user's PATH and home, from the root folder as a menu would.
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")
mkdir "$work/home"
xvfb_start || exit 1
# shellcheck disable=SC2086
(cd / && exec env -u XDG_DATA_HOME HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    SDL_AUDIODRIVER=dummy $command) 2>"$work/game.err" &
pid=$!
if window=$(game_window); then
    check "the installed game's window" 300x315 "$(window_size "$window" 300x315)"
    wait_screen "$window" drawn
    quit_game "$window" "$pid"
    check "the installed game ends with Esc: status" 0 $?
else
    check "the installed game opens its window" velmora "none: $(cat "$work/game.err")"
    kill "$pid"
fi
xvfb_stop
[ -d "$work/home/.local/share/velmora" ] ||
    check "the menu entry's game makes ~/.local/share/velmora" made "$(ls -A "$work/home")"
# The installed programs follow their whole command lines, and do what their pages show.
"$root/tests/tools/command_line_test.sh" /usr/games/velmora ||
    check "the installed game's command line" passes fails
/usr/games/velmora-levels check >"$work/check.log" ||
    check "the installed velmora-levels check" 0 "$? $(cat "$work/check.log")"
"$root/tests/tools/examples_test.sh" "$root/README.md" /usr/share/man /usr/games ||
    check "the examples of the manual pages and the README" pass fail
# A minimised system may keep dpkg from unpacking manual pages at all.
if ! grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    man -w velmora >/dev/null 2>&1 || check "man velmora finds the page" found none
fi

$sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q velmora >"$work/apt.log" 2>&1 ||
    { echo "FAIL: apt-get purge"; cat "$work/apt.log"; exit 1; }
check "the package is purged" "" "$(dpkg-query -W -f='${Status}' velmora 2>/dev/null)"
# Nothing of it is left: no file, no folder of its own, nothing in dpkg's records.
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | while read -r path; do
    case "$path" in
        */) case "$(basename "$path")" in velmora*) [ ! -e "$path" ] || echo "$path" ;; esac ;;
        *) [ ! -e "$path" ] || echo "$path" ;;
    esac
done >"$work/left"
ls /var/lib/dpkg/info/velmora.* >>"$work/left" 2>/dev/null
check "the purge leaves nothing" "" "$(cat "$work/left")"

[ "$failures" -eq 0 ] || exit 1
echo "install: the installed tree, two identical Debian packages, lintian, apt-get install," \
    "the game from its menu entry, the examples, the purge"

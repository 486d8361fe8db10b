#!/bin/sh
# velmora installed like a desktop game:
#   1. cmake --install into a temporary prefix gives exactly the expected tree, with a valid
#      desktop entry and metainfo, the icon at every size and manual pages that render cleanly;
#   2. cpack -G DEB makes a package with the runtime dependencies and no lintian error;
#   3. the package installs with apt-get, its game starts from the menu entry's command in its
#      own window and keeps progress in the player's data folder, its level tool checks the
#      built-in levels, and it removes without a trace. This part needs root, or sudo without
#      a password; without either it is skipped and says so.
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
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q velmora >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT
installed() { dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q ' installed$'; }
version=$(sed -n 's/^project(velmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
sizes="16 32 48 64 128 256"

tree() { # the files under a folder, relative to it, sorted
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}
expected_tree() { # game folder, then the compressed ending of the manual pages
    {
        echo "$1/velmora"
        echo bin/velmora-levels
        echo share/applications/velmora.desktop
        echo share/doc/velmora/changelog.gz
        echo share/doc/velmora/copyright
        for size in $sizes; do echo "share/icons/hicolor/${size}x$size/apps/velmora.png"; done
        echo "share/man/man1/velmora-levels.1$2"
        echo "share/man/man6/velmora.6$2"
        echo share/metainfo/velmora.metainfo.xml
    } | LC_ALL=C sort
}

# ---- 1. the installed tree -----------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || check "cmake --install" 0 $?
check "the installed tree" "$(expected_tree bin "")" "$(tree "$prefix")"
check "the installed game's version" "velmora $version" "$("$prefix/bin/velmora" --version)"
check "the installed level tool's version" "velmora-levels $version" \
    "$("$prefix/bin/velmora-levels" --version)"

entry="$prefix/share/applications/velmora.desktop"
report=$(desktop-file-validate "$entry" 2>&1) || check "desktop-file-validate: status" 0 $?
check "desktop-file-validate says nothing" "" "$report"
check "the menu entry starts the game in the data folder" "Exec=velmora --data-folder" \
    "$(grep '^Exec=' "$entry")"
check "the menu entry's icon" "Icon=velmora" "$(grep '^Icon=' "$entry")"

metainfo="$prefix/share/metainfo/velmora.metainfo.xml"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
    check "appstreamcli validate --no-net (warnings fail too)" "" "$report"
grep -q '<image>https://' "$metainfo" || check "the metainfo's screenshot" "an image" none
grep -q '<description>' "$metainfo" || check "the metainfo's description" "one" none
grep -q '<launchable type="desktop-id">velmora.desktop</launchable>' "$metainfo" ||
    check "the metainfo names the desktop entry" velmora.desktop none

for size in $sizes; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/velmora.png"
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
man -l "$prefix/share/man/man6/velmora.6" 2>/dev/null | grep -q "XDG_DATA_HOME" ||
    check "the manual page tells where progress lives" XDG_DATA_HOME none

# ---- 2. the Debian package -----------------------------------------------------------------
# Hardened as Debian builds its packages; games go to /usr/games.
cmake -S "$root" -B "$package_build" -G Ninja -DVELMORA_WERROR=ON -DVELMORA_TESTS=OFF \
    -DVELMORA_BENCH=OFF -DVELMORA_GAME_BINDIR=games \
    "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now" >/dev/null &&
    cmake --build "$package_build" >/dev/null || { echo "FAIL: the package build"; exit 1; }
rm -f "$package_build"/velmora_*.deb
(cd "$package_build" && cpack -G DEB >"$work/cpack.log" 2>&1) ||
    { echo "FAIL: cpack -G DEB"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$package_build"/velmora_*.deb)
check "one package" 1 "$(echo "$deb" | wc -l)"
check "the package's name" "velmora_${version}_$(dpkg --print-architecture).deb" \
    "$(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libsdl1.2-compat-shim libsdl1.2debian libsdl-mixer1.2 libx11-6 libc6; do
    case ", $depends," in
        *", $needed"[\ ,]*) ;;
        *) check "the package depends on $needed" "$needed" "$depends" ;;
    esac
done
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
check "the package's tree" "$(expected_tree games .gz)" "$(tree "$work/unpacked/usr")"
lintian --allow-root "$deb" >"$work/lintian.log" 2>&1
if grep -q '^E: ' "$work/lintian.log"; then
    check "lintian reports no error" "" "$(grep '^E: ' "$work/lintian.log")"
fi
echo "lintian:"
sed 's/^/  /' "$work/lintian.log"

# ---- 3. installed with apt-get, run, removed -------------------------------------------------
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
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q velmora >/dev/null
fi
package_installed=yes
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    "$deb" >"$work/apt.log" 2>&1 || { echo "FAIL: apt-get install"; cat "$work/apt.log"; exit 1; }
installed || check "apt-get installs the package" installed "$(dpkg-query -W velmora 2>&1)"

# The menu entry's command, with a user's PATH and home, from the root folder as a menu would.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/velmora.desktop)
mkdir "$work/home"
xvfb_start || exit 1
# shellcheck disable=SC2086
(cd / && exec env -u XDG_DATA_HOME HOME="$work/home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    SDL_AUDIODRIVER=dummy $command) 2>"$work/game.err" &
pid=$!
if window=$(game_window); then
    check "the installed game's window" 300x315 \
        "$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
    wait_screen "$window" drawn
    quit_game "$window" "$pid"
    check "the installed game ends with Esc: status" 0 $?
else
    check "the installed game opens its window" velmora "none: $(cat "$work/game.err")"
    kill "$pid"
fi
[ -d "$work/home/.local/share/velmora" ] ||
    check "the menu entry's game makes ~/.local/share/velmora" made "$(ls -A "$work/home")"
# The installed binary follows the whole command line, its data folder included.
"$root/tests/tools/command_line_test.sh" /usr/games/velmora ||
    check "the installed game's command line" passes fails
/usr/bin/velmora-levels check >"$work/check.log" ||
    check "the installed velmora-levels check" 0 "$? $(cat "$work/check.log")"
# A minimised system may keep dpkg from unpacking manual pages at all.
if ! grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
    man -w velmora >/dev/null 2>&1 || check "man velmora finds the page" found none
fi

$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q velmora >"$work/apt.log" 2>&1 ||
    { echo "FAIL: apt-get remove"; cat "$work/apt.log"; exit 1; }
installed && check "the package is removed" removed installed
for file in $(expected_tree games .gz); do
    [ ! -e "/usr/$file" ] || check "removing takes /usr/$file" gone there
done

[ "$failures" -eq 0 ] || exit 1
echo "install: the installed tree, the package, apt-get install, the game from its menu entry, removal"

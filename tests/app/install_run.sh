#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it headless from another folder: it must find the
# installed content (a damaged installed database shows it reads that copy), and the menu entry and icons
# must be where a desktop looks.
#   install_run.sh BUILD_DIR
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install_run: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "the install failed"; }
[ -x "$prefix/bin/stackfall" ] || fail "no bin/stackfall"
[ -f "$prefix/share/stackfall/data/database.json" ] || fail "no share/stackfall/data/database.json"
desktop="$prefix/share/applications/stackfall.desktop"
[ -f "$desktop" ] || fail "no share/applications/stackfall.desktop"
grep -q '^Categories=.*Game;' "$desktop" || fail "the desktop entry is not in the Game category"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/bootstrap installs it)"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
for size in 32 48 64 128 256; do
    [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/stackfall.png" ] || fail "no ${size}x${size} icon"
done

mkdir "$work/elsewhere"
cd "$work/elsewhere" || exit 1
env -u STACKFALL_CONTENT_DIR "$prefix/bin/stackfall" --headless --frames 30 --data-dir "$work/data" \
    || fail "the installed game did not run"

# The same program must now fail on the installed copy, naming it, so it really read that one.
printf '{}' > "$prefix/share/stackfall/data/database.json"
out=$(env -u STACKFALL_CONTENT_DIR "$prefix/bin/stackfall" --headless --frames 2 --data-dir "$work/data" 2>&1)
[ $? -eq 1 ] || fail "a damaged installed database did not fail the run"
[[ $out == *"share/stackfall/data/database.json"* ]] || { echo "$out"; fail "the error does not name the installed database"; }
# A prefix that cannot be written to stops the install step with an error naming the place.
touch "$work/plain"
if out=$(cmake --install "$build" --prefix "$work/plain/prefix" 2>&1); then fail "an unwritable prefix installed"; fi
[[ $out == *"$work/plain/prefix"* ]] || { echo "$out"; fail "the install error does not name the prefix"; }
echo "install_run: installed, validated and played from $prefix"

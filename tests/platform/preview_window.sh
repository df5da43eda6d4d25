#!/usr/bin/env bash
# The preview demo under a virtual X display: a camera drawing only its own layer into a texture that a
# raw image shows inside the page, between the page's background and the button laid over it, while the
# world camera leaves that layer out.
#   preview_window.sh STACKFALL PNG_PROBE WORKDIR
set -uo pipefail

app=$1 probe=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xauth; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/bootstrap installs xvfb and xauth)"
        exit 77
    fi
done
mkdir -p "$work"
log="$work/preview.log"
page="$work/preview_page.png"
world="$work/preview_world.png"
rm -f "$page" "$world"
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

fail() {
    echo "FAILED (preview): $*"
    echo "---- log ----"
    cat "$log"
    exit 1
}
rgb() {  # the pixel at x, y of a picture as "r g b"
    "$probe" "$1" "$2" "$3" || fail "cannot read pixel $2,$3 of $1"
}
near() {  # whether "r g b" is within 12 of r, g, b
    read -r pr pg pb <<<"$1"
    for pair in "$pr $2" "$pg $3" "$pb $4"; do
        read -r a b <<<"$pair"
        [ $((a > b ? a - b : b - a)) -le 12 ] || return 1
    done
}

# The page toggle sits under the page at the bottom centre; it hides the page on frame 30.
timeout -k 5 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$app" --scene PreviewDemo --window 540x960 \
    --frames 50 --screenshot 20 "$page" --click 270,907@30 --screenshot 50 "$world" >"$log" 2>&1
code=$?
[ $code -eq 0 ] || fail "exit code $code"
[ -f "$page" ] && [ -f "$world" ] || fail "no screenshots"

# The figure's orange body in the middle of the preview area.
read -r r g b <<<"$(rgb "$page" 270 450)"
[ "$r" -gt 170 ] && [ "$g" -gt 90 ] && [ "$g" -lt 170 ] && [ "$b" -lt 70 ] ||
    fail "no orange figure in the preview: $r $g $b"
# Around the figure the texture is see-through: the preview background (0.3 0.4 0.68), neither the sky
# nor the floor the preview camera also looks at.
for at in "110 230" "110 600" "430 600"; do
    got=$(rgb "$page" $at)
    near "$got" 77 102 173 || fail "the preview area at $at is $got, not the page's preview background"
done
# The button laid over the preview's lower edge is drawn above it (its face, inside the preview area).
got=$(rgb "$page" 185 636)
near "$got" 82 214 102 || fail "the button over the preview is $got"
# With the page hidden, the world camera shows its floor where the figure stands: it leaves the layer out.
read -r r g b <<<"$(rgb "$world" 270 450)"
[ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] || fail "the world camera drew something on the floor: $r $g $b"
echo "preview window: figure in the page, see-through around it, under the button, not in the world"

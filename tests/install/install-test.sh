#!/usr/bin/env bash
# usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
base=${TURNERY_TEST_TMP:-${TMPDIR:-/tmp}}
work=$(mktemp -d "$base/install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}

for id in com.brisvane.turnery com.brisvane.turnery.puzzle; do
  desktop="$prefix/share/applications/$id.desktop"
  [[ -f "$desktop" ]] || fail "no $desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
  exe=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$desktop")
  [[ -x "$exe" ]] || fail "$desktop starts '$exe', which is not the installed executable"
  grep -qx "Icon=$id" "$desktop" || fail "$desktop names another icon"
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate $id"
  for size in 16 22 24 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [[ -f "$icon" ]] || fail "no $icon"
    # The PNG header's width and height (big-endian at bytes 16..23) match the folder's size.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [[ "$w" == "$size" && "$h" == "$size" ]] || fail "$icon is ${w}x${h}"
  done
  [[ -f "$prefix/share/turnery/assets/icons/$id.png" ]] || fail "no window icon for $id"
done
[[ -f "$prefix/share/turnery/assets/audio/main.wav" ]] || fail "the synthesised clips are not installed"

# The installed lathe, a few frames without a window, finds its content under the prefix.
data="$work/data"
for scene in menu Game; do
  "$prefix/bin/turnery" --headless --frames 8 --scene "$scene" --data-dir "$data" --dump "$work/scene.json" 2>"$work/err" ||
    fail "the installed turnery failed: $(cat "$work/err")"
  ! grep -q '^\[error\]' "$work/err" || fail "the installed turnery complained on $scene: $(cat "$work/err")"
  grep -q "\"activeScene\": *\"$scene\"" "$work/scene.json" || fail "the installed turnery did not open $scene"
done
"$prefix/bin/turnery-puzzle" --headless --frames 4 --data-dir "$work/pdata" 2>"$work/perr" ||
  fail "the installed turnery-puzzle failed: $(cat "$work/perr")"

# It reads the installed content, not the source tree's: a damaged installed chisel list is noticed.
echo '{' >"$prefix/share/turnery/assets/lathe/chisels.json"
"$prefix/bin/turnery" --headless --frames 2 --scene Game --data-dir "$data" 2>"$work/err2" || true
grep -qF "$prefix/share/turnery/assets/lathe/chisels.json" "$work/err2" "$data/log.txt" ||
  fail "the installed turnery did not read its installed content: $(cat "$work/err2")"
echo "installed and ran from $prefix"

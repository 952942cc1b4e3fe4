#!/usr/bin/env bash
# An installed copy: cmake --install into a temporary DESTDIR, the installed command line, and a start-up
# whose program folder cannot be written. Settings and the parameter file go to $XDG_CONFIG_HOME/t44ed/,
# nothing lands beside the executable and no desktop entry is written for the user; a copy of the same
# program in a folder of its own still keeps both beside itself and registers itself, as before.
# usage: installed_copy.sh CMAKE BUILD_FOLDER
set -u
cmake=$1
build=$2
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

root=$work/root
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
t44ed=$root/usr/bin/t44ed
for file in bin/t44ed share/t44ed/T44ED.htm share/applications/t44ed.desktop share/mime/packages/t44ed.xml \
  share/icons/hicolor/scalable/apps/t44ed.svg share/man/man1/t44ed.1.gz share/doc/t44ed/copyright; do
  [ -s "$root/usr/$file" ] || fail "not installed: usr/$file"
done
for size in 16 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/t44ed.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "icon $size is not a PNG"
  # Width and height are big-endian words at bytes 16 and 20 of the IHDR chunk.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "icon $size is $dims"
done
grep -qx 'Exec=t44ed %f' "$root/usr/share/applications/t44ed.desktop" || fail "desktop entry Exec"
grep -qx 'MimeType=application/x-talvora-44ed;' "$root/usr/share/applications/t44ed.desktop" || fail "desktop MimeType"
grep -q 'glob pattern="\*.qpk"' "$root/usr/share/mime/packages/t44ed.xml" || fail "MIME glob"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/t44ed.desktop" || fail "desktop entry does not validate"
fi

# The installed command line.
echo '{"blocks": [{"questions": [{"text": "Вопрос"}], "answers": [{"text": "Ответ"}]}]}' >"$work/in.json"
"$t44ed" --import "$work/in.json" "$work/slide" || fail "installed --import"
out=$("$t44ed" --check "$work/slide/Index.qpk") || fail "installed --check: exit $?"
[ "$out" = "$work/slide/Index.qpk: slide file: ok" ] || fail "installed --check: $out"

# As root every folder is writable: the program then runs as nobody, so the read-only folder is real.
as_user=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
user_folders() {
  mkdir -p "$1/home" "$1/config" "$1/data"
  [ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$1/home" "$1/config" "$1/data"
}
chmod 755 "$work"
# Starts the editor offscreen with its own home, config and data folders and waits until the settings
# and the parameter file are both there (start-up writes them before the window shows).
start_editor() {  # program user-root expected-settings-folder
  local program=$1 user=$2 folder=$3
  HOME=$user/home XDG_CONFIG_HOME=$user/config XDG_DATA_HOME=$user/data QT_QPA_PLATFORM=offscreen \
    "${as_user[@]}" "$program" >"$user/out" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 600); do
    [ -f "$folder/T44ED.dat" ] && [ -f "$folder/Default.dat" ] && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || { cat "$user/out"; fail "$program stopped at start-up"; }
    sleep 0.1
  done
  cat "$user/out"
  fail "$program wrote no settings into $folder"
}

chmod -R a-w "$root/usr"
before=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
installed=$work/installed
user_folders "$installed"
settings=$installed/config/t44ed
start_editor "$t44ed" "$installed" "$settings"
sleep 1  # let start-up finish: nothing may follow the settings into the program's folders
after=$(cd "$root" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "written into the installed tree: $(diff <(echo "$before") <(echo "$after"))"
[ -e "$installed/data/applications" ] && fail "desktop entry written for the user: $(ls "$installed/data/applications")"
[ -e "$installed/config/mimeapps.list" ] && fail "mimeapps.list written for the user"
[ "$(ls "$settings" | tr '\n' ' ')" = "Default.dat T44ED.dat " ] || fail "settings folder holds: $(ls "$settings")"
# Factory folders: home three times for slides and pictures, the settings folder for the parameter file.
home="$installed/home/"
expected=$((16 + 68 + (2 + ${#home}) * 3 + (2 + ${#settings} + 1) + (2 + 11) + 2 + 2))
[ "$(stat -c %s "$settings/T44ED.dat")" -eq $expected ] || fail "T44ED.dat is $(stat -c %s "$settings/T44ED.dat") bytes, not $expected"
out=$("$t44ed" --check "$settings/T44ED.dat" "$settings/Default.dat") || fail "written files do not check: $out"

# The same program copied into a folder of its own: everything beside it, and it registers itself.
chmod -R u+w "$root/usr"
own=$work/own
mkdir -p "$own/program"
cp "$t44ed" "$own/program/t44ed"
user_folders "$own"
[ ${#as_user[@]} -gt 0 ] && chown -R 65534:65534 "$own/program"
start_editor "$own/program/t44ed" "$own" "$own/program"
[ -e "$own/config/t44ed" ] && fail "a copy in its own folder used the user's settings folder"
cmp -s "$own/program/Default.dat" "$settings/Default.dat" || fail "factory parameter files differ"
for _ in $(seq 1 100); do
  [ -f "$own/data/applications/talvora-44ed.desktop" ] && break
  sleep 0.1
done
[ -f "$own/data/applications/talvora-44ed.desktop" ] || fail "a copy in its own folder did not register itself"
exit 0

#!/usr/bin/env bash
# --render: the canvas of an imported slide as PNG, with the layout of every canvas child.
set -u
t44ed=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/in.json" <<'JSON'
{
  "CProp": {"Algorithm": 1},
  "blocks": [
    {"questions": [{"text": "Франция", "rect": [40, 60, 60, 27]}, {"text": "Италия", "rect": [140, 60, 60, 27]}],
     "answers": [{"text": "Париж", "rect": [100, 200, 80, 30]}]},
    {"questions": [{"text": "Германия", "rect": [300, 60, 60, 27]}],
     "answers": [{"text": "Берлин", "rect": [300, 200, 80, 30]}]}
  ],
  "title": {"text": "География", "position": [30, 5]},
  "labels": [{"items": [{"text": "Подсказка", "position": [500, 400]}, {"text": "", "position": [600, 420]}]}]
}
JSON
"$t44ed" --import "$work/in.json" "$work/slide" || fail "import"
slide="$work/slide/Index.qpk"

# PNG signature, then the IHDR width and height as big-endian 32-bit numbers.
png_size() { od -An -tx1 -j16 -N8 "$1" | tr -d ' \n'; }

"$t44ed" --render "$slide" "$work/all.png" --layout "$work/all.json" >"$work/out" 2>"$work/err" ||
  fail "render: $(cat "$work/err")"
[ -s "$work/out" ] && fail "render printed output"
[ -s "$work/err" ] && fail "render printed errors: $(cat "$work/err")"
[ "$(head -c 8 "$work/all.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG"
[ "$(png_size "$work/all.png")" = "0000031a000001ea" ] || fail "not 794 x 490: $(png_size "$work/all.png")"

flat() { tr -d '\n' <"$1" | sed 's/  */ /g'; }
has() {
  flat "$1" | grep -qF "$2" || fail "$1 lacks: $2"
}
# Picture questions without files show their 48 x 23 placeholders at the stored places.
has "$work/all.json" '{ "name": "cQuest", "index": 1, "tag": "Q", "left": 40, "top": 60, "width": 48, "height": 23, "visible": true, "text": "", "tooltip": "Блок 1, вопрос 1 из 2" }'
has "$work/all.json" '{ "name": "cQuest", "index": 2, "tag": "Q", "left": 140, "top": 60, "width": 48, "height": 23, "visible": true, "text": "", "tooltip": "Блок 1, вопрос 2 из 2" }'
has "$work/all.json" '{ "name": "cQuest", "index": 3, "tag": "Q", "left": 300, "top": 60, "width": 48, "height": 23, "visible": true, "text": "", "tooltip": "Блок 2, вопрос 1 из 1" }'
has "$work/all.json" '{ "name": "cAnser", "index": 1, "tag": "A", "left": 100, "top": 200, "width": 48, "height": 23, "visible": true, "text": "", "tooltip": "Блок 1, ответ 1 из 1" }'
has "$work/all.json" '{ "name": "cAnser", "index": 2, "tag": "A", "left": 300, "top": 200, "width": 48, "height": 23, "visible": true, "text": "", "tooltip": "Блок 2, ответ 1 из 1" }'
has "$work/all.json" '"name": "cTitle", "index": 0, "tag": "", "left": 30, "top": 5,'
has "$work/all.json" '"visible": true, "text": "География"'
has "$work/all.json" '"name": "cLabel", "index": 1, "tag": "L", "left": 500, "top": 400,'
has "$work/all.json" '"visible": true, "text": "XXXXX"'
# Back to front: the title first, the free labels last.
order=$(flat "$work/all.json" | grep -oE '"name": "c(Title|Quest|Anser|Label)", "index": [1-9]?[0-9]*, "tag": "[^"]*", "left": [0-9-]+, "top": [0-9-]+, "width": [0-9]+, "height": [0-9]+, "visible": true' |
  sed -E 's/"name": "([a-zA-Z]+)", "index": ([0-9]+).*/\1\2/' | tr '\n' ' ')
[ "$order" = "cTitle0 cQuest1 cQuest2 cAnser1 cQuest3 cAnser2 cLabel1 cLabel2 " ] || fail "stacking order: $order"

# The window's own controls follow the canvas, in window pixels, with their state.
has "$work/all.json" '{ "control": "cmdBlockAdd", "caption": "Блок +",'
has "$work/all.json" '"enabled": true, "visible": true, "tooltip": "Добавить блок" }'
has "$work/all.json" '"control": "nBlock", "caption": "0",'
add=$(flat "$work/all.json" | grep -oE '"control": "cmdBlockAdd", "caption": "[^"]*", "left": [0-9]+, "top": [0-9]+' | grep -oE '"top": [0-9]+' | grep -oE '[0-9]+')
[ -n "$add" ] && [ "$add" -gt 490 ] || fail "cmdBlockAdd is not below the canvas: $add"

# One block: its questions and answer only.
"$t44ed" --render "$slide" "$work/two.png" --block 2 --layout "$work/two.json" || fail "render block 2"
visible=$(flat "$work/two.json" | grep -oE '"name": "c[A-Za-z]+", "index": [0-9]+[^}]*"visible": true' | grep -oE '"name": "c[A-Za-z]+", "index": [0-9]+' | tr '\n' ' ')
[ "$visible" = '"name": "cQuest", "index": 3 "name": "cAnser", "index": 2 ' ] || fail "block 2 shows: $visible"
cmp -s "$work/all.png" "$work/two.png" && fail "block view looks like the overview"

# Errors: one line on stderr, no picture.
"$t44ed" --render "$work/none/Index.qpk" "$work/bad.png" >"$work/out" 2>"$work/err"; status=$?
[ $status -eq 1 ] || fail "missing slide: exit $status"
[ -e "$work/bad.png" ] && fail "missing slide: picture written"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "missing slide: $(cat "$work/err")"
"$t44ed" --render "$slide" "$work/bad.png" --block 3 >/dev/null 2>"$work/err"; status=$?
[ $status -eq 1 ] || fail "block beyond the slide: exit $status"
[ -e "$work/bad.png" ] && fail "block beyond the slide: picture written"
"$t44ed" --render "$slide" "$work/nofolder/x.png" >/dev/null 2>&1 && fail "unwritable picture reported as written"
for args in "$slide" "$slide $work/a.png --block" "$slide $work/a.png --block x" "$slide $work/a.png extra"; do
  # shellcheck disable=SC2086
  "$t44ed" --render $args >/dev/null 2>&1; status=$?
  [ $status -eq 2 ] || fail "usage ($args): exit $status"
done
exit 0

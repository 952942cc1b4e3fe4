#!/usr/bin/env bash
# --render of DEFIS and INFIS slides made with --import: the layout numbers and --game-view.
set -u
t44ed=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
flat() { tr -d '\n' <"$1" | sed 's/  */ /g'; }
has() { flat "$1" | grep -qF "$2" || fail "$1 lacks: $2"; }
entry() { flat "$1" | grep -oE "\{ \"name\": \"$2\", \"index\": $3,[^}]*\}"; }

# Seven text answers of a fixed 100 x 27 in block 1, one in block 2.
answers='{"text": "a"}, {"text": "b"}, {"text": "c"}, {"text": "d"}, {"text": "e"}, {"text": "f"}, {"text": "g"}'
cat >"$work/defis.json" <<JSON
{
  "CProp": {"Algorithm": 2, "AnserType": 1, "AnserAutoW": 0, "AnserAutoH": 0, "AnserWidth": 100, "AnserHeight": 27,
            "RunDefis": 1, "UseRunH": 1},
  "TProp": {"RunHint": "Сюда"},
  "blocks": [
    {"questions": [{"text": "q", "rect": [60, 120, 48, 23]}], "answers": [$answers]},
    {"questions": [{"text": "q", "rect": [200, 250, 48, 23]}], "answers": [{"text": "z"}]}
  ]
}
JSON
"$t44ed" --import "$work/defis.json" "$work/defis" || fail "import DEFIS"
"$t44ed" --render "$work/defis/Index.qpk" "$work/d1.png" --block 1 --layout "$work/d1.json" || fail "render block 1"

# Six answers per row at 60, 161, ... 565; the seventh starts the next row.
x=60
for i in 1 2 3 4 5 6; do
  entry "$work/d1.json" cAnser $i | grep -qF "\"left\": $x, \"top\": 180, \"width\": 100, \"height\": 27, \"visible\": true" ||
    fail "answer $i: $(entry "$work/d1.json" cAnser $i)"
  x=$((x + 101))
done
entry "$work/d1.json" cAnser 7 | grep -qF '"left": 60, "top": 208,' || fail "answer 7: $(entry "$work/d1.json" cAnser 7)"
# Slots: step 112, growing upward from the line 340 with gap 4, the label below the line.
x=60
for i in 1 2 3 4 5 6; do
  entry "$work/d1.json" cAnser2 $i | grep -qF "\"left\": $x, \"top\": 309, \"width\": 100, \"height\": 27, \"visible\": true" ||
    fail "slot $i: $(entry "$work/d1.json" cAnser2 $i)"
  x=$((x + 112))
done
entry "$work/d1.json" cAnser2 7 | grep -qF '"left": 60, "top": 278,' || fail "slot 7: $(entry "$work/d1.json" cAnser2 7)"
entry "$work/d1.json" sHintD 0 | grep -qF '"left": 60, "top": 344,' || fail "slot label: $(entry "$work/d1.json" sHintD 0)"
has "$work/d1.json" '"text": " Сюда "'

# The overview: block 2's answer flows from its own question's top, 250 + (180 - 120).
"$t44ed" --render "$work/defis/Index.qpk" "$work/d0.png" --layout "$work/d0.json" || fail "render overview"
entry "$work/d0.json" cAnser 8 | grep -qF '"left": 60, "top": 310,' || fail "block 2 answer: $(entry "$work/d0.json" cAnser 8)"
entry "$work/d0.json" cAnser2 1 | grep -qF '"visible": false' || fail "slots shown in the overview"

# INFIS: the game view shows "Не знаю" and the input hint and hides the two icons.
cat >"$work/infis.json" <<'JSON'
{
  "CProp": {"Algorithm": 3, "NextLeft": 300, "NextTop": 400},
  "blocks": [{"questions": [{"text": "q", "rect": [10, 10, 48, 23]}], "answers": [{"text": "ответ", "rect": [50, 60, 200, 1]}]}],
  "labels": [{"items": [{"text": "ждём", "position": [500, 400]}]}, {"items": [{"text": "играем", "position": [500, 420]}]}]
}
JSON
"$t44ed" --import "$work/infis.json" "$work/infis" || fail "import INFIS"
"$t44ed" --render "$work/infis/Index.qpk" "$work/i0.png" --layout "$work/i0.json" || fail "render idle"
"$t44ed" --render "$work/infis/Index.qpk" "$work/i1.png" --layout "$work/i1.json" --game-view || fail "render game view"
entry "$work/i0.json" imgNext 0 | grep -qF '"visible": false' || fail "imgNext in the idle view"
entry "$work/i0.json" imgHide 0 | grep -qF '"left": 52, "top": 459, "width": 25, "height": 25, "visible": true' ||
  fail "imgHide: $(entry "$work/i0.json" imgHide 0)"
entry "$work/i1.json" imgNext 0 | grep -qF '"left": 300, "top": 400, "width": 63, "height": 24, "visible": true' ||
  fail "imgNext: $(entry "$work/i1.json" imgNext 0)"
entry "$work/i1.json" sHintI 0 | grep -qF '"visible": true' || fail "sHintI hidden in the game view"
entry "$work/i1.json" imgEpisode 0 | grep -qF '"visible": false' || fail "imgEpisode in the game view"
entry "$work/i1.json" cLabel 1 | grep -qF '"text": "играем"' || fail "game labels: $(entry "$work/i1.json" cLabel 1)"
entry "$work/i0.json" cLabel 1 | grep -qF '"text": "ждём"' || fail "idle labels: $(entry "$work/i0.json" cLabel 1)"
entry "$work/i0.json" cINFIS 1 | grep -qF '"left": 50, "top": 60, "width": 200,' || fail "field: $(entry "$work/i0.json" cINFIS 1)"
has "$work/i0.json" '"text": "ответ"'
echo ok

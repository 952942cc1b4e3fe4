#!/usr/bin/env bash
# --lint: the checklist of slides, as lines or JSON, exit 0 / 1 / 2; --import warns about characters
# that Windows-1251 cannot store.
set -u
t44ed=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

le() { # value, bytes: little-endian
  local v=$1 n=$2 out=''
  for ((i = 0; i < n; i++)); do out+=$(printf '\\x%02x' $(((v >> (8 * i)) & 255))); done
  printf "$out"
}
bmp() { # width height file: a black 24-bit bitmap
  local row=$((($1 * 3 + 3) / 4 * 4))
  { printf 'BM'; le $((54 + row * $2)) 4; le 0 4; le 54 4; le 40 4; le "$1" 4; le "$2" 4; le 1 2; le 24 2
    le 0 4; le $((row * $2)) 4; le 2835 4; le 2835 4; le 0 4; le 0 4; head -c $((row * $2)) /dev/zero; } >"$3"
}
slide() { # folder title: game A, two blocks of one question and one answer apart from each other
  cat >"$work/in.json" <<JSON
{"CProp": {"Algorithm": 1}, "title": {"text": "$2"},
 "blocks": [{"questions": [{"rect": [100, 100, 40, 40]}], "answers": [{"rect": [100, 300, 40, 40]}]},
            {"questions": [{"rect": [400, 100, 40, 40]}], "answers": [{"rect": [400, 300, 40, 40]}]}]}
JSON
  "$t44ed" --import "$work/in.json" "$1" || fail "import $1"
  for p in Q0101 A0101 Q0201 A0201; do bmp 30 20 "$1/$p"; done
  bmp 794 490 "$1/S0000"
}

slide "$work/clean" "Урок"
out=$("$t44ed" --lint "$work/clean") || fail "clean slide: exit $?"
[ -z "$out" ] || fail "clean slide: $out"
out=$("$t44ed" --lint --json "$work/clean/Index.qpk") || fail "clean slide, json: exit $?"
[ "$out" = "[]" ] || fail "clean slide, json: $out"

# Warnings are printed but do not fail.
slide "$work/untitled" ""
out=$("$t44ed" --lint "$work/untitled") || fail "warning only: exit $?"
[ "$out" = "$work/untitled/Index.qpk: warning: Заголовок: пустой текст [empty-title]" ] || fail "warning only: $out"

slide "$work/broken" "Урок"
rm "$work/broken/Q0201"
echo "not a picture" >"$work/broken/A0101"
bmp 800 600 "$work/broken/S0000"
"$t44ed" --lint "$work/broken" --json >"$work/out.json"
status=$?
[ $status -eq 1 ] || fail "errors: exit $status"
file="$work/broken/Index.qpk"
cat >"$work/expected.json" <<JSON
[
  {"file": "$file", "code": "background-size", "severity": "error", "block": 0, "kind": "S", "index": 0, "message": "Подложка: размер 800x600 пикселей, а должен быть 794x490"},
  {"file": "$file", "code": "unreadable-picture", "severity": "error", "block": 1, "kind": "A", "index": 1, "message": "Блок 1, ответ 1: файл A0101 не читается как картинка"},
  {"file": "$file", "code": "missing-picture", "severity": "error", "block": 2, "kind": "Q", "index": 1, "message": "Блок 2, вопрос 1: нет картинки Q0201"}
]
JSON
diff "$work/expected.json" "$work/out.json" || fail "errors, json"

# One slide per problem, made from JSON: the code, severity, block, kind and index of each problem and the
# exit status. Every picture the slide could need is in its folder.
q() { echo "{\"text\": \"$1\", \"rect\": [$2, $3, 40, 40]}"; }
two="[{\"questions\": [$(q '' 100 100)], \"answers\": [$(q 'a' 100 300)]}, {\"questions\": [$(q '' 400 100)], \"answers\": [$(q 'b' 400 300)]}"
check_case() { # name, json, expected problems (one "code severity block kind index" per line), exit status
  rm -rf "$work/case"
  echo "$2" >"$work/case.json"
  "$t44ed" --import "$work/case.json" "$work/case" 2>/dev/null || fail "$1: import"
  for b in 01 02 03; do for e in 01 02 03; do bmp 30 20 "$work/case/Q$b$e"; bmp 30 20 "$work/case/A$b$e"; done; done
  "$t44ed" --lint --json "$work/case" >"$work/case.out"
  local status=$?
  local got
  got=$(sed -n 's/.*"code": "\([^"]*\)", "severity": "\([^"]*\)", "block": \([0-9]*\), "kind": "\(.\)", "index": \([0-9]*\).*/\1 \2 \3 \4 \5/p' "$work/case.out")
  [ "$got" = "$3" ] || fail "$1: got '$got', expected '$3'"
  [ $status -eq "$4" ] || fail "$1: exit $status"
}
title='"title": {"text": "Урок"}'
check_case "no game type" "{$title, \"blocks\": $two]}" "no-game-type error 0 S 0" 1
check_case "empty text question" "{$title, \"CProp\": {\"Algorithm\": 1, \"QuestType\": 1}, \"blocks\": [{\"questions\": [$(q 'Сколько?' 100 100)], \"answers\": [$(q '' 100 300)]}, {\"questions\": [$(q ' ' 400 100)], \"answers\": [$(q '' 400 300)]}]}" \
  "empty-text error 2 Q 1" 1
check_case "empty INFIS answer" "{$title, \"CProp\": {\"Algorithm\": 3}, \"blocks\": [{\"questions\": [$(q '' 100 100)], \"answers\": [$(q '7' 100 300)]}, {\"questions\": [$(q '' 400 100)], \"answers\": [$(q '' 400 300)]}]}" \
  "empty-text error 2 I 1" 1
check_case "block without questions" "{$title, \"CProp\": {\"Algorithm\": 1}, \"blocks\": $two, {\"answers\": [$(q '' 600 300)]}]}" \
  "no-questions error 3 Q 0" 1
check_case "block without answers" "{$title, \"CProp\": {\"Algorithm\": 1}, \"blocks\": $two, {\"questions\": [$(q '' 600 100)]}]}" \
  "no-answers error 3 A 0" 1
check_case "DEFIS block with one answer" "{$title, \"CProp\": {\"Algorithm\": 2}, \"blocks\": [{\"questions\": [$(q '' 100 100)], \"answers\": [$(q 'a' 0 0), $(q 'b' 0 0)]}, {\"questions\": [$(q '' 400 100)], \"answers\": [$(q 'c' 0 0)]}]}" \
  "defis-order error 2 A 0" 1
check_case "question off the slide" "{$title, \"CProp\": {\"Algorithm\": 1}, \"blocks\": [{\"questions\": [$(q '' 780 100)], \"answers\": [$(q '' 100 300)]}]}" \
  "off-canvas error 1 Q 1" 1
check_case "label off the slide" "{$title, \"CProp\": {\"Algorithm\": 1}, \"blocks\": $two], \"labels\": [{\"items\": [{\"text\": \"x\", \"position\": [10, 600]}]}]}" \
  "off-canvas error 0 L 1" 1
check_case "answer over its question" "{$title, \"CProp\": {\"Algorithm\": 1}, \"blocks\": [{\"questions\": [$(q '' 100 100)], \"answers\": [$(q '' 120 120)]}]}" \
  "overlap warning 1 A 1" 0

# A slide that cannot be read: 2, and the other slides are still checked.
"$t44ed" --lint "$work/none/Index.qpk" "$work/broken" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || fail "unreadable: exit $status"
[ "$(cat "$work/err")" = "t44ed: cannot read the slide $work/none/Index.qpk" ] || fail "unreadable: $(cat "$work/err")"
[ "$(wc -l <"$work/out")" -eq 3 ] || fail "unreadable: the other slide: $(cat "$work/out")"
"$t44ed" --lint --json >/dev/null 2>&1
[ $? -eq 2 ] || fail "no slides"

# Import: characters Windows-1251 lacks are named with the JSON path of their text.
echo '{"title": {"text": "Ёлка"}, "blocks": [{"questions": [{"text": "3 × 4 − 1"}], "answers": [{"text": "“11”"}]}]}' \
  >"$work/signs.json"
"$t44ed" --import "$work/signs.json" "$work/signs" 2>"$work/err" || fail "import with signs: exit $?"
expected="t44ed: $work/signs.json: warning: blocks[0].questions[0].text: Windows-1251 has no ×−; stored as \"?\""
[ "$(cat "$work/err")" = "$expected" ] || fail "import warning: $(cat "$work/err")"
echo "ok"

#!/usr/bin/env bash
# --export / --import round trip, and import errors that must leave nothing behind.
set -u
t44ed=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/in.json" <<'JSON'
{
  "TProp": {"Subtitle": "Столицы Европы", "RightText": "Точно!", "TProp3": "для плеера"},
  "CProp": {"Algorithm": 2, "Shuffle": 1, "Border1": 5, "CProp90": 7},
  "blocks": [
    {"questions": [{"text": "Франция", "rect": [10, 20, 60, 27]}],
     "answers": [{"text": "Париж", "rect": [100, 200, 80, 30]}, {"text": "Лион \"2\"\n", "rect": [1, 2, 3, 4]}]},
    {"questions": [], "answers": [{"text": "Берлин"}]}
  ],
  "title": {"text": "География", "position": [30, 5], "format": {"FS": 18.25, "FC": 255}},
  "labels": [
    {"items": [{"text": "Подсказка", "position": [7, 8]}]},
    {"template": {"FN": "Tahoma", "BC": -1}, "items": [{"text": "Вторая", "position": [9, 10], "format": {"FI": 1}}]}
  ],
  "questionFormat": {"FN": "Courier New", "FS": 12},
  "input": {"FieldWidth": 250, "InputLang": 1033, "INFIS13": 5}
}
JSON

"$t44ed" --import "$work/in.json" "$work/one" || fail "import"
[ -f "$work/one/Index.qpk" ] || fail "no Index.qpk"
"$t44ed" --export "$work/one/Index.qpk" >"$work/one.json" || fail "export"
grep -q '"Subtitle": "Столицы Европы"' "$work/one.json" || fail "subtitle not exported"
grep -q '"text": "Лион \\"2\\"\\n"' "$work/one.json" || fail "escaped text not exported"
grep -q '"rect": \[100, 200, 80, 30\]' "$work/one.json" || fail "answer rectangle of a DEFIS slide not kept"
grep -q '"FS": 18.25' "$work/one.json" || fail "fractional font size"
grep -q '"CProp90": 7' "$work/one.json" || fail "unnamed property"
grep -q '"INFIS13": 5' "$work/one.json" || fail "input record"

"$t44ed" --import "$work/one.json" "$work/two/deeper" || fail "second import"
"$t44ed" --export "$work/two/deeper/Index.qpk" >"$work/two.json" || fail "second export"
diff -u "$work/one.json" "$work/two.json" || fail "round trip changed the JSON"
"$t44ed" --export "$work/two/deeper" | diff -u "$work/two.json" - || fail "export of the slide folder"

# Errors: one line on stderr, nothing on stdout, no folder.
check_error() {
  local name=$1 json=$2
  printf '%s' "$json" >"$work/bad.json"
  "$t44ed" --import "$work/bad.json" "$work/bad-$name" >"$work/out" 2>"$work/err" && fail "$name: import succeeded"
  [ -e "$work/bad-$name" ] && fail "$name: folder created"
  [ -s "$work/out" ] && fail "$name: output on stdout"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name: expected one error line, got: $(cat "$work/err")"
}
check_error syntax '{"blocks": [}'
check_error type '{"CProp": {"Algorithm": "two"}}'
check_error unknown '{"CProp": {"Algoritm": 2}}'
check_error rect '{"blocks": [{"questions": [{"rect": [1, 2, 3]}]}]}'
check_error notobject '[1, 2]'

"$t44ed" --export "$work/missing/Index.qpk" >"$work/out" 2>"$work/err" && fail "export of a missing file succeeded"
[ -s "$work/out" ] && fail "export of a missing file printed output"
"$t44ed" --import "$work/in.json" >/dev/null 2>&1; [ $? -eq 2 ] || fail "import usage"
"$t44ed" --export >/dev/null 2>&1; [ $? -eq 2 ] || fail "export usage"
"$t44ed" --frobnicate >/dev/null 2>&1; [ $? -eq 2 ] || fail "unknown option"
echo ok

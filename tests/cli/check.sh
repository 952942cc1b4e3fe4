#!/usr/bin/env bash
# --check: one line per file with "ok" or the reason, exit 0 / 1 / 2.
set -u
t44ed=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
magic='2010 Pelno QPK\r\n'

echo '{"blocks": [{"questions": [{"text": "Вопрос"}], "answers": [{"text": "Ответ"}]}]}' >"$work/in.json"
"$t44ed" --import "$work/in.json" "$work/slide" || fail "import"
good="$work/slide/Index.qpk"
size=$(stat -c %s "$good")

out=$("$t44ed" --check "$good") || fail "good slide: exit $?"
[ "$out" = "$good: slide file: ok" ] || fail "good slide: $out"

# A settings file: magic, 14 Longs, seven empty folders. A parameter file: magic, nine empty arrays.
{ printf "$magic"; printf '\x03\x20\x01\x00\x0e\x00\x00\x00\x00\x00\x00\x00'; head -c 56 /dev/zero; head -c 14 /dev/zero; } >"$work/T44ED.dat"
{ printf "$magic"; for i in 1 2 3 4 5 6 7 8 9; do printf '\x0c\x20\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'; done; } >"$work/Default.dat"
cp "$work/T44ED.dat" "$work/settings.bin"
cp "$work/Default.dat" "$work/params.bin"
head -c 40 "$work/Default.dat" >"$work/Short.dat"

head -c 100 "$good" >"$work/cut.qpk"
{ printf 'XXXX'; tail -c +5 "$good"; } >"$work/magic.qpk"
# C1 sits at byte 52: change its low byte.
{ head -c 52 "$good"; printf '\x01'; tail -c +54 "$good"; } >"$work/c1.qpk"
# The last byte belongs to the HintExt record: change it.
{ head -c $((size - 1)) "$good"; printf '\x7f'; } >"$work/hint.qpk"

"$t44ed" --check "$good" "$work/T44ED.dat" "$work/Default.dat" "$work/settings.bin" "$work/params.bin" \
  "$work/Short.dat" "$work/cut.qpk" "$work/magic.qpk" "$work/c1.qpk" "$work/hint.qpk" "$work/none.qpk" >"$work/out"
status=$?
[ $status -eq 1 ] || fail "mixed files: exit $status"
expect() {
  grep -qxF "$1" "$work/out" || { cat "$work/out"; fail "missing line: $1"; }
}
expect "$good: slide file: ok"
expect "$work/T44ED.dat: settings file: ok"
expect "$work/Default.dat: parameter file: ok"
expect "$work/settings.bin: settings file: ok"
expect "$work/params.bin: parameter file: ok"
expect "$work/Short.dat: parameter file: truncated at byte 40"
expect "$work/cut.qpk: slide file: truncated at byte 100 (the array at byte 56 declares 96 elements)"
expect "$work/magic.qpk: slide file: wrong magic"
expect "$work/c1.qpk: slide file: checksum of CProp failed at byte 52"
grep -q "^$work/hint.qpk: slide file: checksum of HintExt failed at byte " "$work/out" || fail "HintExt: $(cat "$work/out")"
expect "$work/none.qpk: cannot read the file"
[ "$(wc -l <"$work/out")" -eq 11 ] || fail "one line per file"

# Hostile files from the fuzz corpus: every section a list of data-less elements is refused by the file's
# element budget; the same within the budget reads. A FIFO is refused at once instead of blocking the read.
corpus=$(cd "$(dirname "$0")/../../fuzz/corpus/slide_reader" && pwd)
mkfifo "$work/fifo.qpk"
out=$(timeout 20 "$t44ed" --check "$corpus/empty_element_sections.qpk" "$corpus/empty_elements_within_budget.qpk" \
  "$work/fifo.qpk")
[ $? -eq 1 ] || fail "hostile files: exit status"
echo "$out" | grep -q "^$corpus/empty_element_sections.qpk: slide file: bad value at byte [0-9]* (more array elements than a file of [0-9]* bytes may hold)$" ||
  fail "budget: $out"
echo "$out" | grep -qxF "$corpus/empty_elements_within_budget.qpk: slide file: ok" || fail "within budget: $out"
echo "$out" | grep -qxF "$work/fifo.qpk: cannot read the file" || fail "fifo: $out"

"$t44ed" --check >/dev/null 2>&1; [ $? -eq 2 ] || fail "usage"
echo ok

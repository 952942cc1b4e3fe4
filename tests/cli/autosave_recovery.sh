#!/usr/bin/env bash
# Autosave and recovery through the real editor, offscreen: a change is autosaved, the editor is
# killed with SIGKILL, and the next start offers the copy (answered through the test-only
# environment switches of shell/test_hooks.h).
set -u
t44ed=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/run*.err; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done; exit 1; }

export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_STATE_HOME=$work/state
export QT_QPA_PLATFORM=offscreen T44ED_TEST_HOOKS=1
mkdir -p "$HOME"
recovery=$XDG_STATE_HOME/t44ed/recovery

echo '{"blocks": [{"questions": [{"text": "Вопрос"}], "answers": [{"text": "Ответ"}]}]}' >"$work/in.json"
"$t44ed" --import "$work/in.json" "$work/slide" || fail "import"
slide=$work/slide/Index.qpk
cp "$slide" "$work/original.qpk"
echo '{"TProp": {"Subtitle": "Изменено до сбоя"}}' >"$work/edit.json"

# Starts the editor on the slide in the background with extra environment; its stderr in run$1.err.
start() {
  local name=$1; shift
  env "$@" "$t44ed" "$slide" >"$work/$name.out" 2>"$work/$name.err" &
  pids+=($!)
}
# Waits up to 90 s (a sanitizer build starts slowly) for a condition.
wait_for() {
  local what=$1; shift
  for _ in $(seq 900); do
    "$@" && return 0
    kill -0 "${pids[-1]}" 2>/dev/null || fail "the editor stopped while waiting for: $what"
    sleep 0.1
  done
  fail "timed out waiting for: $what"
}
records() { ls "$recovery"/*.rec 2>/dev/null; }
copies_left() { ls "$recovery"/*.qpk "$recovery"/*.rec 2>/dev/null; }
has_record() { [ -n "$(records)" ]; }
kill_last() { kill -9 "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null; }

# 1. A change through the editing core, autosaved, then the process dies.
start run1 T44ED_TEST_AUTOSAVE_MS=200 T44ED_TEST_EDIT_JSON="$work/edit.json"
wait_for "the first recovery copy" has_record
sleep 0.3  # the record is renamed into place last; let nothing be half-done on purpose
kill_last
grep -q "test edit: applied" "$work/run1.err" || fail "the test edit was not applied"
first=$(records)
[ "$(echo "$first" | wc -l)" -eq 1 ] || fail "one copy expected: $first"
grep -qxF "slide=$slide" "$first" || fail "the record does not name the slide: $(cat "$first")"
cmp -s "$slide" "$work/original.qpk" || fail "autosave wrote over the slide file"
[ "$(ls "$work/slide")" = "Index.qpk" ] || fail "autosave wrote into the slide folder: $(ls "$work/slide")"
"$t44ed" --export "${first%.rec}.qpk" | grep -q "Изменено до сбоя" || fail "the copy lacks the change"

# 2. Started again: the copy is offered; Yes opens it modified with the original path. The run's
# own copy of that document (written since it is modified) shows what the document holds.
start run2 T44ED_TEST_RECOVERY=yes T44ED_TEST_AUTOSAVE_MS=200
taken() { [ ! -e "$first" ] && has_record; }
wait_for "the copy taken over" taken
kill_last
grep -q "recovery message: Найдена несохранённая версия слайда: $slide, .*\. Восстановить её?" "$work/run2.err" ||
  fail "no recovery question"
second=$(records)
[ "$(echo "$second" | wc -l)" -eq 1 ] || fail "one copy expected after Yes: $second"
grep -qxF "slide=$slide" "$second" || fail "the recovered document lost its path: $(cat "$second")"
"$t44ed" --export "${second%.rec}.qpk" | grep -q "Изменено до сбоя" || fail "the recovered document lacks the change"
cmp -s "$slide" "$work/original.qpk" || fail "recovery wrote the slide file before a save"

# 3. Started again: No deletes the copy and leaves the slide file as it was.
start run3 T44ED_TEST_RECOVERY=no T44ED_TEST_AUTOSAVE_MS=200
answered() { grep -q "recovery message: Найдена" "$work/run3.err"; }
wait_for "the question" answered
gone() { [ -z "$(copies_left)" ]; }
wait_for "the copy deleted" gone
sleep 1  # an unmodified slide gets no new copy
kill_last
[ -z "$(copies_left)" ] || fail "copies left after No: $(copies_left)"
cmp -s "$slide" "$work/original.qpk" || fail "the slide file changed after No"

# 4. A copy that does not read: a message, the copy dropped, and a normal start (the editor goes on
# and autosaves a change).
printf 'not a slide' >"$recovery/broken.qpk"
printf 'T44ED recovery 1\nslide=%s\ntime=2026-01-02T03:04:05Z\nprocess=1\nhost=x\n' "$slide" >"$recovery/broken.rec"
start run4 T44ED_TEST_RECOVERY=yes T44ED_TEST_AUTOSAVE_MS=200 T44ED_TEST_EDIT_JSON="$work/edit.json"
fresh() { [ ! -e "$recovery/broken.rec" ] && has_record; }
wait_for "a normal start after the broken copy" fresh
kill_last
grep -q "recovery message: Несохранённая версия слайда $slide повреждена" "$work/run4.err" ||
  fail "no message about the broken copy"
grep -q "Найдена" "$work/run4.err" && fail "the broken copy was offered"
[ ! -e "$recovery/broken.qpk" ] || fail "the broken copy stayed"
rm -f "$recovery"/*

# 5. Two editors at once: the second never offers (or takes) the copy of the first, which is running.
start run5 T44ED_TEST_AUTOSAVE_MS=200 T44ED_TEST_EDIT_JSON="$work/edit.json"
wait_for "the running editor's copy" has_record
running=$(records)
"$t44ed" --import "$work/in.json" "$work/other" || fail "import of the second slide"
slide=$work/other/Index.qpk
start run6 T44ED_TEST_RECOVERY=yes
# Every editor holds a lock file of its own from its start.
started() { [ "$(ls "$recovery"/*.lock 2>/dev/null | wc -l)" -ge 2 ]; }
wait_for "the second editor" started
sleep 2
grep -q "recovery message" "$work/run6.err" && fail "the second editor offered the first one's copy"
[ -e "$running" ] || fail "the running editor's copy was taken"
echo ok

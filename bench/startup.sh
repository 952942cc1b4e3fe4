#!/bin/bash
# Start-up and idle memory of the editor against an empty Qt Widgets window (bench_empty_window), all
# under one Xvfb server in one run, alternating, ROUNDS times each; the start is also compared with the
# same window showing one line of text ("label": the floor with fonts set up):
#   start  - from launch until the program's window is mapped and its pixels first drawn (bench/first_paint
#            watches the window through the X Damage extension: the moment the painted window is there)
#   map    - from launch until the window was mapped (the editor maps its window before it reads the slide)
#   cpu    - the processor time its threads had used by the drawing (less disturbed by other load than start)
#   idle   - resident memory (VmRSS) one second later; the editor has a 100-block slide open
# A start that fails (the program exits early or draws no window within START_TIMEOUT seconds, default 30)
# is reported and left out of the medians.
# With OTHER_T44ED, another build of the editor (an earlier commit, say) starts in every round too, right
# after this one, and the last line gives the start of both and the median of their difference round by
# round: on a machine whose speed drifts, the fair way to tell whether a change made the start faster.
# Usage: bench/startup.sh BUILD_DIR [DISPLAY] [ROUNDS] [OTHER_T44ED]     (BUILD_DIR with -DT44ED_BENCH=ON)
set -eu
build=$(cd "$1" && pwd)
display=${2:-:99}
rounds=${3:-5}
other=${4:-}
timeout_s=${START_TIMEOUT:-30}
work=$(mktemp -d)
# -noreset: by default the server resets whenever its last client leaves (between two starts here), and a
# program that connects during the reset fails to start.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
sleep 1
if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start on $display (is the display taken?)" >&2
    exit 1
fi

# A copy of the program in its own folder, so its settings files go there.
mkdir -p "$work/program"
cp "$build/t44ed" "$work/program/"
if [ -n "$other" ]; then
    mkdir -p "$work/other"
    cp "$other" "$work/other/t44ed"
fi
python3 - "$work/slide.json" <<'PY'
import json, sys
blocks = [{"questions": [{"text": "Блок %d: вопрос %d" % (b, q), "rect": [(b * 37 + q * 11) % 700, (b * 23) % 420, 150, 27]}
                         for q in (1, 2)],
           "answers": [{"text": "Ответ %d" % b, "rect": [(b * 53) % 740, 440 - (b * 7) % 400, 80, 27]}]}
          for b in range(1, 101)]
json.dump({"CProp": {"Algorithm": 1}, "blocks": blocks}, open(sys.argv[1], "w"), ensure_ascii=False)
PY
"$work/program/t44ed" --import "$work/slide.json" "$work/slide" >/dev/null

# A started program that has exited is a zombie until it is waited for, and kill -0 still succeeds on a
# zombie, so its state is read as well.
alive() {
    kill -0 "$1" 2>/dev/null || return 1
    local state
    state=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# The probe has left the program running; it is not this shell's child, so its end is waited for by polling
# (the next start must not share the machine with its shutdown).
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 300); do
        alive "$1" || return 0
        sleep 0.01
    done
}

# Prints "<ms to the drawn window> <ms to the mapped window> <cpu ms by the drawing> <idle RSS in KB>" for one
# start of the command, or "failed <reason>" when the program exits or draws no window in time, or exits
# before its memory is read.
measure() {
    local probe pid map paint cpu rss
    probe=$(OUTPUT_FILE="$work/output" "$build/bench/first_paint" "$timeout_s" "$@")
    if [[ $probe == failed* ]]; then
        echo "$probe ($(tail -c 200 "$work/output" | tr '\n' ' '))"
        return
    fi
    read -r pid map paint cpu <<<"$probe"
    sleep 1
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    if [ -z "$rss" ] || ! alive "$pid"; then
        stop "$pid"
        echo "failed: exited before its memory was read"
        return
    fi
    stop "$pid"
    echo "$paint $map $cpu $rss"
}

row='%-6s %10s %10s %10s %10s %10s %10s %10s %10s %10s\n'
printf "$row" round empty_ms label_ms editor_ms empty_map editor_map empty_cpu editor_cpu empty_kb editor_kb
: >"$work/rows"
for round in $(seq "$rounds"); do
    empty=$(measure "$build/bench/bench_empty_window")
    label=$(measure "$build/bench/bench_empty_window" --label)
    editor=$(measure "$work/program/t44ed" "$work/slide/Index.qpk")
    if [ -n "$other" ]; then
        earlier=$(measure "$work/other/t44ed" "$work/slide/Index.qpk")
    else
        earlier="0 0 0 0"
    fi
    if [[ $empty == failed* || $label == failed* || $editor == failed* || $earlier == failed* ]]; then
        [[ $empty == failed* ]] && echo "round $round failed: empty window ${empty#failed: }"
        [[ $label == failed* ]] && echo "round $round failed: window with a label ${label#failed: }"
        [[ $editor == failed* ]] && echo "round $round failed: editor ${editor#failed: }"
        [[ $earlier == failed* ]] && echo "round $round failed: the other editor ${earlier#failed: }"
        continue
    fi
    read -r o_ms _ _ _ <<<"$earlier"
    read -r e_ms e_map e_cpu e_kb <<<"$empty"
    read -r l_ms _ _ _ <<<"$label"
    read -r t_ms t_map t_cpu t_kb <<<"$editor"
    printf "$row" "$round" "$e_ms" "$l_ms" "$t_ms" "$e_map" "$t_map" "$e_cpu" "$t_cpu" "$e_kb" "$t_kb"
    echo "$e_ms $t_ms $e_map $t_map $e_cpu $t_cpu $e_kb $t_kb $l_ms $o_ms $((o_ms - t_ms))" >>"$work/rows"
done
done_rounds=$(wc -l <"$work/rows")
if [ "$done_rounds" -eq 0 ]; then
    echo "no round completed" >&2
    exit 1
fi
median() { cut -d' ' -f"$1" "$work/rows" | sort -g | sed -n "$(( (done_rounds + 1) / 2 ))p"; }
ratio() { echo "scale=2; $1 / $2" | bc; }
e_ms=$(median 1); t_ms=$(median 2); e_map=$(median 3); t_map=$(median 4)
e_cpu=$(median 5); t_cpu=$(median 6); e_kb=$(median 7); t_kb=$(median 8); l_ms=$(median 9)
echo "median of $done_rounds of $rounds rounds: start x$(ratio "$t_ms" "$e_ms") ($t_ms vs $e_ms ms)," \
     "start against the window with a label x$(ratio "$t_ms" "$l_ms") ($t_ms vs $l_ms ms)," \
     "map x$(ratio "$t_map" "$e_map") ($t_map vs $e_map ms)," \
     "cpu x$(ratio "$t_cpu" "$e_cpu") ($t_cpu vs $e_cpu ms)," \
     "idle memory x$(ratio "$t_kb" "$e_kb") ($t_kb vs $e_kb KB)"
if [ -n "$other" ]; then
    echo "against $other: start $(median 10) ms there, $t_ms ms here; the other took $(median 11) ms longer" \
         "(median of the differences in each round)"
fi

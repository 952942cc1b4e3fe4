#!/bin/bash
# Start-up and idle memory of the editor against an empty Qt Widgets window (bench_empty_window), both
# under one Xvfb server in one run, alternating, ROUNDS times each:
#   start  - from launch until the program has a mapped (visible) window (xdotool, polled every 10 ms)
#   cpu    - the processor time its threads had used by then (less disturbed by other load than start)
#   idle   - resident memory (VmRSS) one second later; the editor has a 100-block slide open
# A start that fails (the program exits early or maps no window within START_TIMEOUT seconds, default 30)
# is reported and left out of the medians.
# Usage: bench/startup.sh BUILD_DIR [DISPLAY] [ROUNDS]     (BUILD_DIR with -DT44ED_BENCH=ON)
set -eu
build=$(cd "$1" && pwd)
display=${2:-:99}
rounds=${3:-5}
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

stop() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Processor time in ms used so far by the live threads of a process (the scheduler's nanosecond counts).
cpu_ms() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns / 1000000}'
}

# Prints "<ms to a mapped window> <cpu ms by then> <idle RSS in KB>" for one start of the command, or "failed <reason>" when
# the program exits before its window is mapped or before its memory is read, or takes longer than
# $timeout_s seconds to map its window.
measure() {
    local start end deadline pid rss cpu
    start=$(date +%s%N)
    deadline=$(( start + timeout_s * 1000000000 ))
    "$@" >"$work/output" 2>&1 &
    pid=$!
    # xdotool's own --sync polls only twice a second; this asks every 10 ms.
    until timeout 5 xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
        if ! alive "$pid"; then
            stop "$pid"
            echo "failed: exited before mapping a window ($(tail -c 200 "$work/output" | tr '\n' ' '))"
            return
        fi
        if [ "$(date +%s%N)" -gt "$deadline" ]; then
            stop "$pid"
            echo "failed: no window after ${timeout_s} s"
            return
        fi
        sleep 0.01
    done
    end=$(date +%s%N)
    cpu=$(cpu_ms "$pid")
    sleep 1
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
    if [ -z "$rss" ] || ! alive "$pid"; then
        stop "$pid"
        echo "failed: exited before its memory was read"
        return
    fi
    stop "$pid"
    echo "$(( (end - start) / 1000000 )) $cpu $rss"
}

row='%-6s %10s %10s %10s %10s %10s %10s\n'
printf "$row" round empty_ms editor_ms empty_cpu editor_cpu empty_kb editor_kb
: >"$work/rows"
for round in $(seq "$rounds"); do
    empty=$(measure "$build/bench/bench_empty_window")
    editor=$(measure "$work/program/t44ed" "$work/slide/Index.qpk")
    if [[ $empty == failed* || $editor == failed* ]]; then
        [[ $empty == failed* ]] && echo "round $round failed: empty window ${empty#failed: }"
        [[ $editor == failed* ]] && echo "round $round failed: editor ${editor#failed: }"
        continue
    fi
    read -r e_ms e_cpu e_kb <<<"$empty"
    read -r t_ms t_cpu t_kb <<<"$editor"
    printf "$row" "$round" "$e_ms" "$t_ms" "$e_cpu" "$t_cpu" "$e_kb" "$t_kb"
    echo "$e_ms $t_ms $e_cpu $t_cpu $e_kb $t_kb" >>"$work/rows"
done
done_rounds=$(wc -l <"$work/rows")
if [ "$done_rounds" -eq 0 ]; then
    echo "no round completed" >&2
    exit 1
fi
median() { cut -d' ' -f"$1" "$work/rows" | sort -n | sed -n "$(( (done_rounds + 1) / 2 ))p"; }
e_ms=$(median 1); t_ms=$(median 2); e_cpu=$(median 3); t_cpu=$(median 4); e_kb=$(median 5); t_kb=$(median 6)
ratio() { echo "scale=2; $1 / $2" | bc; }
echo "median of $done_rounds of $rounds rounds: start x$(ratio "$t_ms" "$e_ms") ($t_ms vs $e_ms ms)," \
     "cpu x$(ratio "$t_cpu" "$e_cpu") ($t_cpu vs $e_cpu ms)," \
     "idle memory x$(ratio "$t_kb" "$e_kb") ($t_kb vs $e_kb KB)"

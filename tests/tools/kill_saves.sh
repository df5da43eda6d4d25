#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of runs that save the profile at exit, and of `profile
# reset`, and checks after every kill that settings.data is byte for byte the profile from before or a
# whole profile that loads, and that no temporary file of an interrupted save outlives the next start.
#   kill_saves.sh PROGRAM [KILLS [SEED]]
set -u
program=$1 kills=${2:-30}
RANDOM=${3:-$$}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
file=$data/settings.data
"$program" profile reset --data-dir "$data" >/dev/null || exit 1

micros() { echo $(($(date +%s%N) / 1000)); }
# The typical length of each kind of run; kills fall anywhere in it and a little after.
span() {
    local start
    start=$(micros)
    "$@" >/dev/null 2>&1
    echo $(($(micros) - start))
}
run=(--headless --frames 1 --data-dir "$data")
reset=(profile reset --data-dir "$data")
run_span=$(span "$program" "${run[@]}")
reset_span=$(span "$program" "${reset[@]}")

failures=0 replaced=0 strays=0
for ((i = 1; i <= kills; i++)); do
    cp "$file" "$work/before"
    if ((i % 2)); then args=("${run[@]}") length=$run_span; else args=("${reset[@]}") length=$reset_span; fi
    delay=$((((RANDOM << 15) | RANDOM) % (length * 6 / 5 + 1)))
    "$program" "${args[@]}" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if cmp -s "$file" "$work/before"; then
        :
    elif "$program" profile show --data-dir "$data" >/dev/null 2>&1; then
        replaced=$((replaced + 1))
    else
        echo "kill $i (${args[0]}, after ${delay} us): settings.data is neither the old profile nor a new one"
        failures=$((failures + 1))
        "$program" profile reset --data-dir "$data" >/dev/null
    fi
    if compgen -G "$file.unreadable-*" >/dev/null; then
        echo "kill $i: a run found the profile unreadable"
        failures=$((failures + 1))
        rm -f "$file".unreadable-*
    fi
    if compgen -G "$file.tmp-*" >/dev/null; then
        strays=$((strays + 1))
        "$program" "${run[@]}" >/dev/null 2>&1
        if compgen -G "$file.tmp-*" >/dev/null; then
            echo "kill $i: a temporary file outlived the next start: $(ls "$file".tmp-*)"
            failures=$((failures + 1))
            rm -f "$file".tmp-*
        fi
    fi
    rm -f "$file".reset-*
done
echo "kill_saves: $kills kills, $replaced left a new profile, $strays left a temporary file, $failures failures"
[ "$failures" -eq 0 ]

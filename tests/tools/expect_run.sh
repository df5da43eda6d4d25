#!/usr/bin/env bash
# Runs a program and checks how it ended.
#   expect_run.sh CODE COUNT PROGRAM ARG... TEXT...
# Passes when PROGRAM, given its COUNT arguments, exits with CODE and its output (both streams together)
# holds every TEXT that follows them.
code=$1 count=$2 program=$3
shift 3
args=("${@:1:count}")
shift "$count"
out=$("$program" "${args[@]}" 2>&1)
status=$?
echo "$out"
if [ "$status" -ne "$code" ]; then
    echo "expect_run: exit code $status, expected $code"
    exit 1
fi
for text in "$@"; do
    if [[ $out != *"$text"* ]]; then
        echo "expect_run: the output lacks \"$text\""
        exit 1
    fi
done

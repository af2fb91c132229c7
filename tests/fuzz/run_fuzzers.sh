#!/bin/sh
# Runs the fuzzers of a fuzz build side by side, each over its seeds and the
# corpus it has grown in earlier runs, and reports what each one did.
#
#   run_fuzzers.sh BUILD_FOLDER SECONDS WORKERS
#
# The workers are shared out among the fuzzers (at least one each); every
# worker runs for SECONDS. An input that breaks the launcher is kept under
# BUILD_FOLDER/findings/<fuzzer>/ and the script fails.
set -eu

build=$(cd "$1" && pwd)
seconds=$2
workers=$3
here=$(cd "$(dirname "$0")" && pwd)
seeds=$here/seeds
fuzzers=$(sed -n 's/^\([a-z_]*\) .*/\1/p' "$here/fuzzers.txt")

# shellcheck disable=SC2086
set -- $fuzzers
per_fuzzer=$((workers / $#))
[ "$per_fuzzer" -ge 1 ] || per_fuzzer=1

max_len() {
    sed -n "s/^$1 //p" "$here/fuzzers.txt"
}

pids=""
for fuzzer in $fuzzers; do
    corpus=$build/corpus/$fuzzer
    logs=$build/logs/$fuzzer
    mkdir -p "$corpus" "$logs" "$build/findings/$fuzzer"
    rm -f "$logs"/fuzz-*.log
    touch "$logs/started"
    # libFuzzer writes one log per job into the folder it runs in.
    (cd "$logs" && "$build/${fuzzer}_fuzzer" "$corpus" "$seeds/$fuzzer" \
        -jobs="$per_fuzzer" -workers="$per_fuzzer" -max_total_time="$seconds" \
        -max_len="$(max_len "$fuzzer")" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$fuzzer/" >/dev/null 2>&1) &
    pids="$pids $!"
done

status=0
for pid in $pids; do
    wait "$pid" || status=1
done

for fuzzer in $fuzzers; do
    runs=$(cat "$build/logs/$fuzzer"/fuzz-*.log |
        sed -n 's/^stat::number_of_executed_units: *//p' | awk '{sum += $1} END {print sum + 0}')
    findings=$(find "$build/findings/$fuzzer" -type f -newer "$build/logs/$fuzzer/started" | wc -l)
    echo "$fuzzer: $runs executions in $per_fuzzer worker(s) of $seconds s, $findings finding(s)"
done
[ "$status" -eq 0 ] || echo "A fuzzer found a fault: see the logs under $build/logs." >&2
exit "$status"

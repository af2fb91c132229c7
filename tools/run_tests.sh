#!/bin/sh
# make test's order of work.
#
#     run_tests.sh BUILD_FOLDER
#
# The scenarios and the browser tests need only the DOS and WebAssembly
# builds, and their engines spend much of their time waiting for the
# moment of a timed input. The host build, the host tests and the
# fuzzers' short run take that time: they run beside the engines in the
# idle scheduling class, so that they give way whenever an engine has
# work (a renice cannot lift them out of it), and their output is shown
# once they are done. The run fails when any of the three parts fails.
# Called by make with MAKE set, whose variables (BUILD, JOBS, SANITIZE...)
# the inner makes take over from MAKEFLAGS.
set -u

build=$1
make=${MAKE:-make}
mkdir -p "$build"
host_log=$build/host-checks.log
# The processors free for the engines are counted before the host part
# takes them: it gives them back whenever an engine has work.
workers=${SCENARIO_WORKERS:-$(python3 tools/scenario_workers.py)}
echo "make test: $workers scenarios side by side."

chrt --idle 0 "$make" --no-print-directory host-checks >"$host_log" 2>&1 &
host_checks=$!
# Ctrl+C or a kill ends them too (make passes TERM on to what it runs).
trap 'kill "$host_checks" 2>/dev/null; exit 1' INT TERM

"$make" --no-print-directory scenarios SCENARIO_WORKERS="$workers"
scenarios=$?
"$make" --no-print-directory web-tests SCENARIO_WORKERS="$workers"
web_tests=$?

echo "Waiting for the host tests (their log: $host_log)..."
wait "$host_checks"
host=$?
cat "$host_log"

status=0
for part in "host tests:$host" "scenarios:$scenarios" "browser tests:$web_tests"; do
    if [ "${part##*:}" -ne 0 ]; then
        echo "make test: the ${part%:*} failed." >&2
        status=1
    fi
done
exit $status

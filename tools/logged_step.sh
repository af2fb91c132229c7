# shellcheck shell=sh
# Sourced by make play's and make web's scripts: a step whose output goes
# into a log, shown (its end) only when the step fails, so that a player
# sees the window or the address rather than a build.

# run_logged LOG WHAT COMMAND...: appends the command's output to LOG; on
# failure shows the last lines, says WHAT failed and where the log is, and
# ends the script.
run_logged() {
    log=$1
    what=$2
    shift 2
    if ! "$@" >>"$log" 2>&1; then
        tail -n 20 "$log" >&2
        echo "$what failed; its whole log is $log." >&2
        exit 1
    fi
}

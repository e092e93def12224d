#!/bin/sh
# remove-on-failure.sh PROGRAM COMMAND [ARGUMENT...]
# Runs a step that completes a linked PROGRAM (its check, its signing). When
# the step fails, PROGRAM is removed: the link wrote it, so the build tool
# would take it for up to date next time and never run the step again.
program=$1
shift
"$@" && exit 0
status=$?
rm -f "$program"
echo "$program is removed: it did not pass the step after its link" >&2
exit "$status"

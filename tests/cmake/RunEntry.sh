#!/bin/sh
# Runs one ctest entry's program. ctest passes an entry that has a pass
# expression on its output alone, whatever the exit code; this says so when
# the program ends with any other status than 0 (a static destructor's
# exit(3) after GoogleTest's PASSED line, a crash at exit), in a line the
# entry's fail expression matches.
#
#   sh RunEntry.sh [--display] PROGRAM [ARGUMENT...]
#
# --display: the entry draws on the test display; where scripts/test could
# not start its own it fails at once with the reason
# (KORVANTH_NO_TEST_DISPLAY) instead of drawing anywhere else.
if [ "${1:-}" = --display ]; then
  shift
  if [ -n "${KORVANTH_NO_TEST_DISPLAY:-}" ]; then
    echo "korvanth-entry: no test display: $KORVANTH_NO_TEST_DISPLAY"
    exit 1
  fi
fi
"$@"
status=$?
if [ "$status" -gt 128 ]; then
  echo "korvanth-entry: $1 ended with status $status (signal $((status - 128)))"
elif [ "$status" -ne 0 ]; then
  echo "korvanth-entry: $1 ended with status $status"
fi
exit "$status"

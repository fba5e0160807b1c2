#!/bin/sh
# The save files' kill test: a process saving the emergency plan in a loop is killed with
# SIGKILL at random moments; after every kill the save file must be the previous whole plan or
# the new one. Then the same for the progress file, written at each activity's end: nothing
# is lost beyond the activity being written.
# Usage: tools/kill_test.sh [KILLS] [BUILD_DIR]   (defaults: 1000, build/debug)
set -eu
cd "$(dirname "$0")/.."
kills=${1:-1000}
build=${2:-build/debug}
if [ ! -x "$build/tests/save_kill_test" ]; then
  cmake --build "$build" --target save_kill_test
fi
"$build/tests/save_kill_test" --kills "$kills" --seed "${KILL_TEST_SEED:-1}"
exec "$build/tests/save_kill_test" --file progress --kills "$kills" --seed "${KILL_TEST_SEED:-1}"

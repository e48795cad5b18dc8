#!/usr/bin/env bash
# A whole game under ThreadSanitizer: the program starts on a display of its own, shows its loading
# screen, plays the first mission to its end, goes on to the next through the summary and the clue,
# loses it, plays it again and is closed (the play test MissionFlow.AWonMission...). Every report of
# the program and of the test goes to a folder; the count is printed, and any report fails the run.
#   Tools/tsan_game.sh                 with the system libraries' suppressions (Tests/system-races.supp)
#   Tools/tsan_game.sh --unsuppressed  without them, to see what they hide
# The reports stay in build/tsan/tsan-game/ (tsan-game-unsuppressed/ for the second).
set -euo pipefail
cd "$(dirname "$0")/.."

suppressions="suppressions=$PWD/Tests/system-races.supp:"
logs="$PWD/build/tsan/tsan-game"
if [[ ${1:-} == --unsuppressed ]]; then
    suppressions=""
    logs+="-unsuppressed"
fi

cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "${JOBS:-3}" --target sablecrest test_play
rm -rf "$logs"
mkdir -p "$logs"
status=0
TSAN_OPTIONS="${suppressions}halt_on_error=0:history_size=7:second_deadlock_stack=1:log_path=$logs/report" \
    ctest --test-dir build/tsan -R '^MissionFlow\.AWonMission' --output-on-failure || status=$?
reports=$(cat "$logs"/report.* 2>/dev/null | grep -c '^WARNING: ThreadSanitizer' || true)
echo "ThreadSanitizer reports: $reports (in $logs)"
if ((reports > 0)); then
    grep -h '^SUMMARY: ThreadSanitizer' "$logs"/report.* | sort | uniq -c
    exit 1
fi
exit "$status"

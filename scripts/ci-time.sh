#!/usr/bin/env bash
# Times .ci/run as CI runs it: a clean clone of HEAD, on the cores and with the job count
# given, with the compiler cache off (cold) or on (warm).
#   JOBS=2 CPUS=0,1 ./scripts/ci-time.sh [--warm]
# Prints each stage's wall time and the total; the clone and its log stay in a folder
# under /tmp, named at the end.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-2}"
CPUS="${CPUS:-0-$((JOBS - 1))}"
cache=cold
if [ "${1:-}" = "--warm" ]; then cache=warm; fi

WORK="$(mktemp -d /tmp/trelon-ci-time.XXXXXX)"
git clone -q "$ROOT" "$WORK/clone"
echo "Timing .ci/run of $(git -C "$ROOT" rev-parse --short HEAD): $JOBS jobs on cores $CPUS, compiler cache $cache"
env=(JOBS="$JOBS")
[ "$cache" = cold ] && env+=(CCACHE_DISABLE=1)
start=$SECONDS
set +e
env "${env[@]}" taskset -c "$CPUS" "$WORK/clone/.ci/run" >"$WORK/ci.log" 2>&1
result=$?
set -e
sed -n '/^=== stage times ===$/,$p' "$WORK/ci.log"
printf 'wall time of the whole run: %d s (%s)\n' $((SECONDS - start)) "$([ $result -eq 0 ] && echo passed || echo FAILED)"
echo "clone and log: $WORK"
exit $result

#!/usr/bin/env bash
# Builds one libFuzzer target of tests/fuzz (clang, ASan and UBSan) into build/fuzz and runs it,
# seeded from the suite's corpus tests/fuzz_corpus/TARGET:
#   ./scripts/fuzz.sh TARGET SECONDS
# TARGET: settings, ports, bankimage, bankfile, library, hoststate, fxb, fxp or midiin.
# A finding (crash, leak, timeout, out of memory) stops the run; it is minimized and kept in
# the suite's corpus as tests/fuzz_corpus/TARGET/regress-..., so the plain and sanitized
# suites replay it. Inputs that added coverage stay in build/fuzz/corpus/TARGET for the next
# run; with MERGE=1 those that reach code the suite's corpus does not go into it (-merge=1).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

TARGET="${1:-}"
RUN_SECONDS="${2:-}"
if [ -z "$TARGET" ] || ! [[ "$RUN_SECONDS" =~ ^[0-9]+$ ]]; then
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
fi
SEEDS="$ROOT/tests/fuzz_corpus/$TARGET"
[ -d "$SEEDS" ] || { echo "no corpus for $TARGET in $SEEDS" >&2; exit 2; }

# The fuzz build's own tools and a display, beside what every build needs.
install_packages "${BUILD_PACKAGES[@]}" xvfb xauth clang libclang-rt-14-dev llvm

BUILD="$ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELON_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "fuzz_$TARGET"
FUZZER="$BUILD/tests/fuzz/fuzz_$TARGET"

# The target's HOME. Every input writes files there: on a memory file system, where there is
# one, a disk's syncs do not set the pace.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TRELON_FUZZ_HOME="/dev/shm/trelon-fuzz-$TARGET-$$"
else
    export TRELON_FUZZ_HOME="$BUILD/home/$TARGET-$$"
fi
XVFB_PID=""
finish() {
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$TRELON_FUZZ_HOME"
}
trap finish EXIT
if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
fi

WORK="$BUILD/corpus/$TARGET"
FOUND="$BUILD/findings/$TARGET"
mkdir -p "$WORK" "$FOUND"
EXTRA_SEEDS=()
# The MIDI input also starts from the SysEx messages the dispatcher's corpus holds.
[ "$TARGET" = midiin ] && EXTRA_SEEDS+=("$ROOT/tests/fuzz_corpus/dispatcher")
# A smaller quarantine than the default 256 MB: allocation-heavy checks run twice as fast.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:alloc_dealloc_mismatch=0:quarantine_size_mb=32"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

STAMP="$(mktemp)"
LOG="$BUILD/fuzz-$TARGET.log"
status=0
"$FUZZER" -max_total_time="$RUN_SECONDS" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$FOUND/" "$WORK" "$SEEDS" "${EXTRA_SEEDS[@]}" 2>&1 | tee "$LOG" || status=$?

# Each finding of this run, minimized, into the suite's corpus.
while IFS= read -r -d '' finding; do
    kind="$(basename "$finding" | cut -d- -f1)"
    small="$finding.min"
    if [ "$kind" = crash ] || [ "$kind" = leak ]; then
        "$FUZZER" -minimize_crash=1 -max_total_time=60 -exact_artifact_path="$small" "$finding" >/dev/null 2>&1 || true
    fi
    [ -s "$small" ] || cp "$finding" "$small"
    kept="$SEEDS/regress-$kind-$(sha1sum "$small" | cut -c1-12)"
    cp "$small" "$kept"
    echo "Kept $kind in $kept"
done < <(find "$FOUND" -maxdepth 1 -type f -newer "$STAMP" ! -name '*.min' -print0)
rm -f "$STAMP"

if [ "${MERGE:-0}" = 1 ]; then
    # Only inputs that reach new code: counting hits too would keep hundreds.
    "$FUZZER" -merge=1 -use_counters=0 "$SEEDS" "$WORK" >/dev/null 2>&1 && echo "Merged what adds coverage into $SEEDS"
fi

# Executions and coverage at the end of the run.
grep -E '^#[0-9]+' "$LOG" | tail -1 || true
grep -E 'stat::number_of_executed_units' "$LOG" || true
exit "$status"

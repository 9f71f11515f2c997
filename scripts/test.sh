#!/usr/bin/env bash
# Builds the tests and runs the whole suite. --sanitize: the same with ASan and UBSan.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages

BUILD="$ROOT/build/tests"
EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
    BUILD="$ROOT/build/sanitize"
    EXTRA=(-DTRELON_SANITIZE=ON)
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp"
fi
configure "$BUILD" "${EXTRA[@]}"
cmake --build "$BUILD" -j "$JOBS"

# A display for what needs one.
XVFB_PID=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 90 120); do
        if [ ! -e "/tmp/.X${n}-lock" ]; then
            Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$n"
            break
        fi
    done
    sleep 1
fi
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT

cd "$BUILD"
ctest --output-on-failure -j "$JOBS" --timeout 600

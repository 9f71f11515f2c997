#!/usr/bin/env bash
# Builds the tests and runs the whole suite.
#   ./scripts/test.sh [--sanitize | --tsan] [ctest arguments...]
# --sanitize: the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# in build/sanitize, with assertions compiled in (a test fails on an assertion failure that
# tests/allowed-assertions.txt does not list). --tsan: the suite built with ThreadSanitizer
# in build/tsan.
# Further arguments go to ctest (e.g. -R host).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

BUILD="$ROOT/build/tests"
EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    BUILD="$ROOT/build/sanitize"
    EXTRA=(-DTRELON_SANITIZE=ON -DTRELON_ASSERTIONS=ON)
    # alloc_dealloc_mismatch off: it reports new/free inside JUCE's own keyboard-focus
    # traversal (a std::vector in juce_gui_basics) when a window with children closes.
    # intercept_tls_get_addr off: with assertions in both the test host and the bundle it
    # loads, the runtime records a thread's dynamic TLS blocks wrongly and the leak check at
    # exit crashes reading them ("Tracer caught signal 11"); the blocks are then not scanned.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=0:alloc_dealloc_mismatch=0:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
elif [ "${1:-}" = "--tsan" ]; then
    shift
    BUILD="$ROOT/build/tsan"
    EXTRA=(-DTRELON_TSAN=ON)
    export TSAN_OPTIONS="suppressions=$ROOT/tests/tsan.supp:halt_on_error=1:second_deadlock_stack=1:print_suppressions=0"
fi
configure "$BUILD" "${EXTRA[@]}"
# TARGET=trelon_tests builds the test program alone (for ctest -R on its cases only); TARGET
# may name several targets, separated by spaces.
built=$SECONDS
# shellcheck disable=SC2086 # TARGET is a list of words
cmake --build "$BUILD" -j "$JOBS" ${TARGET:+--target $TARGET}
echo "build: $((SECONDS - built)) s"

# A display for what needs one: a private Xvfb when there is none.
XVFB_PID=""
stop_xvfb() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT
if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
fi

cd "$BUILD"
tested=$SECONDS
set +e
ctest --output-on-failure -j "$JOBS" --timeout 600 "$@"
result=$?
set -e
echo "tests: $((SECONDS - tested)) s"
exit $result

#!/usr/bin/env bash
# own-display.sh <command> [args...]
# Runs the command on an X display of its own (a private Xvfb, stopped afterwards): its
# real pointer events and screen reads meet no other test's windows.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
set +e
XVFB_PID=""
trap '[ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null' EXIT
start_xvfb >/dev/null || exit 1
"$@"

#!/usr/bin/env bash
# check-assertions.sh <command> [args...]
# Runs the command with its output passed through, and fails when that output holds a JUCE
# assertion failure that allowed-assertions.txt (beside this script) does not list: for the
# tests that run a program other than the test program, such as a host whose loaded plug-in
# writes its own assertion failures to stderr. Returns the command's exit code otherwise.
set -u
list="$(dirname "${BASH_SOURCE[0]}")/allowed-assertions.txt"
[ -f "$list" ] || { echo "The list of allowed assertions is missing: $list"; exit 1; }
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# Each of the list's lines: the place as JUCE names it ("File.cpp:123"), then why.
awk -v list="$list" '
    BEGIN {
        while ((getline line < list) > 0) {
            sub(/#.*/, "", line)
            if (split(line, word, " ") > 0) allowed[word[1]] = 1
        }
    }
    /JUCE Assertion failure in / {
        place = $0
        sub(/.*JUCE Assertion failure in /, "", place)
        sub(/[ \t\r].*/, "", place)
        if (place in allowed) seen[place]++; else { refused[place]++; failed = 1 }
    }
    END {
        for (place in seen) printf "allowed assertion failure %s: %d\n", place, seen[place]
        for (place in refused) printf "ASSERTION FAILURE NOT ALLOWED %s: %d\n", place, refused[place]
        exit failed
    }' "$log"
checked=$?
[ "$status" -ne 0 ] && exit "$status"
exit "$checked"

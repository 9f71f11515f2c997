#!/usr/bin/env bash
# Lists the project's C++ files that the repository's .clang-format (Debian's clang-format)
# would change; exits 1 when there is one. FIX=1 formats them in place instead.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages clang-format
cd "$ROOT"
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!resources/*')
if [ "${FIX:-0}" = 1 ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
# One clang-format a file, JOBS at once.
mapfile -t unformatted < <(printf '%s\n' "${files[@]}" |
    xargs -P "$JOBS" -I{} sh -c 'clang-format "$1" | cmp -s - "$1" || echo "$1"' _ {} | sort)
if [ "${#unformatted[@]}" -gt 0 ]; then
    echo "Not formatted as .clang-format says (FIX=1 $0 formats them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"

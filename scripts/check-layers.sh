#!/usr/bin/env bash
# Lists includes that reach up the layers: core/, objects/ and automation/ include nothing
# from the editor's folders (widgets/, editor/, browsers/, panels/, library/), and widgets/
# nothing from editor/, browsers/, panels/, library/ or the processor. The editor wrapper
# (core/PluginEditor) and the two transfer dialogs (objects/ProgBar, objects/RecTrn) are
# editor files that the layout keeps in those folders: they are exempt.
# Exits 1 when it finds one. ARCHITECTURE.md describes the layers.
set -u
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2
found=0
report() { # folders, banned prefixes (a regular expression)
    local dirs=$1 banned=$2 hits
    hits=$(git ls-files -- $dirs | grep -E '\.(h|hpp|cpp)$' |
        grep -v -E '^(core/PluginEditor|objects/ProgBar|objects/RecTrn)\.' |
        xargs -r grep -H -n -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($banned)" --)
    if [ -n "$hits" ]; then
        echo "Includes from $dirs into $banned (a lower layer reaching up):"
        echo "$hits" | head -40
        found=1
    fi
}
report "core objects automation" "widgets/|editor/|browsers/|panels/|library/"
report "widgets" "editor/|browsers/|panels/|library/|core/PluginProcessor"
[ "$found" -eq 0 ] && echo "layers: no include reaches up"
exit $found

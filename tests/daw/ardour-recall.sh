#!/usr/bin/env bash
# ardour-recall.sh <ardour7-lua> <ardour-vst3-scanner> <bundle> <lua script>
# Run under tests/host/fresh-home.sh: HOME is a new empty folder. The DAW finds the bundle
# in ~/.vst3 through its scanner's cache, runs on its Dummy backend (no sound card, no
# display), and the script prints RECALL PASS only when every value came back.
set -u
lua="$1" scanner="$2" bundle="$3" script="$4"
config="${XDG_CONFIG_HOME:-$HOME/.config}/ardour7"
mkdir -p "$HOME/.vst3" "$config"
ln -s "$bundle" "$HOME/.vst3/"
cat > "$config/config" <<'CONFIG'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
CONFIG
link="$HOME/.vst3/$(basename "$bundle")"
LD_LIBRARY_PATH="$(dirname "$scanner")" timeout 60 "$scanner" -f "$link" > "$HOME/scan.log" 2>&1
if ! grep -q "Found Plugin" "$HOME/scan.log"; then
    cat "$HOME/scan.log"
    echo "the DAW's scanner did not find the plug-in"
    exit 1
fi
# The bank's program names are 24 characters, padded with spaces.
timeout 60 "$lua" "$script" "$HOME/session" "Rock                    " > "$HOME/run.log" 2>&1
code=$?
# What the DAW says of every parameter it does not automate is left out.
grep -v -e "^ALSA lib" -e "non-automatable parameter" "$HOME/run.log"
[ $code -eq 0 ] && grep -q "^RECALL PASS$" "$HOME/run.log"

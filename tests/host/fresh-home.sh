#!/usr/bin/env bash
# fresh-home.sh <base folder> <command> [args...]
# Runs the command with HOME (and the XDG folders) in a new empty folder under <base folder>,
# removed afterwards, and returns the command's exit code.
set -u
base="$1"; shift
mkdir -p "$base"
home="$(mktemp -d "$base/home.XXXXXX")"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share"
"$@"

#!/usr/bin/env bash
# Builds the release VST3 and installs it into ~/.vst3.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "${BUILD_PACKAGES[@]}"
BUILD="$ROOT/build/release"
configure "$BUILD" -DTRELON_TESTS=OFF
cmake --build "$BUILD" --target Trelon_VST3 -j "$JOBS"
BUNDLE="$BUILD/Trelon_artefacts/Release/VST3/R5730-61 Trelon.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/R5730-61 Trelon.vst3"
cp -r "$BUNDLE" "$HOME/.vst3/"
echo "Installed: $HOME/.vst3/R5730-61 Trelon.vst3"

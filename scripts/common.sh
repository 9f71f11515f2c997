# Shared by build.sh and test.sh: installs what each needs, once.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Compiler cache entries stay valid across clones in other folders.
export CCACHE_BASEDIR="$ROOT"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"  # JOBS=4 ./scripts/test.sh on a shared machine

# What building the plug-in needs (JUCE's package brings the libraries its modules use), and
# what the tests need besides: the test frameworks, a display, the test host's pointer events
# and a second VST3 host's scanner.
BUILD_PACKAGES=(juce-modules-source cmake g++ make pkg-config ccache patch)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libx11-dev libxtst-dev ardour)

install_packages() { # packages...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

configure() { # build-dir, extra cmake args...
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# Starts a private Xvfb on a free display (Xvfb picks it), waits until it accepts
# clients and exports DISPLAY. Sets XVFB_PID; the caller stops it.
# -noreset: a server that resets when its last client leaves closes the connections still
# being set up at that moment, and a test program whose first write came after that died
# of SIGPIPE before its first line.
start_xvfb() {
    local numberFile
    numberFile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$numberFile" ] && break
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$numberFile"
            return 1
        fi
        sleep 0.1
    done
    if [ ! -s "$numberFile" ]; then
        echo "Xvfb gave no display number" >&2
        rm -f "$numberFile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$numberFile")"
    rm -f "$numberFile"
    echo "Xvfb on $DISPLAY"
}

# Shared by the scripts: package installation and the build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${VORERAVU_BUILD_DIR:-$ROOT/build}"
JOBS="$(nproc 2>/dev/null || echo 2)"

# The Debian packages every build needs.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libcurl4-openssl-dev libgl-dev
                fonts-dejavu-core libc-bin python3)
# What ./scripts/test needs besides: the IRC server its tests talk to, the
# virtual X server and xprop for the window-title test, and the desktop
# entry's validator.
TEST_PACKAGES=(ngircd xvfb x11-utils desktop-file-utils)

# ensure_packages PKG...: installs the packages that are missing, as root or
# through sudo.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then sudo=(sudo); else
            echo "These Debian packages are missing and I am not root: ${missing[*]}" >&2
            return 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake args...]: configures DIR, then builds all.
configure_and_build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

# build_targets DIR TARGET...: configures DIR, then builds only the targets.
build_targets() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$dir" >/dev/null
    cmake --build "$dir" -j "$JOBS" --target "$@"
}

# Reads the demo server's port from a configured build tree.
content_port() {
    sed -n 's/^VORERAVU_CONTENT_PORT:STRING=//p' "$1/CMakeCache.txt"
}

# start_demo_server BUILD_DIR: serves the built demo content on 127.0.0.1 in
# the background; sets DEMO_SERVER_PID. Python's own http.server module.
start_demo_server() {
    local dir="$1" port
    port="$(content_port "$dir")"
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir/content-site" \
        >"$dir/demo-server.log" 2>&1 &
    DEMO_SERVER_PID=$!
    local i
    for i in $(seq 1 50); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then return 0; fi
        if ! kill -0 "$DEMO_SERVER_PID" 2>/dev/null; then
            echo "The demo content server did not start (port $port): see $dir/demo-server.log" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "The demo content server does not answer on port $port" >&2
    return 1
}

stop_demo_server() {
    if [ -n "${DEMO_SERVER_PID:-}" ]; then
        kill "$DEMO_SERVER_PID" 2>/dev/null || true
        wait "$DEMO_SERVER_PID" 2>/dev/null || true
        DEMO_SERVER_PID=
    fi
}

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

# ---- The demo IRC server and the game's host --------------------------------

# The client connects to port 6667 with this password (both fixed in it).
IRC_PORT=6667
IRC_PASSWORD=51862093
# What ./scripts/run needs besides the build: the IRC server.
DEMO_PACKAGES=(ngircd)

# The game channel: line 2 of the demo content's channel.txt.
demo_channel() {
    sed -n '2{s/\r$//;p;q}' "$ROOT/content/site/channel.txt"
}

# The running daemons of the ngircd package: /usr/sbin/ngircd started with
# the system's configuration (no -f/--config of its own), as the package's
# service and init script start it. Our own servers and the tests' always
# name their configuration, so they are never among these.
packaged_ngircd_pids() {
    local dir pid exe arg own
    local -a args
    for dir in /proc/[0-9]*; do
        pid="${dir#/proc/}"
        exe="$(readlink "$dir/exe" 2>/dev/null)" || continue
        exe="${exe% (deleted)}" # the binary was replaced by an upgrade
        [ "$exe" = /usr/sbin/ngircd ] || continue
        mapfile -d '' -t args <"$dir/cmdline" 2>/dev/null || continue
        own=0
        for arg in "${args[@]:1}"; do
            case "$arg" in -f|--config|--config=*) own=1 ;; esac
        done
        if [ "$own" -eq 0 ]; then echo "$pid"; fi
    done
    return 0
}

# stop_packaged_ngircd: installing Debian's ngircd enables and starts its
# system service on port 6667, where the demo's own server must listen.
# Stops that service and disables it (systemd, or the init script's links
# where systemd does not run, as in most containers), then ends any daemon
# of the package still running, gently (SIGTERM, then up to 5 s for it to
# go). Does nothing when there is nothing to stop, so it asks for no rights
# then.
stop_packaged_ngircd() {
    [ -x /usr/sbin/ngircd ] || return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then sudo=(sudo); fi
    if [ -d /run/systemd/system ] && command -v systemctl >/dev/null; then
        if systemctl is-enabled --quiet ngircd.service 2>/dev/null \
            || systemctl is-active --quiet ngircd.service 2>/dev/null; then
            echo "Stopping and disabling the ngircd system service (the demo runs its own)" >&2
            "${sudo[@]}" systemctl disable --now --quiet ngircd.service 2>/dev/null || true
        fi
    elif compgen -G '/etc/rc[2345].d/S*ngircd' >/dev/null && command -v update-rc.d >/dev/null; then
        "${sudo[@]}" update-rc.d ngircd disable >/dev/null 2>&1 || true
    fi
    local pids
    pids="$(packaged_ngircd_pids)"
    [ -n "$pids" ] || return 0
    # Not "service ngircd stop": without systemd that runs the init script,
    # whose stop ends every process of /usr/sbin/ngircd on the machine, test
    # servers included. Its first step, SIGTERM to the daemon, is done here
    # for the package's daemons alone.
    echo "Stopping the ngircd system daemon (the demo runs its own)" >&2
    local pid i
    for pid in $pids; do
        "${sudo[@]}" kill -TERM "$pid" 2>/dev/null || true
    done
    for i in $(seq 1 50); do
        [ -z "$(packaged_ngircd_pids)" ] && return 0
        sleep 0.1
    done
    return 0
}

# port_holder PORT: succeeds when something accepts connections on
# 127.0.0.1:PORT, and prints what it is when `ss` can tell.
port_holder() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null || return 1
    local who=""
    if command -v ss >/dev/null; then
        who="$(ss -Hltnp "sport = :$1" 2>/dev/null | grep -o 'users:(([^)]*))' | head -n1)"
    fi
    echo "${who:-another program}"
}

# start_irc_server BUILD_DIR CHANNEL: runs ngircd in the foreground (as a
# child of this script) on 127.0.0.1:$IRC_PORT with a configuration written
# to BUILD_DIR/demo-irc: the server password, nicks up to 16 characters (the
# client's are 11), no penalty throttling for the host's bursts, the game
# channel predefined; no PID file, no syslog, its log in BUILD_DIR.
# Sets IRC_SERVER_PID.
start_irc_server() {
    local build="$1" channel="$2" dir="$1/demo-irc"
    mkdir -p "$dir/conf.d"
    cat >"$dir/ngircd.conf" <<CONF
[Global]
  Name = irc.zozaza.demo
  Info = Voreravu demo server
  AdminInfo1 = Voreravu demo
  AdminInfo2 = 127.0.0.1
  AdminEMail = demo@zozaza.invalid
  Listen = 127.0.0.1
  Ports = $IRC_PORT
  Password = $IRC_PASSWORD
  MotdPhrase = "Zozaza: the live letter game"
[Limits]
  MaxConnectionsIP = 0
  MaxNickLength = 16
  MaxPenaltyTime = 0
[Options]
  PAM = no
  Ident = no
  DNS = no
  IncludeDir = $dir/conf.d
[Channel]
  Name = $channel
  Topic = Zozaza
CONF
    /usr/sbin/ngircd --nodaemon --config "$dir/ngircd.conf" </dev/null >"$build/demo-irc.log" 2>&1 &
    IRC_SERVER_PID=$!
    local i
    for i in $(seq 1 50); do
        if (exec 3<>"/dev/tcp/127.0.0.1/$IRC_PORT") 2>/dev/null; then return 0; fi
        if ! kill -0 "$IRC_SERVER_PID" 2>/dev/null; then
            echo "The IRC server did not start: $(tail -n1 "$build/demo-irc.log")" >&2
            IRC_SERVER_PID=
            return 1
        fi
        sleep 0.1
    done
    echo "The IRC server does not answer on port $IRC_PORT: see $build/demo-irc.log" >&2
    return 1
}

# start_host_sim BUILD_DIR CHANNEL: the game's host, playing games without
# end; it keeps the demo content's status.txt in step with the game. Its
# "@next"/"@res" lines go to this terminal, its log to BUILD_DIR.
# Sets HOST_SIM_PID.
start_host_sim() {
    local build="$1" channel="$2"
    "$build/tools/host-sim/voreravu-host-sim" --host 127.0.0.1 --port "$IRC_PORT" --channel "$channel" \
        --password "$IRC_PASSWORD" --games 0 --status-file "$build/content-site/status.txt" \
        </dev/null 2>"$build/demo-host.log" &
    HOST_SIM_PID=$!
}

# restore_demo_status BUILD_DIR: puts the demo content's status.txt back as
# built, after the host kept it in step with its games.
restore_demo_status() {
    iconv -f UTF-8 -t CP1251 "$ROOT/content/site/status.txt" >"$1/content-site/status.txt" 2>/dev/null || true
}

# stop_child PID: SIGTERM, then up to 5 s for it to end, then SIGKILL.
stop_child() {
    local pid="$1" i
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for i in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_host_sim() {
    stop_child "${HOST_SIM_PID:-}"
    HOST_SIM_PID=
}

stop_irc_server() {
    stop_child "${IRC_SERVER_PID:-}"
    IRC_SERVER_PID=
}

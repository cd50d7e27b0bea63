# shellcheck shell=bash
# Sourced by run.sh, test.sh, bench.sh, wine-run and wine-prefix: the X display and
# Wine set-up the launcher runs in. Every process started here is recorded and ended
# by qm_env_stop, by PID.

QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_BUILD=$QM_ROOT/build/mingw-x64
QM_LOGS=$QM_BUILD/env-logs
qm_pids=()
qm_wineserver_prefix=""

qm_log() { echo "[env $(date +%T)] $*" >&2; }

# Exports Wine's settings from scripts/wine.env (its head says how it reads), each
# unless the environment already sets it.
qm_wine_settings() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        [[ -z $line || $line == '#'* ]] && continue
        [[ $line =~ ^[A-Z_][A-Z0-9_]*= ]] || { qm_log "wine.env: not KEY=VALUE: $line"; return 1; }
        local key=${line%%=*}
        [[ -n ${!key:-} ]] || export "$key=${line#*=}"
    done <"$QM_ROOT/scripts/wine.env"
}
qm_wine_settings

# Runs a command, logs how long it took and passes its status on.
qm_timed() {
    local what=$1 start=${EPOCHREALTIME//[!0-9]/} status=0
    shift
    "$@" || status=$?
    local tenths=$(((${EPOCHREALTIME//[!0-9]/} - start) / 100000))
    qm_log "$what: $((tenths / 10)).$((tenths % 10)) s"
    return "$status"
}

# Polls a command until it succeeds; fails once the deadline (seconds) passes.
qm_wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

qm_display_works() { xdpyinfo >/dev/null 2>&1; }

# xcompmgr announces itself with a window of its name once it composites.
qm_compositor_ready() { xwininfo -root -children 2>/dev/null | grep -q '"xcompmgr"'; }

# A private 1920x1080 display on a free number (Xvfb picks it via -displayfd),
# exported as DISPLAY. NAME (default "xvfb") names its logs, so that two can run.
qm_start_xvfb() {
    local name=${1:-xvfb}
    mkdir -p "$QM_LOGS"
    local numberFile=$QM_LOGS/$name-display
    : >"$numberFile"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberFile" \
        >"$QM_LOGS/$name.log" 2>&1 &
    qm_pids+=($!)
    qm_wait_for 30 test -s "$numberFile" || { qm_log "Xvfb did not start"; return 1; }
    DISPLAY=:$(head -n 1 "$numberFile")
    export DISPLAY
    qm_wait_for 10 qm_display_works || { qm_log "display $DISPLAY does not answer"; return 1; }
    qm_log "Xvfb on $DISPLAY (pid ${qm_pids[-1]})"
}

# Without a compositor, per-pixel alpha is not blended into screenshots.
qm_start_compositor() {
    xcompmgr >"$QM_LOGS/xcompmgr-${DISPLAY#:}.log" 2>&1 &
    qm_pids+=($!)
    qm_wait_for 10 qm_compositor_ready || { qm_log "xcompmgr did not start"; return 1; }
    qm_log "xcompmgr on $DISPLAY (pid ${qm_pids[-1]})"
}

# The root window names its window manager once one runs.
qm_window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The work area shrinks by the taskbar's strut once the window manager has seen it.
qm_taskbar_ready() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q '= 0, 36, 1920, 1044'; }

# A second display with what a player's desktop has: xcompmgr, Openbox as the
# window manager and tint2 as a taskbar along the top with a system tray. Its
# number goes to QUILLMOOR_DESKTOP_DISPLAY; DISPLAY is left as it was.
qm_start_desktop() {
    local outer=${DISPLAY-}
    qm_start_xvfb desktop
    qm_start_compositor
    # The system's default configuration, never the user's own.
    mkdir -p "$QM_LOGS/desktop-config"
    XDG_CONFIG_HOME=$QM_LOGS/desktop-config openbox --sm-disable >"$QM_LOGS/openbox.log" 2>&1 &
    qm_pids+=($!)
    qm_wait_for 20 qm_window_manager_ready || { qm_log "openbox did not start"; return 1; }
    qm_log "openbox on $DISPLAY (pid ${qm_pids[-1]})"
    tint2 -c "$QM_ROOT/scripts/desktop/tint2rc" >"$QM_LOGS/tint2.log" 2>&1 &
    qm_pids+=($!)
    qm_wait_for 20 qm_taskbar_ready || { qm_log "tint2 did not start"; return 1; }
    qm_log "tint2 on $DISPLAY (pid ${qm_pids[-1]})"
    export QUILLMOOR_DESKTOP_DISPLAY=$DISPLAY
    if [[ -n $outer ]]; then export DISPLAY=$outer; else unset DISPLAY; fi
}

# The build tree's template prefix, made anew only when its recipe changes;
# WINEPREFIX becomes a copy of it named DIR under the build tree's wine folder,
# fresh each time or, with "keep", kept while it comes from the same recipe.
qm_prepare_prefix() {
    local template=$QM_BUILD/wine/template
    "$QM_ROOT/scripts/wine-prefix" current "$template" ||
        qm_timed "wine template prefix" "$QM_ROOT/scripts/wine-prefix" template "$template"
    export QUILLMOOR_WINE_TEMPLATE=$template
    export WINEPREFIX=$QM_BUILD/wine/$1
    if [[ ${2:-fresh} == fresh ]] || ! "$QM_ROOT/scripts/wine-prefix" current "$WINEPREFIX"; then
        qm_timed "wine prefix copy" "$QM_ROOT/scripts/wine-prefix" copy "$template" "$WINEPREFIX"
    fi
}

# A lingering wineserver and one throw-away run up front: otherwise each test
# start pays Wine's start-up and waits ~3 s on pipes that Wine's background
# processes (services, explorer) still hold. The server must outlast the
# longest stretch without a client in this prefix (whole-program tests use
# prefixes of their own and may run for minutes); qm_env_stop ends it, and
# the hour only bounds its life should this script be killed outright.
qm_wine_warm_up() { wine cmd /c exit </dev/null >/dev/null 2>&1; }

qm_start_wine() {
    wineserver -p3600
    qm_wineserver_prefix=$WINEPREFIX
    qm_timed "wine warm-up" qm_wine_warm_up
}

# Each whole-program test runs in a prefix copy under its artifact folder,
# deleted when it ends; one left by a test that was killed is ended here.
qm_clean_test_prefixes() {
    local prefix
    for prefix in "$QM_BUILD"/test-artifacts/*/wine-prefix; do
        [[ -d $prefix ]] || continue
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        rm -rf "$prefix"
    done
}

# The demo portal: demo/ served over HTTP on 127.0.0.1:PORT, logged to
# $QM_LOGS/demo-portal.log.
qm_portal_answers() {
    python3 - "http://127.0.0.1:$1/quillmoor/loginexe/index.html" <<'PY' 2>/dev/null
import sys, urllib.request
urllib.request.build_opener(urllib.request.ProxyHandler({})).open(sys.argv[1], timeout=2)
PY
}

qm_start_demo_portal() {
    local port=$1
    if qm_portal_answers "$port"; then
        qm_log "something already answers on 127.0.0.1:$port; using it as the portal"
        return 0
    fi
    mkdir -p "$QM_LOGS"
    python3 -m http.server "$port" --bind 127.0.0.1 --directory "$QM_ROOT/demo" \
        >"$QM_LOGS/demo-portal.log" 2>&1 &
    qm_pids+=($!)
    qm_wait_for 20 qm_portal_answers "$port" || { qm_log "the demo portal did not start"; return 1; }
    qm_log "demo portal on http://127.0.0.1:$port/ (log: $QM_LOGS/demo-portal.log)"
}

qm_env_stop() {
    qm_clean_test_prefixes
    if [[ -n $qm_wineserver_prefix ]]; then
        WINEPREFIX=$qm_wineserver_prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$qm_wineserver_prefix wineserver -w 2>/dev/null || true
        qm_wineserver_prefix=""
    fi
    local i
    for ((i = ${#qm_pids[@]} - 1; i >= 0; i--)); do
        kill "${qm_pids[i]}" 2>/dev/null || true
        wait "${qm_pids[i]}" 2>/dev/null || true
    done
    qm_pids=()
}

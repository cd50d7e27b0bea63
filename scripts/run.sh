#!/usr/bin/env bash
# Builds the launcher and starts it under Wine.
#   scripts/run.sh [--for SECONDS] [--host HOST[:PORT]]
# Without --host the launcher is built for the demo portal, which this script
# serves from demo/ on 127.0.0.1:8731 for as long as the launcher runs. With
# --host it is built for that portal instead, and nothing is served.
# On a working $DISPLAY the launcher shows there. Without one it runs on a
# private Xvfb display and screenshots of its first seconds are saved to
# build/mingw-x64/run-screenshots/. Runs until the launcher exits, or for
# SECONDS at most with --for. Exits with the launcher's exit code (0 when
# --for ended it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

limit=""
demo_host=127.0.0.1:8731
host=$demo_host
while [[ $# -gt 0 ]]; do
    case "$1" in
    --for)
        [[ ${2:-} =~ ^[0-9]+$ ]] || { echo "run.sh: --for needs whole seconds" >&2; exit 2; }
        limit=$2
        shift 2
        ;;
    --host)
        [[ -n ${2:-} && ${2} != */* ]] || { echo "run.sh: --host needs HOST or HOST:PORT" >&2; exit 2; }
        host=$2
        shift 2
        ;;
    *)
        echo "usage: scripts/run.sh [--for SECONDS] [--host HOST[:PORT]]" >&2
        exit 2
        ;;
    esac
done

bash scripts/deps.sh
source scripts/env.sh

cmake --preset mingw-x64 -DQUILLMOOR_LOGIN_HOST="$host" >/dev/null
cmake --build --preset mingw-x64 --target Quillmoor -j 2

trap qm_env_stop EXIT
trap 'exit 130' INT TERM
headless=0
if [[ -z ${DISPLAY:-} ]] || ! qm_display_works; then
    headless=1
    qm_start_xvfb
    qm_start_compositor
fi
# A prefix of its own that outlives the run, like a player's profile would.
qm_prepare_prefix run keep
qm_start_wine
if [[ $host == "$demo_host" ]]; then
    qm_start_demo_portal "${demo_host##*:}"
fi

wine "$QM_BUILD/Quillmoor.exe" &
launcher=$!
qm_pids+=("$launcher")
qm_log "launcher started (pid $launcher) on $DISPLAY"

start=$SECONDS
shots=$QM_BUILD/run-screenshots
if ((headless)); then
    rm -rf "$shots"
    mkdir -p "$shots"
    qm_log "screenshots go to $shots"
fi
# Screenshots sample the first seconds at fixed moments (nothing waits on them).
pending=(1 2 3 5 8 12)
while kill -0 "$launcher" 2>/dev/null; do
    elapsed=$((SECONDS - start))
    if ((headless)) && ((${#pending[@]} > 0)) && ((elapsed >= pending[0])); then
        import -window root "$shots/$(printf '%02d' "${pending[0]}")s.png" 2>/dev/null || true
        pending=("${pending[@]:1}")
    fi
    if [[ -n $limit ]] && ((elapsed >= limit)); then
        qm_log "stopping the launcher after $limit s"
        kill "$launcher" 2>/dev/null || true
        wait "$launcher" 2>/dev/null || true
        exit 0
    fi
    sleep 0.2
done
status=0
wait "$launcher" || status=$?
qm_log "launcher exited with $status"
exit "$status"

#!/usr/bin/env bash
# Builds the launcher and its benchmark programs, then prints every figure under
# Wine on a private Xvfb display, in a throw-away Wine prefix (the purge bench
# empties that prefix's browser cache).
#   scripts/bench.sh [RUNS]     (default 7; the purge bench takes at most 5)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${1:-7}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/bench.sh [RUNS]" >&2; exit 2; }

bash scripts/deps.sh
source scripts/env.sh

cmake --preset mingw-x64 >/dev/null
cmake --build --preset mingw-x64 -j 2 --target Quillmoor bench_bare_window bench_floor_window bench_startup_bench \
    bench_handoff_bench bench_purge_bench

trap qm_env_stop EXIT
trap 'exit 130' INT TERM
qm_start_xvfb
qm_start_compositor
qm_prepare_prefix bench fresh
qm_start_wine

bench=$QM_BUILD/bench
echo "== executable"
for exe in "$QM_BUILD/Quillmoor.exe" "$bench/bare_window.exe" "$bench/floor_window.exe"; do
    printf '  %-16s %9d bytes\n' "$(basename "$exe")" "$(stat -c %s "$exe")"
done
echo "== start-up and memory"
wine "$bench/startup_bench.exe" "$QM_BUILD/Quillmoor.exe" "$bench/bare_window.exe" \
    "$bench/floor_window.exe" "$runs"
echo "== hand-off"
wine "$bench/handoff_bench.exe" "$runs"
echo "== cache purge"
wine "$bench/purge_bench.exe" --in-test-prefix "$((runs < 5 ? runs : 5))"

#!/usr/bin/env bash
# Runs every test: builds x64 and x86 warning-free, checks the sources' format and
# the shell scripts (the format-check and shellcheck targets), then runs the x64 tests
# under Wine on private Xvfb displays: a bare one (DISPLAY) for every test, and a
# desktop with a window manager, a taskbar and a tray for the whole-program tests'
# second lane (QUILLMOOR_DESKTOP_DISPLAY, tests named *.desktop). Extra arguments
# go to ctest, e.g.
#   scripts/test.sh -R Probe
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/deps.sh
source scripts/env.sh

jobs=(-j 2)
# The tests expect the default portal, whatever run.sh --host last built.
qm_timed "configure x64" cmake --preset mingw-x64 -DQUILLMOOR_WERROR=ON -DQUILLMOOR_LOGIN_HOST=127.0.0.1:8731
qm_timed "build x64" cmake --build --preset mingw-x64 "${jobs[@]}"
# The 32-bit build is only built: it has to stay warning-free too.
qm_timed "configure x86" cmake --preset mingw-x86 -DQUILLMOOR_WERROR=ON
qm_timed "build x86" cmake --build --preset mingw-x86 "${jobs[@]}"

# A failed check fails the run, after the tests have had their say too.
failed_checks=()
for check in format-check shellcheck; do
    qm_timed "$check" cmake --build --preset mingw-x64 --target "$check" || failed_checks+=("$check")
done

trap qm_env_stop EXIT
trap 'exit 130' INT TERM
qm_clean_test_prefixes
rm -rf "$QM_BUILD/test-artifacts"
qm_start_desktop
qm_start_xvfb
qm_start_compositor
qm_prepare_prefix session fresh
qm_start_wine

status=0
qm_timed "ctest" ctest --preset mingw-x64 --no-tests=error "$@" || status=$?
if ((${#failed_checks[@]} > 0)); then
    qm_log "failed: ${failed_checks[*]} (see above)"
    status=1
fi
exit "$status"

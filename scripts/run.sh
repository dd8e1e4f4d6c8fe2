#!/usr/bin/env bash
# Builds orrery, sets up a working directory and starts it on the backend ORRERY_VIDEO names;
# without one, in a window when there is a display, otherwise headless with the demonstration key
# script, leaving its snapshots in a folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A build of its own, of the programs alone (no tests, benchmarks or tools), so that a first start
# is quick and it never stands in the way of scripts/test.sh.
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DORRERY_DEVELOPER_TOOLS=OFF >/dev/null
cmake --build build-run -j "$(nproc)"
cmake --install build-run --prefix "$PWD/build-run/install" >/dev/null
work=${ORRERY_WORKDIR:-$HOME/orrery}
mkdir -p "$work"
cd "$work"
video=${ORRERY_VIDEO:-}
if [ -z "$video" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then video=sdl; else video=headless; fi
fi
if [ "$video" != headless ]; then
  ORRERY_VIDEO=$video exec "$OLDPWD/build-run/install/bin/orrery" "$@"
fi
mkdir -p snapshots
set +e
ORRERY_VIDEO=headless ORRERY_KEYS="${ORRERY_KEYS:-$OLDPWD/data/demo.keys}" ORRERY_SNAPSHOTS="$work/snapshots" \
  "$OLDPWD/build-run/install/bin/orrery" "$@"
status=$?
set -e
echo "Headless: the key script ran (exit $status); snapshots are in $work/snapshots"

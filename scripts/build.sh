#!/usr/bin/env bash
# Configures and builds Halvoran: [JOBS=n] scripts/build.sh [release|asan|tsan]; the program folder is <build>/game.
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) dir=build; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DHALVORAN_SANITIZE=ON -DHALVORAN_BENCH=OFF) ;;
  tsan) dir=build-tsan; flags=(-DCMAKE_BUILD_TYPE=Debug -DHALVORAN_SANITIZE_THREADS=ON -DHALVORAN_BENCH=OFF) ;;
  *) echo "usage: scripts/build.sh [release|asan|tsan]" >&2; exit 2 ;;
esac

bash scripts/setup-debian.sh
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"

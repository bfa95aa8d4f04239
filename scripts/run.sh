#!/usr/bin/env bash
# Builds Halvoran and starts it on the bundled data set: scripts/run.sh [game options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
exec build/game/halvoran "$@"

#!/usr/bin/env bash
# Desktop test of the battle film on the SDL display under Xvfb: the close tank fight plays with the game's
# battle art, held at its middle frame for the X server's screenshot and then to its end (scripts/battle_screens.sh
# checks that it ends).
# Usage: battle_film_test.sh PATH_TO_HALVORAN_BATTLE_FILM PROGRAM_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
HALVORAN_BATTLE_FILM=$1 bash "$root/scripts/battle_screens.sh" "$2" "$out" 18
python3 - "$out"/kind-18-*.png <<'PY'
import struct, sys
with open(sys.argv[1], 'rb') as png:
    header = png.read(24)
width, height = struct.unpack('>II', header[16:24])
if header[:8] != b'\x89PNG\r\n\x1a\n' or (width, height) != (880, 560):
    sys.exit('battle_film_test: the screenshot is not the 880 x 560 battle window')
PY
echo "battle_film_test: passed"

#!/usr/bin/env bash
# Refuses a local constant for a number of the game's fixed tables (rule switches, weapon types, terrain ids,
# stacking layers, game fonts, the computer player's action codes): they are named once, in model/game_types.h.
set -euo pipefail
cd "$(dirname "$0")/.."
declaration='^\s*(static\s+)?(inline\s+)?constexpr\s+(int|unsigned|std::u?int(8|16|32)_t)\s+'
patterns=(
  "${declaration}kRule[A-Za-z0-9]*\s*=\s*[0-9]+[;,]"
  "${declaration}k[A-Za-z0-9]*WeaponType[A-Za-z0-9]*\s*=\s*[0-9]{1,2}[;,]"
  "${declaration}kTerrain[A-Za-z0-9]*\s*=\s*[0-9]{1,2}[;,]"
  "${declaration}k[A-Za-z0-9]*(Air|Ground|Sea|Sky|Water|Stack|Sight|Carrier)[A-Za-z0-9]*Layer\s*=\s*[0-5][;,]"
  "${declaration}k[A-Za-z0-9]*Font[A-Za-z0-9]*\s*=\s*[0-9][;,]"
  "${declaration}k[A-Za-z0-9]*(Think|Action)?Code\s*=\s*[0-9]{1,2}[;,]"
)
found=0
for pattern in "${patterns[@]}"; do
  # Counts, sizes and sort keys are no table numbers.
  if git grep -nE "$pattern" -- '*.h' '*.cpp' ':!model/game_types.h' ':!build*/**' |
    grep -vE 'k[A-Za-z0-9]*(Count|Size|SortBy[A-Za-z0-9]*|Slot) ='; then
    found=1
  fi
done
if [ "$found" -ne 0 ]; then
  echo "check_tables: name these numbers in model/game_types.h and use its enums instead of a local constant" >&2
  exit 1
fi

#!/usr/bin/env bash
# Writes tests/data/korean_public_holidays.tsv: the public holidays of
# 2000-2030 as tulma-lunar --holidays prints them. Run from the repository
# after the native build; review every change against the rules of
# src/lunar/Holidays.cpp and the government's published lists before
# committing it, since the tests then hold the program to the file.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tool=${1:-$root/build/native/src/tools/tulma-lunar}
out=$root/tests/data/korean_public_holidays.tsv
{
  echo "# Korean public holidays 2000-2030: date, a tab, the day's holidays separated by ';'."
  echo "# Made by tools/golden/make-holidays.sh (tulma-lunar --holidays YEAR for each year)"
  echo "# and reviewed by hand: the lunar days against the official tables, the substitute"
  echo "# days and elections against the government's lists of 2000-2026, the later years"
  echo "# against the rules. Do not edit; regenerate and review."
  for year in $(seq 2000 2030); do "$tool" --holidays "$year"; done
} >"$out.new"
mv "$out.new" "$out"

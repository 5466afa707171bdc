#!/usr/bin/env bash
# Builds the program and starts it in work/, on the shipped sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
mkdir -p work
# The program never creates its data files: lay them down once, keep them afterwards.
if [ ! -f work/kestrindel.res ]; then
  (cd work && ../build/kp_makedata)
fi
cd work
exec ../build/KestrindelPro "$@"

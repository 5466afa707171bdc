#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour
# sanitizers into build-fuzz/, then runs each on its seeds for a bounded time. Any crash, leak,
# sanitizer report or broken invariant makes it exit non-zero; the input that did it is kept in
# build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-45}"
build=build-fuzz

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ is missing; run scripts/setup.sh first" >&2
  exit 1
fi

jobs=$(nproc)
[ "$jobs" -le 4 ] || jobs=4
CXX=clang++ cmake -S . -B "$build" -G Ninja -DKP_BUILD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_system_file system_file_seeds fuzz_data_readers \
  fuzz_update_reply fuzz_settings_file fuzz_registry_file

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$build/artifacts"

# Seeds: files saved by the current writer (two of them stores of tens of thousands of records),
# files as another writer may leave them, and the small ones kept in the tree.
"$build/fuzz/system_file_seeds" "$work/seeds"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# Inputs up to 1 MiB, so that the large seeds are mutated whole (no length ramp: it would cut
# them to a few kilobytes for most of the run).
"$build/fuzz/fuzz_system_file" \
  -max_total_time="$seconds" -max_len=1048576 -len_control=0 \
  -rss_limit_mb=2048 -detect_leaks=1 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$build/artifacts/" \
  "$work/corpus" "$work/seeds" fuzz/corpus
echo "fuzz.sh: no crash in ${seconds} s of fuzzing the system file reader"

# The other readers of outside bytes, each from a scratch corpus (libFuzzer writes into the
# first folder) and its seeds: the data layer's (settings file, ini, date literals, typed texts,
# rows), the update reply, the settings window's round trip and the registry file.
others="${FUZZ_OTHER_SECONDS:-20}"
run_other() {
  local target=$1
  shift
  mkdir -p "$work/$target"
  "$build/fuzz/$target" -max_total_time="$others" -rss_limit_mb=2048 -detect_leaks=1 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/" "$work/$target" "$@"
  echo "fuzz.sh: no crash in ${others} s of fuzzing $target"
}
run_other fuzz_data_readers
run_other fuzz_update_reply fuzz/seeds/update_reply
run_other fuzz_settings_file fuzz/seeds/settings_file
run_other fuzz_registry_file fuzz/seeds/registry_file

#!/usr/bin/env bash
# Builds the click fuzzer with clang and runs it for a bounded time from the
# committed seeds. Any crash or broken invariant fails. Usage: run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
echo "Building the click fuzzer in build-fuzz/ ..."
[ -f build-fuzz/build.ninja ] || cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
echo "Feeding the click fuzzer clicks for $seconds s (the seeds in tests/fuzz/corpus/ and what grows from them) ..."
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
status=0
build-fuzz/fuzz_clicks -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
    -artifact_prefix="$corpus/" "$corpus" tests/fuzz/corpus >"$corpus/log" 2>&1 || status=$?
grep -E "^(stat::number_of_executed_units|Done|==|click)" "$corpus/log" || true
if [ "$status" -ne 0 ]; then
    echo "fuzz: FAILED (exit $status); the input that failed, as bytes:"
    od -An -tu1 "$corpus"/crash-* 2>/dev/null || true
    exit 1
fi
echo "fuzz: no crash and no broken invariant in $seconds s"

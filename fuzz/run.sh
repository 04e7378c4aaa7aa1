#!/bin/sh
# Builds the fuzz target with clang in build-fuzz/ and runs it for a
# bounded time (default 20 s) on every core. usage: fuzz/run.sh [SECONDS]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-20}
jobs=$(nproc)
CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DVERSE_FUZZ=ON -DVERSE_TESTS=OFF -DVERSE_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs" --target platform_fuzz >/dev/null
mkdir -p "$root/build-fuzz/fuzz/corpus"
exec "$root/build-fuzz/bin/platform_fuzz" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 \
  -fork="$jobs" "$root/build-fuzz/fuzz/corpus" "$root/fuzz/seeds"

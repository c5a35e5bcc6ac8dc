#!/usr/bin/env bash
# Runs the request fuzzer for a while over its seeds; new inputs it finds stay in the build tree.
set -euo pipefail
fuzzer=$1 seeds=$2 corpus=$3 seconds=${4:-60}
mkdir -p "$corpus"
exec "$fuzzer" "$corpus" "$seeds" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1

# Timing helpers the benchmark scripts share, sourced.

seconds() { local start end; start=$(date +%s.%N); "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }
# The best of five runs: a shared machine's neighbours only ever add time.
best() { for _ in 1 2 3 4 5; do "$@"; done | sort -g | sed -n 1p; }

#!/usr/bin/env bash
# Runs one quillery-cli extraction command over a long list of documents in chunks, in parallel
# on this machine or on several (GNU parallel over ssh), and merges the results in list order.
#
# usage: scripts/fan-out.sh [-S HOSTS] [-N DOCUMENTS] COMMAND [ARGUMENTS...] < LIST > RESULTS.jsonl
#
#   LIST      the documents, one path a line; every host must reach them at the same paths
#   -S HOSTS  GNU parallel's host list, e.g. "2/:,8/alpha,8/beta" (":" is this machine; the
#             default is this machine only); quillery-cli must be on each host's PATH
#   -N        documents per chunk (default 200)
#
# Each chunk runs `quillery-cli COMMAND ARGUMENTS... --format jsonl --files-from -`. Chunks come
# back in list order; when the command drops duplicates ("between" and "sets" without
# --keep-duplicates), a piece that an earlier chunk gave already is dropped from later ones, so
# the output has the rows one process would give. The exit status is 1 when any chunk had a
# document that could not be read. QUILLERY_CLI names another quillery-cli to run.
set -euo pipefail
hosts=":"
chunk=200
while getopts "S:N:" option; do
  case $option in
    S) hosts=$OPTARG ;;
    N) chunk=$OPTARG ;;
    *) sed -n '5,6p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
(($#)) || { sed -n '5,6p' "$0" >&2; exit 2; }
cli=${QUILLERY_CLI:-quillery-cli}

dedupe=false
source_column=false
case $1 in between | sets) dedupe=true ;; esac
for argument in "$@"; do
  case $argument in
    --keep-duplicates) dedupe=false ;;
    --source-column) source_column=true ;;
  esac
done

run_chunks() {
  parallel --will-cite --pipe -N "$chunk" --keep-order -S "$hosts" --halt never \
    "$(printf '%q ' "$cli" "$@") --quiet --format jsonl --files-from -"
}

if ! $dedupe; then
  run_chunks "$@" || exit 1
  exit 0
fi
# The first of equal results stays: the piece, or the path and piece with the source column.
set +e
run_chunks "$@" | jq -c -n --argjson source "$source_column" '
  foreach inputs as $r ({seen: {}};
    (if $r.error then null elif $source then ([$r.path, $r.piece] | tojson) else $r.piece end) as $key
    | .emit = ($key == null or (.seen | has($key) | not))
    | if $key != null then .seen[$key] = true else . end;
    if .emit then $r else empty end)'
statuses=("${PIPESTATUS[@]}")
set -e
((statuses[1] == 0)) || exit "${statuses[1]}"
((statuses[0] == 0)) || exit 1

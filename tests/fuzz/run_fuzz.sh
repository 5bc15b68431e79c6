#!/usr/bin/env bash
# Runs one fuzz program for SECONDS over copies of its seeds.
#   run_fuzz.sh [--corpus DIR] [--artifacts DIR] PROGRAM SECONDS SEED...
# A seed is a file or a folder (every file below it). "pairs:FOLDER" joins the two cache files
# of each case folder below FOLDER into one input: their length (4 bytes, little-endian), then
# cache.inf, then cache.dat. Without --corpus the new inputs go to a temporary folder that is
# removed afterwards. The program's own temporary folders (TMPDIR) lie in that folder too, so
# that they go with it however the run ends: libFuzzer leaves on a finding, a timeout or a
# signal without running the program's exit code. Exits non-zero when the program finds a
# failure (128 + the signal when the run itself is stopped).
set -euo pipefail

corpus="" artifacts=""
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --corpus) corpus=$2; shift 2 ;;
    --artifacts) artifacts=$2; shift 2 ;;
    *) echo "run_fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
program=$1 seconds=$2
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/atlas-fuzz-run-XXXXXX")
child=""
trap 'rm -rf "$work"' EXIT
# A stopped run stops its program first, so that nothing writes into the folder being removed.
stop() {
  [[ -z $child ]] || { kill -TERM "$child" 2>/dev/null; wait "$child" 2>/dev/null || true; }
  exit "$1"
}
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM
seeds=$work/seeds
mkdir -p "$seeds" "$work/tmp"
export TMPDIR=$work/tmp
[[ -n $corpus ]] || corpus=$work/corpus
[[ -n $artifacts ]] || artifacts=$work/artifacts
mkdir -p "$corpus" "$artifacts"

joinPair() { # case folder -> one input
  local inf=$1/cache.inf dat=$1/cache.dat n=0
  [[ -f $inf ]] && n=$(stat -c %s "$inf")
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255)))"
  [[ -f $inf ]] && cat "$inf"
  [[ -f $dat ]] && cat "$dat"
  return 0
}

i=0
for seed in "$@"; do
  if [[ $seed == pairs:* ]]; then
    for case in "${seed#pairs:}"/*/; do
      joinPair "$case" > "$seeds/pair-$((i++))"
    done
  elif [[ -d $seed ]]; then
    while IFS= read -r -d '' file; do
      cp "$file" "$seeds/seed-$((i++))"
    done < <(find "$seed" -type f -print0)
  elif [[ -f $seed ]]; then
    cp "$seed" "$seeds/seed-$((i++))"
  fi
done

status=0
# In the background, so that a signal to this script is handled while the program runs.
"$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$corpus" "$seeds" &
child=$!
wait "$child" || status=$?
child=""
exit $status

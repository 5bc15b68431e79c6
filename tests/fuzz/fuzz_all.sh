#!/usr/bin/env bash
# The long fuzz runs: every program listed in BUILD/fuzz/targets.txt (or only those named) for
# SECONDS each, JOBS at a time, at low priority. Keeps each program's corpus, log and findings
# under BUILD/fuzz/ and prints one line per program: executions and outcome.
#   fuzz_all.sh BUILD SECONDS JOBS [name...]
set -uo pipefail
build=$1 seconds=$2 jobs=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz
mkdir -p "$out/logs"

wanted() { # program path -> whether it was asked for
  local name=${1##*/fuzz_}
  [[ $# -eq 0 || ${#names[@]} -eq 0 ]] && return 0
  for n in "${names[@]}"; do [[ $n == "$name" ]] && return 0; done
  return 1
}
names=("$@")

run() { # program seeds...
  local program=$1 name=${1##*/fuzz_}
  shift
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  nice -n 10 timeout $((seconds + 60)) "$here/run_fuzz.sh" --corpus "$out/corpus/$name" \
    --artifacts "$out/artifacts/$name" "$program" "$seconds" "$@" > "$out/logs/$name.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -a 'stat::number_of_executed_units' "$out/logs/$name.log" | awk '{print $2}')
  local verdict="clean"
  [[ $status -ne 0 ]] && verdict="FINDING (exit $status, see $out/artifacts/$name and $out/logs/$name.log)"
  printf '%-16s runs %-10s %s\n' "$name" "${runs:-?}" "$verdict"
  return $status
}

failed=0
while read -r program seeds; do
  [[ -n $program ]] || continue
  wanted "$program" || continue
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || failed=1; done
  # shellcheck disable=SC2086
  run "$program" $seeds &
done < "$out/targets.txt"
while [[ $(jobs -rp | wc -l) -gt 0 ]]; do wait -n || failed=1; done
exit $failed

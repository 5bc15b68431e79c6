#!/usr/bin/env bash
# run_fuzz.sh leaves no temporary folder behind, however its program ends: a finding (the
# program killed without running its exit code), a clean end, and the run itself stopped by a
# signal while the program runs. The programs are stand-ins that make a folder the way the fuzz
# programs do (mktemp in TMPDIR) and then end in each way.
#   run_fuzz_test.sh RUN_FUZZ
set -uo pipefail
run_fuzz=$1
outer=$(mktemp -d "${TMPDIR:-/tmp}/atlas-run-fuzz-test-XXXXXX")
trap 'rm -rf "$outer"' EXIT
export TMPDIR=$outer/tmp
mkdir -p "$TMPDIR" "$outer/bin"

standIn() { # name body -> a program that makes its folder, then runs body
  printf '#!/usr/bin/env bash\nmkdir -p "$(mktemp -d "${TMPDIR:-/tmp}/atlas-fuzz-XXXXXX")/data"\n%s\n' "$2" \
    > "$outer/bin/$1"
  chmod +x "$outer/bin/$1"
}
standIn finding 'kill -KILL $$'
standIn clean 'exit 0'
standIn slow 'sleep 30'

failed=0
expect() { # what, wanted status, status
  if [[ $3 -ne $2 ]]; then echo "FAIL: $1: run_fuzz.sh exited $3, not $2"; failed=1; fi
  local left
  left=$(find "$TMPDIR" -mindepth 1 | head -n 5)
  if [[ -n $left ]]; then echo "FAIL: $1 left $left"; failed=1; fi
  rm -rf "${TMPDIR:?}"/*
}

"$run_fuzz" "$outer/bin/finding" 1 > /dev/null 2>&1
expect "a finding" 137 $?
"$run_fuzz" "$outer/bin/clean" 1 > /dev/null 2>&1
expect "a clean end" 0 $?
"$run_fuzz" "$outer/bin/slow" 1 > /dev/null 2>&1 &
run=$!
for _ in $(seq 50); do [[ -n $(find "$TMPDIR" -name data) ]] && break; sleep 0.1; done
kill -TERM "$run"
wait "$run"
expect "a run stopped by TERM" 143 $?
[[ $failed -eq 0 ]] && echo "run_fuzz.sh left nothing behind"
exit $failed

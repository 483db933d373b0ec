#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a given time.
#
#   fuzz/run.sh [-t SECONDS] [-j PARALLEL] [-w WORKERS] [-b BUILD_DIR] [TARGET...]
#
# TARGET is dxf, profile or input (all three when none is named). At most
# PARALLEL targets (default 3) run at once, each in libFuzzer's fork mode on
# WORKERS processes (default 1), so that a finding is kept and the run goes
# on; findings are in BUILD_DIR/artifacts/TARGET, logs in BUILD_DIR/logs.
# Not part of test.sh: a finding goes, minimised, into
# tests/fixtures/fuzz/TARGET, which the regression test replays.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=1200
parallel=3
workers=1
build="$root/build-fuzz"
while getopts "t:j:w:b:" opt; do
    case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    w) workers=$OPTARG ;;
    b) build=$OPTARG ;;
    *) sed -n '2,13p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(dxf profile input)
for t in "${targets[@]}"; do
    case $t in dxf | profile | input) ;; *) echo "unknown target: $t" >&2; exit 2 ;; esac
done

# clang and its libFuzzer runtime besides what every build needs.
source "$root/scripts/setup.sh"
kx_packages+=(clang libclang-rt-14-dev)
kx_install_missing

# The gcc build guards the warnings; clang warns of other things, so only
# the fuzz targets themselves are built with -Werror here.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKX_WERROR=OFF -DKX_FUZZ=ON -DKX_SANITIZE=ON -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j4 --target "${targets[@]/#/fuzz_}"

shared="$root/../shared/drawings"
# The files each target starts from: its own seeds, the findings kept as
# regression fixtures, and the project's files of its kind; for DXF also the
# shared drawings, the real ones cut into pieces the fuzzer can work on.
seed_files() {
    find "$here/seeds/$1" "$root/tests/fixtures/fuzz/$1" -type f 2>/dev/null || true
    local ext
    case $1 in dxf) ext=dxf ;; profile) ext=ini ;; input) ext=scr ;; esac
    find "$root/tests/fixtures" -path "$root/tests/fixtures/fuzz" -prune -o -type f -name "*.$ext" -print
    if [ "$1" = dxf ] && [ -d "$shared" ]; then
        find "$shared" -path "$shared/real" -prune -o -type f -name '*.dxf' -size -64k -print
        if [ -d "$shared/real" ]; then
            local pieces="$build/pieces/dxf"
            rm -rf "$pieces"
            find "$shared/real" -type f -name '*.dxf' -print0 |
                xargs -0 python3 "$here/cut_seeds.py" --max "$(max_len dxf)" "$pieces" >&2
            find "$pieces" -type f
        fi
    fi
    return 0
}
max_len() {
    case $1 in dxf) echo 65536 ;; *) echo 4096 ;; esac
}

# Runs one target until its time is used; prints its figures at the end.
run_target() {
    local t=$1 exe="$build/fuzz/fuzz_$1"
    local corpus="$build/corpus/$t" artifacts="$build/artifacts/$t/" log="$build/logs/$t.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    : >"$log"
    local seeds=("$build/seeds/$t")
    rm -rf "${seeds[0]}" && mkdir -p "${seeds[0]}"
    local n=0
    while read -r f; do
        n=$((n + 1))
        cp "$f" "${seeds[0]}/$n-$(basename "$f")"
    done < <(seed_files "$t")
    local dict=()
    [ -f "$here/$t.dict" ] && dict=(-dict="$here/$t.dict")
    local start=$SECONDS left runs=0 execs last
    # Fork mode: each worker runs a share of the inputs; a crash, leak,
    # time-out or memory blow-up is written to the artifacts and the run
    # goes on. A run that stops all the same is started again on its corpus.
    while left=$((seconds - (SECONDS - start))) && [ "$left" -gt 5 ] && [ "$runs" -lt 50 ]; do
        runs=$((runs + 1))
        echo "=== run $runs" >>"$log"
        "$exe" "$corpus" "${seeds[@]}" "${dict[@]}" -max_total_time="$left" -max_len="$(max_len "$t")" \
            -fork="$workers" -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
            -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
            -artifact_prefix="$artifacts" >>"$log" 2>&1 && break
        # Seeds go in once: a restart goes on from the corpus it has.
        seeds=()
    done
    # Executions: the last count each run printed, added up over the runs.
    execs=$(awk '/^=== run/ { n += run; run = 0 } /^#[0-9]+/ { v = substr($1, 2) + 0; if (v > run) run = v }
                 END { print n + run }' "$log")
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo 'cov: ? ft: ?')
    printf '%-8s %12s execs  %s  corpus %s  findings %s  (%s seeds, %s workers, %s runs)\n' "$t" "$execs" \
        "$last" "$(find "$corpus" -type f | wc -l)" \
        "$(find "$artifacts" -type f -name '*-*' | wc -l)" "$n" "$workers" "$runs"
}

mkdir -p "$build/logs"
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    run_target "$t" >"$build/logs/$t.summary" 2>&1 &
done
wait
for t in "${targets[@]}"; do
    cat "$build/logs/$t.summary"
done
ls "$build"/artifacts/*/ 2>/dev/null | grep -E '^(crash|leak|timeout|oom|slow-unit)-' >/dev/null &&
    echo "findings: see $build/artifacts" || true

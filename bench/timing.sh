# Setup and timing shared by the benchmark scripts; sourced, not run. Needs python3 and GNU time (/usr/bin/time).
#
#   prepareBench NAME [SCRIVLET_MAKE [CORPUS_WRITER]]
#                                    sets maker and writer (by default those of build/), stops the script
#                                    NAME when one of them or GNU time is missing, and makes the scratch
#                                    folder $scratch, removed on exit, with TMPDIR inside it: the maker's
#                                    temporary files then lie beside the corpus and the outputs
#   writeCorpus FOLDER               writes the corpus that CORPUS names into FOLDER: "KIND:COUNT:SIZE"
#                                    parts, blank-separated (kinds as scrivlet_bench_corpus takes them);
#                                    by default the bench corpus, prose:PROSE_COUNT:PROSE_SIZE and
#                                    html:HTML_COUNT:HTML_SIZE (1000, 102400, 200 and 204800); then reads
#                                    it once, so that it is timed from the page cache, and sets 'sources'
#   timed [--in FOLDER] COMMAND...   prints "WALL CPU PEAK" for one run of COMMAND
#   alternate NAME_A ARRAY_A NAME_B ARRAY_B [PREPARE]
#                                    runs the commands held in the arrays named ARRAY_A and ARRAY_B in
#                                    turn, REPETITIONS times (default 5), calling the function PREPARE
#                                    before each pair; prints every run, then each command's minimum and
#                                    median and the ratio B/A
#
# WALL is wall-clock seconds, what a user waits; CPU is user + system seconds, which other processes
# on a busy machine disturb less; PEAK is the peak resident memory in MiB. GNU time starts COMMAND:
# a process keeps the peak of the one it was forked from, and time's own is small, where a Python's
# would be charged too. A command held in an array may start with "--in FOLDER" to run inside FOLDER.

timed() {
    local folder=.
    if [ "$1" = --in ]; then
        folder=$2
        shift 2
    fi
    local peakFile
    peakFile=$(mktemp)
    python3 - "$folder" "$peakFile" "$@" <<'PY'
import os, subprocess, sys, time
folder, peak_file, command = sys.argv[1], sys.argv[2], sys.argv[3:]
start = time.perf_counter()
child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file] + command, cwd=folder)
_, status, usage = os.wait4(child.pid, 0)  # the usage of time and of the command it waited for
wall = time.perf_counter() - start
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit(f"{command[0]} failed")
with open(peak_file) as peak:
    kib = int(peak.read().split()[-1])
print(f"{wall:.3f} {usage.ru_utime + usage.ru_stime:.3f} {kib / 1024:.1f}")
PY
    local status=$?
    rm -f "$peakFile"
    return $status
}

alternate() {
    local nameA=$1 nameB=$3 prepare=${5:-}
    local -n commandA=$2 commandB=$4
    local results=() i wallA cpuA peakA wallB cpuB peakB
    echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
    for ((i = 1; i <= ${REPETITIONS:-5}; i++)); do
        [ -z "$prepare" ] || "$prepare"
        # Each command starts with the last one's writes on the disk.
        sync
        read -r wallA cpuA peakA < <(timed "${commandA[@]}") || return 1
        sync
        read -r wallB cpuB peakB < <(timed "${commandB[@]}") || return 1
        [ -n "$wallA" ] && [ -n "$wallB" ] || { echo "timing.sh: a timed command failed" >&2; return 1; }
        echo "run $i: $nameA $wallA s (CPU $cpuA s, peak $peakA MiB), $nameB $wallB s (CPU $cpuB s, peak $peakB MiB)"
        results+=("$wallA $cpuA $wallB $cpuB")
    done
    echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
    python3 - "$nameA" "$nameB" "${results[@]}" <<'PY'
import statistics, sys
name_a, name_b = sys.argv[1], sys.argv[2]
runs = [[float(x) for x in run.split()] for run in sys.argv[3:]]
wall_a, cpu_a, wall_b, cpu_b = (list(column) for column in zip(*runs))
for name, wall, cpu in ((name_a, wall_a, cpu_a), (name_b, wall_b, cpu_b)):
    print(f"{name}: wall min {min(wall):.3f} s, median {statistics.median(wall):.3f} s; "
          f"CPU median {statistics.median(cpu):.3f} s")
pairs = statistics.median(b / a for a, b in zip(wall_a, wall_b))
print(f"{name_b}/{name_a}: wall {statistics.median(wall_b) / statistics.median(wall_a):.2f} (medians), "
      f"{pairs:.2f} (median of the pairs), {min(wall_b) / min(wall_a):.2f} (minimums); "
      f"CPU {statistics.median(cpu_b) / statistics.median(cpu_a):.2f} (medians)")
PY
}

prepareBench() {
    local name=$1 top tool
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    maker=$(realpath "${2:-$top/build/cli/scrivlet-make}")
    writer=$(realpath "${3:-$top/build/bench/scrivlet_bench_corpus}")
    for tool in "$maker" "$writer" /usr/bin/time; do
        [ -x "$tool" ] || { echo "$name: $tool is missing; build it first" >&2; exit 1; }
    done
    scratch=$(mktemp -d -t "scrivlet-${name%.sh}.XXXXXX")
    trap 'rm -rf "$scratch"' EXIT
    export TMPDIR=$scratch/tmp
    mkdir "$TMPDIR"
}

writeCorpus() {
    local folder=$1 part kind count size
    mkdir -p "$folder"
    for part in ${CORPUS:-prose:${PROSE_COUNT:-1000}:${PROSE_SIZE:-102400} html:${HTML_COUNT:-200}:${HTML_SIZE:-204800}}; do
        IFS=: read -r kind count size <<<"$part"
        "$writer" "$kind" "$count" "$size" "$folder"
    done
    sources=("$folder"/*)
    echo "corpus: ${#sources[@]} files, $(du -sh --apparent-size "$folder" | cut -f1) in $folder"
    cat "${sources[@]}" >/dev/null
}

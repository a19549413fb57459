"""Compile cost: instructions per source line, peak memory and best wall time of tarn
(source to object module, the linker a stand-in) against tcc -c on the C twin.

Instructions come from callgrind: exact and repeatable where wall times on a shared
machine are not. Peak memory is the largest resident set from wait4. Wall times are
the best of several runs, tarn and tcc interleaved.
"""

import re
import subprocess

import generate
from compile_speed import prepare_object_home
from measure import format_table, run_measured, thousands

COLLECTED = re.compile(r"Collected\s*:\s*(\d+)")


def instructions(argv, directory, timeout):
    """Instructions the program executes, counted by callgrind (children not followed:
    for tarn the stand-in linker does not count)."""
    run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                         + argv, cwd=directory, capture_output=True, text=True,
                         timeout=timeout)
    found = COLLECTED.search(run.stderr)
    return int(found.group(1)) if found else None


def measure(tools, directory, runs, timeout):
    """Per tool: (instructions, peak KiB, best seconds)."""
    best = {name: None for name in tools}
    peak = {name: 0 for name in tools}
    for _ in range(runs):
        for name, argv in tools.items():
            run = run_measured(argv, directory, timeout)
            if run.code not in (0, 1):
                raise RuntimeError(f"{name} failed: {run.output[-500:]}")
            peak[name] = max(peak[name], run.peak_kib)
            if best[name] is None or run.seconds < best[name]:
                best[name] = run.seconds
    return {name: (instructions(argv, directory, timeout), peak[name], best[name])
            for name, argv in tools.items()}


def quotient(mine, theirs):
    return f"{mine / theirs:.2f}" if mine and theirs else "n/a"


def run(dist, work, sizes, runs, timeout, log):
    home = prepare_object_home(dist, work)
    rows, ratio_rows = [], []
    for size in sizes:
        directory = work / f"cost-{size}"
        directory.mkdir(parents=True, exist_ok=True)
        lines, _ = generate.generate(size, directory / "prog.bas", directory / "prog.c")
        tools = {"tarn .bas -> .obj": [str(home / "tarn"), "prog.bas"],
                 "tcc -c": ["tcc", "-c", "-o", "prog.o", "prog.c"]}
        log(f"compile cost: {thousands(size)} lines")
        found = measure(tools, directory, runs, timeout)
        for index, (name, (count, peak_kib, seconds)) in enumerate(found.items()):
            rows.append([thousands(size) if index == 0 else "", name,
                         thousands(round(count / lines)) if count else "n/a",
                         f"{peak_kib / 1024:.1f}", f"{seconds * 1000:.0f}"])
        (tarn_count, tarn_peak, tarn_seconds), (tcc_count, tcc_peak, tcc_seconds) = \
            found.values()
        ratio_rows.append([thousands(size), quotient(tarn_count, tcc_count),
                           quotient(tarn_peak, tcc_peak), quotient(tarn_seconds, tcc_seconds)])
    return "\n\n".join([
        format_table(["program", "tool", "instructions/line", "peak MiB", "best ms"], rows,
                     f"Compile cost (callgrind instructions per BASIC line, peak resident "
                     f"memory, best of {runs} interleaved wall times)", text_columns=2),
        format_table(["program", "instructions", "peak memory", "wall time"], ratio_rows,
                     "Cost ratio tarn/tcc (below 1: tarn needs less)"),
    ])

"""Compile speed: tarn against tcc and gcc on equivalent generated programs.

tarn is timed from source to object module (a stand-in linker only notes the object,
see object-only-linker.sh) and from source to executable with each tool set: the home
directory's own tarnlink and tarnrc, and the LLVM tools of the second home directory
dist-llvm beside it. The peers compile the equivalent C program to an object file, and
tcc also to a (native) executable.
"""

import os
import shutil
from dataclasses import dataclass
from pathlib import Path

import generate
from measure import format_table, median_seconds, ratio, run_measured, thousands

HERE = Path(__file__).resolve().parent
NOT_YET = "n/a (does not compile yet)"
FAILED = "n/a (failed)"


@dataclass
class Tool:
    name: str
    language: str  # "basic" or "c": which of the two programs it compiles
    argv: list  # the command; the program's file name is appended


@dataclass
class Result:
    lines: int
    seconds: float = None  # median; None when it did not compile
    peak_kib: int = 0  # largest over the runs
    failure: str = None  # cell text when it did not compile
    detail: str = ""  # the reason, for the notes under the table


def prepare_object_home(dist, work):
    """A home directory whose linker is the stand-in: tarn finds its tools beside
    itself, so the compiler is copied there, not linked."""
    home = work / "home-object"
    home.mkdir(parents=True, exist_ok=True)
    shutil.copy2(dist / "tarn", home / "tarn")
    for name in ("TarnRT11.lib", "lib", "tarnrc"):
        link = home / name
        if not link.exists():
            link.symlink_to(dist / name)
    shutil.copy2(HERE / "object-only-linker.sh", home / "tarnlink")
    return home


def tools(dist, object_home):
    llvm_home = dist.parent / "dist-llvm"
    return [
        Tool("tarn .bas -> .obj", "basic", [str(object_home / "tarn")]),
        Tool("tarn .bas -> .exe tarnlink", "basic", [str(dist / "tarn")]),
        Tool("tarn .bas -> .exe lld-link", "basic", [str(llvm_home / "tarn")]),
        Tool("tcc -c", "c", ["tcc", "-c", "-o", "prog.o"]),
        Tool("tcc -> exe", "c", ["tcc", "-o", "prog"]),
        Tool("gcc -O0 -c", "c", ["gcc", "-O0", "-c", "-o", "prog.o"]),
    ]


def first_error(output):
    lines = output.replace("\r", "").splitlines()
    for index, line in enumerate(lines):
        if line.startswith("ERROR "):
            where = next((l for l in reversed(lines[:index]) if l.startswith("In ")), "")
            return f"{line} ({where.rsplit(': ', 1)[-1]})" if where else line
    return lines[-1] if lines else "no output"


def compiled(tool, directory, run):
    """Did this run produce what the tool is timed for?"""
    if run.code is None or run.code < 0:
        return False
    if tool.language == "c":
        return run.code == 0 and (directory / ("prog" if "exe" in tool.name else "prog.o")).exists()
    if "obj" in tool.name:
        return (directory / "object-size").exists()
    # Exit code 1 is a warning: the executable is still made.
    return run.code in (0, 1) and (directory / "prog.exe").exists()


def clean(directory):
    for name in ("prog", "prog.o", "prog.exe", "prog.obj", "object-size", "link.cmd"):
        (directory / name).unlink(missing_ok=True)


def measure(tool, directory, lines, runs, timeout):
    source = "prog.bas" if tool.language == "basic" else "prog.c"
    result = Result(lines)
    samples = []
    for _ in range(runs):
        clean(directory)
        run = run_measured(tool.argv + [source], directory, timeout)
        if not compiled(tool, directory, run):
            if run.code is None:
                result.failure, result.detail = FAILED, f"no result within {timeout} s"
            elif run.code < 0:
                result.failure, result.detail = FAILED, f"killed by signal {-run.code}"
            elif tool.language == "basic":
                result.failure, result.detail = NOT_YET, first_error(run.output)
            else:
                result.failure, result.detail = FAILED, first_error(run.output)
            return result
        samples.append(run)
        result.peak_kib = max(result.peak_kib, run.peak_kib)
    clean(directory)
    result.seconds = median_seconds(samples)
    return result


def run(dist, work, sizes, runs, timeout, log):
    work.mkdir(parents=True, exist_ok=True)
    all_tools = tools(dist, prepare_object_home(dist, work))
    results = {}  # (size, tool name) -> Result
    for size in sizes:
        directory = work / f"lines-{size}"
        directory.mkdir(exist_ok=True)
        counts = dict(zip(("basic", "c"), generate.generate(
            size, directory / "prog.bas", directory / "prog.c")))
        for tool in all_tools:
            earlier = [results[(s, tool.name)] for s in sizes if (s, tool.name) in results]
            if any(r.failure for r in earlier):
                # A smaller program already failed; the larger one has the same constructs.
                results[(size, tool.name)] = Result(counts[tool.language], None, 0,
                                                    earlier[-1].failure, earlier[-1].detail)
                continue
            log(f"compile speed: {tool.name} on {thousands(size)} lines")
            results[(size, tool.name)] = measure(tool, directory, counts[tool.language],
                                                 runs, timeout)
    return report(sizes, all_tools, results, runs)


def seconds_cell(result):
    return result.failure or f"{result.seconds:.3f}"


def report(sizes, all_tools, results, runs):
    rows = []
    for size in sizes:
        for index, tool in enumerate(all_tools):
            result = results[(size, tool.name)]
            done = result.failure is None
            rows.append([
                thousands(size) if index == 0 else "",
                tool.name,
                thousands(result.lines),
                seconds_cell(result),
                thousands(round(result.lines / result.seconds)) if done and result.seconds else "",
                f"{result.peak_kib / 1024:.1f}" if done else "",
            ])
    sections = [format_table(
        ["program", "tool", "lines", "seconds", "lines/s", "peak MiB"], rows,
        f"Compile speed (median of {runs} runs; the program size is its BASIC line count)",
        text_columns=2)]

    speed_rows = []
    tarn_tools = [tool for tool in all_tools if tool.language == "basic"]
    peers = [tool for tool in all_tools if tool.language == "c"]
    for size in sizes:
        row = [thousands(size)]
        for tarn in tarn_tools:
            for peer in peers:
                mine, theirs = results[(size, tarn.name)], results[(size, peer.name)]
                row.append(ratio(theirs.seconds, mine.seconds))
        speed_rows.append(row)
    speed_headers = ["program"] + [f"{t.name.split()[-1]} vs {p.name}"
                                   for t in tarn_tools for p in peers]
    sections.append(format_table(
        speed_headers, speed_rows,
        "Speed ratio tarn/peer = peer's seconds / tarn's seconds on the equivalent program "
        "(above 1: tarn is faster)"))

    growth_rows = []
    for tool in all_tools:
        row = [tool.name]
        for smaller, larger in zip(sizes, sizes[1:]):
            row.append(ratio(results[(larger, tool.name)].seconds,
                             results[(smaller, tool.name)].seconds))
        growth_rows.append(row)
    if len(sizes) > 1:
        sections.append(format_table(
            ["tool"] + [f"{thousands(a)} -> {thousands(b)}" for a, b in zip(sizes, sizes[1:])],
            growth_rows,
            "Growth of the time with the program size (a linear compiler grows by the size "
            "factor)"))

    notes = sorted({f"{name}: {r.detail}" for (size, name), r in results.items() if r.failure})
    if notes:
        sections.append("Why n/a:\n" + "\n".join(f"  {note}" for note in notes))
    return "\n\n".join(sections)

"""Program speed: classic kernels written in Tarnwick BASIC and in C, all run under Wine.

Every kernel in kernels/ is NAME.bas with its C twin NAME.c; both print the same
result lines, which are compared before any time is reported. The BASIC is compiled by
tarn with and without -O (the optimizer), the C is built with i686-w64-mingw32-gcc at
-O0 and -O2, statically. A second table gives the executable sizes of the kernels and
the examples with and without -O. A program's time is its wall time
under Wine minus the median time of an empty program (Wine's own start-up).
"""

import shutil
from dataclasses import dataclass
from pathlib import Path

from compile_speed import FAILED, NOT_YET, first_error
from measure import format_table, median_seconds, ratio, run_measured

HERE = Path(__file__).resolve().parent
KERNELS = HERE / "kernels"
EXAMPLES = HERE.parent / "examples"
WINE_RUN = HERE.parent / "tests" / "lib" / "wine-run"
WRONG = "n/a (wrong result)"
BASELINE = "empty"


@dataclass
class Program:
    exe: str = None  # file name of the built executable
    seconds: float = None  # median run time less Wine's start-up
    output: str = None
    failure: str = None  # cell text when there is no time
    detail: str = ""


def kernel_names():
    return sorted(path.stem for path in KERNELS.glob("*.bas"))


def normalized(output):
    """Result lines without carriage returns and surrounding blanks (STR$ of a positive
    number starts with a blank in BASIC, printf has none)."""
    return [line.strip() for line in output.replace("\r", "").splitlines()]


def build_c(name, level, directory, timeout):
    exe = f"{name}-gcc-{level}.exe"
    run = run_measured(["i686-w64-mingw32-gcc", f"-{level}", "-static", "-o", exe,
                        f"{name}.c"], directory, timeout)
    if run.code != 0:
        return Program(failure=FAILED, detail=f"{name}.c at -{level}: {first_error(run.output)}")
    return Program(exe=exe)


def build_tarn(tarn, name, directory, timeout, options=()):
    """Compiles NAME.bas; with options, a copy NAME-O.bas, so both executables stay."""
    stem = name if not options else f"{name}-O"
    if options:
        shutil.copy2(directory / f"{name}.bas", directory / f"{stem}.bas")
    exe = f"{stem}.exe"
    (directory / exe).unlink(missing_ok=True)
    run = run_measured([str(tarn), *options, f"{stem}.bas"], directory, timeout)
    # Exit code 1 is a warning: the executable is still made.
    if run.code in (0, 1) and (directory / exe).exists():
        return Program(exe=exe)
    if run.code is None or run.code < 0:
        return Program(failure=FAILED, detail=f"{name}.bas: tarn crashed or hung")
    return Program(failure=NOT_YET, detail=f"{name}.bas: {first_error(run.output)}")


def crash_line(output):
    """The line of a program's output that says what went wrong (Wine reports an
    unhandled exception with a whole register dump)."""
    lines = [line.strip() for line in output.replace("\r", "").splitlines() if line.strip()]
    for line in lines:
        if "exception" in line.lower() or "fault" in line.lower():
            return line
    return lines[-1] if lines else "no output"


def time_program(program, directory, runs, timeout, env, startup):
    samples = []
    for _ in range(runs):
        run = run_measured([str(WINE_RUN), "--timeout", str(timeout), f"./{program.exe}"],
                           directory, timeout + 30, env)
        if run.code != 0:
            program.failure = FAILED
            program.detail = f"{program.exe}: exit code {run.code}: {crash_line(run.output)}"
            return
        samples.append(run)
        program.output = run.output
    program.seconds = max(0.0, median_seconds(samples) - startup)


def run(dist, work, runs, timeout, env, log):
    directory = work / "programs"
    directory.mkdir(parents=True, exist_ok=True)
    for source in list(KERNELS.glob("*.bas")) + list(KERNELS.glob("*.c")):
        shutil.copy2(source, directory / source.name)

    baseline = build_c(BASELINE, "O2", directory, timeout)
    if baseline.failure:
        return f"Program speed: the empty C program does not build: {baseline.detail}"
    time_program(baseline, directory, 1, timeout, env, 0.0)  # starts the Wine server
    time_program(baseline, directory, max(runs, 5), timeout, env, 0.0)
    if baseline.failure:
        return f"Program speed: Wine does not run programs: {baseline.detail}"
    startup = baseline.seconds

    results = {}
    for name in kernel_names():
        log(f"program speed: {name}")
        programs = {
            "tarn": build_tarn(dist / "tarn", name, directory, timeout),
            "tarn -O": build_tarn(dist / "tarn", name, directory, timeout, ["-O"]),
            "gcc -O0": build_c(name, "O0", directory, timeout),
            "gcc -O2": build_c(name, "O2", directory, timeout),
        }
        for program in programs.values():
            if not program.failure:
                time_program(program, directory, runs, timeout, env, startup)
        check_results(name, programs)
        results[name] = programs
    return report(results, runs, startup) + "\n\n" + size_report(dist, directory, results, timeout)


def exe_size(directory, program):
    return "n/a" if program.failure else str((directory / program.exe).stat().st_size)


def size_report(dist, directory, kernels, timeout):
    """Executable bytes with and without -O: the kernels, then every example."""
    rows = [[name, exe_size(directory, p["tarn"]), exe_size(directory, p["tarn -O"])]
            for name, p in kernels.items()]
    for example in sorted(EXAMPLES.glob("*.bas")):
        shutil.copy2(example, directory / example.name)
        plain = build_tarn(dist / "tarn", example.stem, directory, timeout)
        optimized = build_tarn(dist / "tarn", example.stem, directory, timeout, ["-O"])
        rows.append([f"examples/{example.name}", exe_size(directory, plain),
                     exe_size(directory, optimized)])
    return format_table(["program", "tarn bytes", "tarn -O bytes"], rows,
                        "Executable size with and without the optimizer")


def check_results(name, programs):
    """Every program must print what gcc -O0 printed; a time of a wrong program is void."""
    reference = programs["gcc -O0"]
    if reference.failure:
        return
    for tool, program in programs.items():
        if program.failure or normalized(program.output) == normalized(reference.output):
            continue
        program.failure = WRONG
        program.detail = (f"{name} by {tool} printed {normalized(program.output)}, "
                          f"gcc -O0 printed {normalized(reference.output)}")
        program.seconds = None


def report(results, runs, startup):
    rows = []
    for name, programs in results.items():
        tarn = programs["tarn"]
        row = [name]
        row += [p.failure or f"{p.seconds:.3f}" for p in programs.values()]
        row += [ratio(tarn.seconds, programs["gcc -O0"].seconds),
                ratio(tarn.seconds, programs["gcc -O2"].seconds),
                ratio(programs["tarn -O"].seconds, programs["gcc -O2"].seconds)]
        rows.append(row)
    table = format_table(
        ["kernel", "tarn s", "tarn -O s", "gcc -O0 s", "gcc -O2 s", "tarn/gcc-O0", "tarn/gcc-O2",
         "tarn -O/gcc-O2"], rows,
        f"Program speed under Wine (median of {runs} runs, less {startup:.3f} s of Wine "
        "start-up; ratio = tarn's time / gcc's time, above 1: tarn is slower)")
    notes = [p.detail for programs in results.values() for p in programs.values() if p.failure]
    if notes:
        table += "\n\nWhy n/a:\n" + "\n".join(f"  {note}" for note in notes)
    return table

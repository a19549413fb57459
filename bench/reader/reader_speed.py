#!/usr/bin/env python3
"""Reading speed of tarn's source reader: how long tarn takes to read sources of
100 000 lines that hold only comments, directives and continuation lines, and sources
whose statement lines go through many macros (read in the optimizing first pass, which
preprocesses every line and compiles none).

    python3 bench/reader/reader_speed.py [--tarn build/dist/tarn] [--lines 100000]

Prints a table; never fails on a slow result.
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def directives_source(lines):
    """Comments, REM lines, defines, conditionals and continued directive lines."""
    units = [
        "' a comment line with some words in it",
        "REM another comment",
        "$DEFINE NAME{n}",
        "$IFDEF NAME{n}",
        "$DEFINE INSIDE{n}, OTHER{n} value {n}",
        "$ELSE",
        "$MACRO UNUSED{n} never used",
        "$ENDIF",
        "$UNDEF OTHER{n} ' trailing comment",
        "$DEFINE CONTINUED{n} first part _",
        "   second part _",
        "   third part",
        "",
    ]
    return "\r\n".join(units[i % len(units)].format(n=i) for i in range(lines)) + "\r\n"


def macro_source(lines, macros=1000):
    """Many macros, then statement lines (some continued) that use a few of them."""
    head = [f"$MACRO MAC{i} ({i} + 1)" for i in range(macros)]
    body = []
    while len(head) + len(body) < lines:
        n = len(body)
        body.append(f"total = total + MAC{n % macros} * factor ' running sum {n}")
        body.append(f'text$ = "line {n}: " + STR$(total) + _')
        body.append('   " done"')
    return "\r\n".join((head + body)[:lines]) + "\r\n"


def time_tarn(tarn, source, options, runs):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "bench.bas"), "w", newline="") as out:
            out.write(source)
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            subprocess.run([tarn, *options, "bench.bas"], cwd=work,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tarn", default=os.path.join(ROOT, "build", "dist", "tarn"))
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()

    rows = [
        ("comments, directives, continuations", directives_source(args.lines), []),
        ("1000 macros, statement lines (-O pass)", macro_source(args.lines), ["-O"]),
    ]
    print(f"{'source':42} {'lines':>8} {'seconds':>8} {'lines/s':>10}")
    for name, source, options in rows:
        seconds = time_tarn(args.tarn, source, options, args.runs)
        print(f"{name:42} {args.lines:8d} {seconds:8.3f} {args.lines / seconds:10.0f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the benchmarks and prints their tables: compile speed against tcc and gcc,
program speed against i686-w64-mingw32-gcc under Wine, and the speed of the source
reader and of the assembler.
Never fails because tarn cannot compile something yet: such cells read
"n/a (does not compile yet)"."""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

import compile_cost
import compile_speed
import program_speed

REPO = Path(__file__).resolve().parent.parent


def parse(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=REPO / "build",
                        help="build directory with dist/ and wineprefix/ (default: build)")
    parser.add_argument("--work", type=Path, help="scratch directory (default: BUILD/bench)")
    parser.add_argument("--sizes", default="10000,100000,1000000",
                        help="BASIC line counts of the compile-speed programs")
    parser.add_argument("--cost-sizes", default="200000,1000000",
                        help="BASIC line counts of the compile-cost table (callgrind)")
    parser.add_argument("--runs", type=int, default=3, help="timed runs of every measurement")
    parser.add_argument("--timeout", type=int, default=1800, help="seconds allowed per run")
    parser.add_argument("--only", choices=["compile", "cost", "programs", "reader", "asm"],
                        help="run one benchmark")
    parser.add_argument("--quick", action="store_true",
                        help="sizes 10000,100000 and one run: a fast look, not for quoting")
    args = parser.parse_args(argv)
    if args.quick:
        args.sizes, args.cost_sizes, args.runs = "10000,100000", "200000", 1
    args.sizes = [int(size) for size in args.sizes.split(",")]
    args.cost_sizes = [int(size) for size in args.cost_sizes.split(",")]
    args.build = args.build.resolve()
    args.work = (args.work or args.build / "bench").resolve()
    return args


def stage_table(title, argv):
    """The table printed by one of the stage benchmarks, under its title."""
    if not Path(argv[0]).exists():
        return f"{title}\n\n{argv[0]} is not built"
    finished = subprocess.run(argv, capture_output=True, text=True)
    return f"{title}\n\n" + (finished.stdout or finished.stderr).rstrip()


def reader_speed(dist, runs):
    script = Path(__file__).resolve().parent / "reader" / "reader_speed.py"
    return stage_table("Source reading (bench/reader/reader_speed.py)",
                       [sys.executable, str(script), "--tarn", str(dist / "tarn"),
                        "--runs", str(runs)])


def assembler_speed(build, runs):
    program = build / "tests" / "asm" / "bench-asm" / "asm_speed"
    return stage_table("Assembler (bench/asm/asm_speed.cpp)",
                       [str(program), "--runs", str(max(runs, 5)),
                        "--object", str(build / "bench" / "asm_speed.obj")])


def main(argv):
    args = parse(argv)
    dist = args.build / "dist"
    if not (dist / "tarn").exists():
        print(f"bench: {dist / 'tarn'} is missing; build first (bash scripts/build.sh)")
        return 1
    env = dict(os.environ, WINEPREFIX=str(args.build / "wineprefix"))
    started = time.monotonic()

    def log(text):
        print(f"[{time.monotonic() - started:7.1f} s] {text}", file=sys.stderr, flush=True)

    tables = []
    if args.only in (None, "compile"):
        tables.append(compile_speed.run(dist, args.work, args.sizes, args.runs, args.timeout,
                                        log))
    if args.only in (None, "compile", "cost"):
        tables.append(compile_cost.run(dist, args.work, args.cost_sizes, args.runs,
                                       args.timeout, log))
    if args.only in (None, "programs"):
        tables.append(program_speed.run(dist, args.work, args.runs, args.timeout, env, log))
    if args.only in (None, "reader"):
        log("source reading")
        tables.append(reader_speed(dist, args.runs))
    if args.only in (None, "asm"):
        log("assembler")
        tables.append(assembler_speed(args.build, args.runs))
    print("\n\n".join(tables))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

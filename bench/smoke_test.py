#!/usr/bin/env python3
"""Quick check of the benchmark's programs (part of the test suite; the benchmark
itself is not): the generator writes BASIC programs of exactly the requested size and
C programs that tcc compiles, and every kernel's C twin compiles."""

import subprocess
import sys
import tempfile
from pathlib import Path

import generate

HERE = Path(__file__).resolve().parent


def check_generated(directory, failures):
    smallest = len(generate.BASIC_HEADER) + len(generate.BASIC_FOOTER)
    for lines in (smallest, 1000, 10007):
        basic, c = directory / f"g{lines}.bas", directory / f"g{lines}.c"
        generate.generate(lines, basic, c)
        with open(basic, newline="") as text:
            written = text.read().split("\r\n")[:-1]
        if len(written) != lines:
            failures.append(f"{lines}-line program has {len(written)} lines")
        compiled = subprocess.run(["tcc", "-c", "-o", directory / "g.o", c],
                                  capture_output=True, text=True)
        if compiled.returncode != 0:
            failures.append(f"C twin of the {lines}-line program: {compiled.stderr.strip()}")


def check_kernels(directory, failures):
    for source in sorted((HERE / "kernels").glob("*.c")):
        compiled = subprocess.run(["tcc", "-c", "-o", directory / "k.o", source],
                                  capture_output=True, text=True)
        if compiled.returncode != 0:
            failures.append(f"{source.name}: {compiled.stderr.strip()}")
    for source in sorted((HERE / "kernels").glob("*.bas")):
        if not source.with_suffix(".c").exists():
            failures.append(f"{source.name} has no C twin")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as directory:
        check_generated(Path(directory), failures)
        check_kernels(Path(directory), failures)
    for failure in failures:
        print(f"FAIL {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Run-time errors of compiled programs end with their exit code and their message.

    runtime_errors.py TARN WINE_RUN

Each case is a console program that must stop with a fatal run-time error: the
message on standard error (a console program writes it there as well as in the
message box, which returns at once under Wine without a display) and the exit code
error code + 1, never a crash. A case whose program tarn cannot compile yet is
reported as not compiled; when no case compiles the test is skipped (exit code 77).
"""

import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
NO_SUCH_LIBRARY = "tarn-no-such-library.dll"
NO_SUCH_FUNCTION = "TarnNoSuchFunction"

# name, source lines, exit code, texts the message must hold
CASES = [
    ("array-index", [
        "$ARRAYPOS ON",
        "DIM a(10) AS LONG, i AS LONG",
        "i = 1000",
        "a(i) = 1",
    ], 4, ["Array index error"]),
    ("array-index-negative", [
        "$ARRAYPOS ON",
        "DIM a(10) AS LONG, i AS LONG",
        "i = -3",
        "PRINT a(i)",
    ], 4, ["Array index error"]),
    ("library-not-found", [
        f'DECLARE FUNCTION Anything LIB "{NO_SUCH_LIBRARY}" (n AS LONG) AS LONG',
    ], 1, ["Library not found", NO_SUCH_LIBRARY]),
    ("function-not-found", [
        f'DECLARE FUNCTION {NO_SUCH_FUNCTION} LIB "kernel32.dll" (n AS LONG) AS LONG',
    ], 2, ["Function not found", NO_SUCH_FUNCTION]),
    # 3.2 GB cannot be had in a 32-bit address space.
    ("array-allocation", [
        "DIM a(400000000) AS DOUBLE",
    ], 3, ["Insufficient memory"]),
    ("string-allocation", [
        "DIM s AS STRING",
        's = "0123456789abcdef"',
        "DO",
        "  s = s + s",
        "LOOP",
    ], 3, ["Insufficient memory"]),
]
NOT_REACHED = "not reached"


def source_of(lines):
    body = ["$APPTYPE CONSOLE"] + lines + [f'PRINT "{NOT_REACHED}"']
    return "".join(line + "\r\n" for line in body)


def run_case(tarn, wine_run, name, lines, code, texts, directory):
    """'passed', 'not compiled: ...' or 'FAIL: ...'."""
    (directory / f"{name}.bas").write_bytes(source_of(lines).encode())
    compiled = subprocess.run([tarn, f"{name}.bas"], cwd=directory, capture_output=True,
                              timeout=120)
    if compiled.returncode not in (0, 1) or not (directory / f"{name}.exe").exists():
        report = compiled.stdout.decode("latin-1").replace("\r", "")
        error = next((l for l in report.splitlines() if l.startswith("ERROR")), report[-200:])
        return f"not compiled: {error}"
    ran = subprocess.run([wine_run, "--timeout", "120", f"./{name}.exe"], cwd=directory,
                         capture_output=True)
    out = ran.stdout.decode("latin-1")
    err = ran.stderr.decode("latin-1")
    if ran.returncode != code:
        return f"FAIL: exit code {ran.returncode}, expected {code}; stderr: {err[-300:]!r}"
    missing = [text for text in texts if text not in err]
    if missing:
        return f"FAIL: standard error {err[-300:]!r} lacks {missing}"
    if NOT_REACHED in out:
        return "FAIL: the program went on after the error"
    return "passed"


def main(argv):
    tarn, wine_run = (str(Path(arg).resolve()) for arg in argv[:2])
    results = []
    with tempfile.TemporaryDirectory(prefix="tarn-runtime-errors-") as root:
        for name, lines, code, texts in CASES:
            directory = Path(root) / name
            directory.mkdir()
            results.append((name, run_case(tarn, wine_run, name, lines, code, texts, directory)))
    for name, result in results:
        print(f"{name}: {result}")
    failed = sum(result.startswith("FAIL") for _, result in results)
    passed = sum(result == "passed" for _, result in results)
    print(f"{passed} passed, {failed} failed")
    if failed:
        return 1
    return 0 if passed else SKIPPED


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

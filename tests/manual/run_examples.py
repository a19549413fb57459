#!/usr/bin/python3
"""Compiles every example program of one manual page and runs the console ones.

    run_examples.py TARN RUN_PROGRAM_CASE PAGE.md

An example is a fenced block marked "basic". A console program ($APPTYPE CONSOLE)
must be followed by a block marked "output" with what it prints, optionally preceded
by an "input" block (its standard input); a line "<!-- exit code: N -->" after the
output gives an exit code other than 0. The program is compiled and run by
run-program-case and its output compared. Every other example (a GUI program) must
compile without a message. Blocks marked otherwise ("syntax", "text") are not
programs and are left alone.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

FENCE = re.compile(r"^```(\w*)\s*$")
EXIT_CODE = re.compile(r"^<!-- exit code: (\d+) -->$")
FILE_NAME = re.compile(r"^<!-- file: ([\w.-]+) -->$")


def blocks(text):
    """Yields (kind, body, line) for fenced blocks and ("exit", code, line) markers."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        match = FENCE.match(lines[i])
        code = EXIT_CODE.match(lines[i].strip())
        named = FILE_NAME.match(lines[i].strip())
        if code:
            yield "exit", code.group(1), i + 1
        elif named:
            yield "file", named.group(1), i + 1
        elif match:
            start = i
            body = []
            i += 1
            while i < len(lines) and lines[i].rstrip() != "```":
                body.append(lines[i])
                i += 1
            if i == len(lines):
                raise SystemExit(f"line {start + 1}: fenced block never closed")
            yield match.group(1), "\n".join(body) + "\n", start + 1
        i += 1


def examples(text):
    found = []
    files = {}
    file_name = None
    for kind, body, line in blocks(text):
        if kind == "file":
            file_name = body
        elif file_name is not None:
            files[file_name] = body
            file_name = None
        elif kind == "basic":
            found.append({"source": body, "line": line, "files": files})
            files = {}
        elif kind in ("input", "output", "exit") and found:
            if kind in found[-1]:
                raise SystemExit(f"line {line}: a second {kind} for one example")
            found[-1][kind] = body
    return found


def is_console(source):
    return re.search(r"^\s*\$APPTYPE\s+CONSOLE\b", source, re.I | re.M) is not None


def main():
    tarn, run_case = str(Path(sys.argv[1]).resolve()), str(Path(sys.argv[2]).resolve())
    page = Path(sys.argv[3])
    found = examples(page.read_text(encoding="utf-8"))
    if not found:
        raise SystemExit(f"{page.name}: no example")
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for number, example in enumerate(found, 1):
            name = f"{page.stem}_{number}"
            where = f"{page.name} line {example['line']}"
            case = Path(work) / f"{name}.bas"
            case.write_text(example["source"].replace("\n", "\r\n"), encoding="latin-1")
            beside = Path(work, f"{name}.files")
            beside.mkdir()
            for file_name, body in example["files"].items():
                Path(beside, file_name).write_bytes(body.replace("\n", "\r\n").encode())
                Path(work, file_name).write_bytes(body.replace("\n", "\r\n").encode())
            if is_console(example["source"]):
                if "output" not in example:
                    print(f"FAIL {where}: a console example without its output block")
                    failures += 1
                    continue
                Path(work, f"{name}.out").write_text(example["output"])
                if "input" in example:
                    Path(work, f"{name}.in").write_text(example["input"])
                if "exit" in example:
                    Path(work, f"{name}.code").write_text(example["exit"])
                result = subprocess.run([run_case, tarn, str(case)],
                                        capture_output=True, text=True)
                ok = result.returncode == 0
                report = result.stdout + result.stderr
            else:
                result = subprocess.run([tarn, case.name], cwd=work,
                                        capture_output=True, text=True, timeout=120)
                ok = result.returncode == 0 and Path(work, f"{name}.exe").exists()
                report = result.stdout + result.stderr
            if ok:
                print(f"ok   {where}")
            else:
                print(f"FAIL {where}\n{report}")
                failures += 1
    print(f"{len(found)} examples, {failures} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

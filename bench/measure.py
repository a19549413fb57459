"""Timed runs of child processes and the plain-text tables the benchmarks print."""

import os
import signal
import statistics
import subprocess
import tempfile
import threading
import time
from dataclasses import dataclass


@dataclass
class Run:
    seconds: float  # wall-clock time from start to exit
    peak_kib: int  # peak resident memory of the process and of every child it waited for
    code: int  # exit code; -signal when killed by a signal; None when the time ran out
    output: str  # standard output and standard error, merged


def run_measured(argv, cwd, timeout, env=None, stdin=subprocess.DEVNULL):
    """Runs argv in cwd and measures its wall time and peak memory.

    The peak memory comes from wait4(), which reports the largest resident set of the
    process and of its waited-for descendants (cc1 under gcc, the linker under tarn).
    A run that exceeds `timeout` seconds is killed with its whole process group.
    """
    with tempfile.TemporaryFile() as captured:
        start = time.perf_counter()
        process = subprocess.Popen(argv, cwd=cwd, env=env, stdin=stdin, stdout=captured,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        timed_out = threading.Event()

        def kill_group():
            timed_out.set()
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

        timer = threading.Timer(timeout, kill_group)
        timer.start()
        try:
            _, status, usage = os.wait4(process.pid, 0)
        finally:
            timer.cancel()
        seconds = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
        captured.seek(0)
        output = captured.read().decode("latin-1")
    code = None if timed_out.is_set() else process.returncode
    return Run(seconds, usage.ru_maxrss, code, output)


def median_seconds(runs):
    return statistics.median(run.seconds for run in runs)


def format_table(headers, rows, title=None, text_columns=1):
    """The first `text_columns` columns left-aligned, the numbers right-aligned, two
    blanks between columns."""
    cells = [[str(cell) for cell in row] for row in [headers] + rows]
    widths = [max(len(row[col]) for row in cells) for col in range(len(headers))]

    def line(row):
        parts = [cell.ljust(width) if col < text_columns else cell.rjust(width)
                 for col, (cell, width) in enumerate(zip(row, widths))]
        return "  ".join(parts).rstrip()

    text = [title, ""] if title else []
    text.append(line(cells[0]))
    text.append("  ".join("-" * width for width in widths))
    text += [line(row) for row in cells[1:]]
    return "\n".join(text)


def thousands(number):
    return f"{number:,}".replace(",", " ")


def ratio(numerator, denominator):
    if numerator is None or denominator is None or denominator == 0:
        return "n/a"
    return f"{numerator / denominator:.2f}"

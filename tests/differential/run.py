#!/usr/bin/env python3
"""Differential run: random programs compiled by tarn, run under Wine, compared with
the reference model; a mismatch is shrunk to a small program and written as a test case.

    run.py --tarn build/dist/tarn --seeds 1-40 [--jobs 4] [--batch 25]
           [--statements 40] [--work DIR] [--found DIR]
           [--no-shrink] [--keep]

WINEPREFIX must name the build's Wine prefix. The exit code is 0 when every program
printed what the model expects, 1 otherwise. See README.md beside this file.
"""
import argparse
import concurrent.futures
import copy
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import generator  # noqa: E402
import model  # noqa: E402
import program as prog  # noqa: E402

WINE_RUN = os.path.join(HERE, "..", "lib", "wine-run")
SHRINK_ROUNDS = 40
PRECEDENCE = ("default", "directive", "option")
SHRINK_GROUP = 30


class Outcome:
    def __init__(self, kind, detail="", output=""):
        self.kind = kind  # "ok", "compile", "exit", "timeout", "output"
        self.detail = detail
        self.output = output

    def __bool__(self):
        return self.kind == "ok"


def compile_source(tarn, source, options, work):
    os.makedirs(work, exist_ok=True)
    for old in ("prog.exe", "prog.bas"):
        if os.path.exists(os.path.join(work, old)):
            os.remove(os.path.join(work, old))
    with open(os.path.join(work, "prog.bas"), "w", newline="\r\n") as f:
        f.write(source)
    try:
        compiled = subprocess.run([tarn] + options + ["prog.bas"], cwd=work, timeout=120,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    except subprocess.TimeoutExpired:
        return Outcome("compile", "tarn timed out")
    text = compiled.stdout.decode("latin-1")
    if compiled.returncode != 0 or not os.path.exists(os.path.join(work, "prog.exe")):
        return Outcome("compile", "tarn exit %d\n%s" % (compiled.returncode, text))
    return Outcome("ok")


def check(tarn, batch, work):
    """Compiles and runs a batch in `work`; compares its output with the model's."""
    compiled = compile_source(tarn, batch.render(), batch.options(), work)
    if not compiled:
        return compiled
    ran = subprocess.run([WINE_RUN, "--timeout", "120", "./prog.exe"], cwd=work,
                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    out = ran.stdout.decode("latin-1").replace("\r", "")
    expected = batch.expected()
    if ran.returncode == 124:
        return Outcome("timeout", "", out)
    if ran.returncode != 0:
        return Outcome("exit", "exit code %d" % ran.returncode, out)
    if out != expected:
        return Outcome("output", first_difference(expected, out), out)
    return Outcome("ok")


def failing_units(tarn, batch, outcome, work):
    """The programs of a failed batch that fail on their own account, with how."""
    if outcome.kind == "compile":
        found = []
        for k, unit in enumerate(batch.units):
            one = prog.Batch([unit], batch.equal_precedence, batch.by_option)
            alone = compile_source(tarn, one.render(), one.options(), work)
            if not alone:
                found.append((k, alone))
        return found
    actual = prog.Batch.split(outcome.output)
    found = []
    for k, unit in enumerate(batch.units):
        expected = unit.run()[:-1]
        if actual.get(k) != expected:
            detail = first_difference(expected, actual.get(k, "<no output>"))
            if outcome.kind == "output":
                found.append((k, Outcome("output", detail)))
            else:
                found.append((k, Outcome(outcome.kind, outcome.detail + "; " + detail)))
                break  # the program ended here
    return found


def first_difference(expected, actual):
    e, a = expected.split("\n"), actual.split("\n")
    for k in range(max(len(e), len(a))):
        x = e[k] if k < len(e) else "<none>"
        y = a[k] if k < len(a) else "<none>"
        if x != y:
            return "line %d: expected %r, got %r" % (k + 1, x, y)
    return ""


# --- shrinking ------------------------------------------------------------------------------

def candidates(p):
    """Smaller variants of a program, biggest cuts first (each a deep copy)."""
    def blocks(q):
        return generator.bodies(q)

    count = len(blocks(p))
    for b in range(count):
        size = len(blocks(p)[b])
        chunk = size // 2
        while chunk >= 1:
            for start in range(0, size, chunk):
                q = copy.deepcopy(p)
                body = blocks(q)[b]
                if start >= len(body):
                    continue
                removed = body[start:start + chunk]
                if any(s.label is not None for s in removed) and any(
                        isinstance(s, prog.Goto) for s in body):
                    continue
                del body[start:start + chunk]
                yield q
            chunk //= 2
    for b in range(count):
        for k, s in enumerate(blocks(p)[b]):
            for child_index in range(len(s.children())):
                q = copy.deepcopy(p)
                body = blocks(q)[b]
                inner = body[k].children()[child_index]
                body[k:k + 1] = inner
                yield q
    text = p.render()
    for i, proc in enumerate(p.procs):
        # Named only by its DECLARE and its own first line: nothing calls it.
        if len(re.findall(r"(?<![\w$])%s(?![\w$])" % re.escape(proc.name), text)) <= 2:
            q = copy.deepcopy(p)
            name = q.procs[i].name
            del q.procs[i]
            for ps in q.inline_procs.values():
                ps[:] = [x for x in ps if x.name != name]
            yield q
    for i in range(len(p.routines)):
        q = copy.deepcopy(p)
        if not any(isinstance(s, prog.Gosub) and s.routine.label is q.routines[i].label
                   for body in generator.bodies(q) for s in body):
            del q.routines[i]
            yield q
    yield from expression_cuts(p)


def expression_cuts(p):
    """Replaces an expression by one of its operands, or a parenthesis by its content."""
    paths = []

    def visit(tokens, path):
        if len(tokens) > 1:
            paths.append(path)
        for k, t in enumerate(tokens):
            if isinstance(t, list):
                visit(t, path + [k])

    exprs = list(all_expressions(p))
    for e_index, tokens in enumerate(exprs):
        paths.clear()
        visit(tokens, [])
        for path in paths:
            target = tokens
            for k in path:
                target = target[k]
            for k, t in enumerate(target):
                if t in ("NOT",) or isinstance(t, str):
                    continue
                q = copy.deepcopy(p)
                qt = list(all_expressions(q))[e_index]
                for step in path:
                    qt = qt[step]
                qt[:] = qt[k] if isinstance(qt[k], list) else [qt[k]]
                yield q


def all_expressions(p):
    """Every numeric token list of the program that a cut may simplify, in a fixed order."""
    for body in generator.bodies(p):
        for s in body:
            if isinstance(s, prog.Assign):
                yield s.expr
            elif isinstance(s, prog.Print):
                for item in s.items:
                    if isinstance(item, list):
                        yield item
            elif isinstance(s, (prog.If,)):
                for cond, _ in s.branches:
                    if not isinstance(cond.tokens[0], prog.StrCompare):
                        yield cond.tokens
    for proc in p.procs:
        if isinstance(proc.result, list):
            yield proc.result


def shrink(tarn, batch, unit, outcome, work, log):
    """Delta reduction: keeps a smaller program that fails the same way. Each round
    tries a group of candidates in one executable."""
    rounds = 0
    while rounds < SHRINK_ROUNDS:
        rounds += 1
        group = []
        for q in candidates(unit):
            try:
                q.run()
            except (model.Unsafe, StopIteration, KeyError, IndexError, AttributeError):
                continue
            group.append(q)
            if len(group) >= SHRINK_GROUP:
                break
        if not group:
            break
        trial = prog.Batch(group, batch.equal_precedence, batch.by_option)
        result = check(tarn, trial, work)
        if result:
            break
        failing = [(k, o) for k, o in failing_units(tarn, trial, result, work)
                   if o.kind == outcome.kind]
        if not failing:
            break
        k, outcome = failing[0]
        unit = group[k]
        log("    shrunk to %d lines" % len(unit.render().split("\n")))
    return unit, outcome


def write_case(found, name, unit, equal_precedence):
    """A program test case: NAME.bas and the output the model expects in NAME.out. The
    precedence option becomes the directive, which the case format can carry."""
    case = prog.Batch([unit], equal_precedence, False)
    os.makedirs(found, exist_ok=True)
    with open(os.path.join(found, name + ".bas"), "w") as f:
        f.write(case.render())
    with open(os.path.join(found, name + ".out"), "w") as f:
        f.write(case.expected())
    return os.path.join(found, name + ".bas")


# --- the run --------------------------------------------------------------------------------

def make_batch(group, statements, mode):
    units = [generator.generate(seed, statements, mode > 0)[0] for seed in group]
    return prog.Batch(units, mode > 0, mode == 2)


def run_batch(job):
    """Generates the programs of one executable, compiles, runs and compares them.
    Returns plain data: the failing programs' positions with their outcomes."""
    tarn, group, statements, mode, work = job
    batch = make_batch(group, statements, mode)
    outcome = check(tarn, batch, work)
    if outcome:
        return []
    found = failing_units(tarn, batch, outcome, work + "u")
    if not found:  # the batch fails, no program alone does (say, too large together)
        found = [(0, outcome)]
    return [(k, o.kind, o.detail) for k, o in found]


def run_all(jobs, workers, report):
    """Runs the jobs in worker processes; a worker that dies (memory, a crash) costs its
    job, reported as an error, and the others go on in a fresh pool."""
    pending = list(range(len(jobs)))
    while pending:
        with concurrent.futures.ProcessPoolExecutor(workers) as pool:
            futures = {pool.submit(run_batch, jobs[i]): i for i in pending}
            pending = []
            broken = False
            for future in concurrent.futures.as_completed(futures):
                i = futures[future]
                try:
                    report(i, future.result())
                except concurrent.futures.process.BrokenProcessPool:
                    if not broken:
                        broken = True
                        report(i, [(0, "error", "worker process died")])
                    else:
                        pending.append(i)
                except Exception as error:  # noqa: BLE001 - reported, the run goes on
                    report(i, [(0, "error", repr(error))])


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        seeds += range(int(low), int(high or low) + 1)
    return seeds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--tarn", required=True)
    parser.add_argument("--seeds", default="1-40")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--statements", type=int, default=40)
    parser.add_argument("--batch", type=int, default=25,
                        help="programs per executable (Wine starts once per executable)")
    parser.add_argument("--work", help="directory for the programs (default: a temporary one)")
    parser.add_argument("--found", default=os.path.join(HERE, "found"),
                        help="where shrunk reproducers are written")
    parser.add_argument("--precedence", choices=PRECEDENCE,
                        help="one precedence mode for every batch (default: by batch)")
    parser.add_argument("--no-shrink", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the work directory")
    args = parser.parse_args()
    if not os.environ.get("WINEPREFIX"):
        raise SystemExit("WINEPREFIX must name the Wine prefix")
    tarn = os.path.abspath(args.tarn)
    work = args.work or tempfile.mkdtemp(prefix="tarn-diff-")
    os.makedirs(work, exist_ok=True)

    seeds = parse_seeds(args.seeds)
    batches = [seeds[i:i + args.batch] for i in range(0, len(seeds), args.batch)]

    jobs = []
    for group in batches:
        # Default precedence, $EQUALPREC ON or -P, by the batch (or as asked).
        mode = PRECEDENCE.index(args.precedence) if args.precedence else group[0] // args.batch % 3
        jobs.append((tarn, group, args.statements, mode,
                     os.path.join(work, "b%d" % group[0])))

    started = time.time()
    failures = []

    def report(index, found):
        group = batches[index]
        if not found and not args.keep:
            shutil.rmtree(os.path.join(work, "b%d" % group[0]), ignore_errors=True)
            shutil.rmtree(os.path.join(work, "b%du" % group[0]), ignore_errors=True)
        for k, kind, detail in found:
            print("seed %d: %s: %s" % (group[k], kind, detail.strip()[:500]), flush=True)
            failures.append((index, k, Outcome(kind, detail)))

    # Processes, not threads: the model's arithmetic needs a processor of its own.
    run_all(jobs, args.jobs, report)
    shrinkable = []
    for index, k, outcome in failures:
        if outcome.kind != "error":
            _, group, _, mode, _ = jobs[index]
            batch = make_batch(group, args.statements, mode)
            shrinkable.append((group[k], batch, batch.units[k], outcome))
    for seed, batch, unit, outcome in shrinkable:
        if args.no_shrink:
            continue
        small, small_outcome = shrink(tarn, batch, unit, outcome,
                                      os.path.join(work, "shrink%d" % seed),
                                      lambda m: print(m, flush=True))
        path = write_case(args.found, "seed%d_%s" % (seed, outcome.kind), small,
                          batch.equal_precedence)
        print("seed %d: reproducer %s (%s)" % (seed, path, small_outcome.detail.strip()[:300]),
              flush=True)
    print("%d programs in %d executables, %d mismatches, %.0f s" % (
        len(seeds), len(batches), len(failures), time.time() - started), flush=True)
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Feeds tarn many malformed sources and checks that each ends in one report.

    malformed_sources.py TARN [--seeds DIR ...] [--keep-failures DIR] [--timeout S]

Every case is compiled by TARN in a directory of its own. A case passes when tarn
ends within the time limit, without a signal, with an exit code of 0 to 4, and with a
consistent report: no "ERROR" line at exit code 0, exactly one at 2, 3 and 4, at most
one at 1 (which needs a warning, or a missing source). Exit code 0 is accepted only for cases whose
source may be valid; the cases built to be invalid must end with 1 to 4. Failing cases
are listed with the first bytes of their source and, with --keep-failures, saved there
as reproducers.
"""

import argparse
import random
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "bench"))
import generate  # noqa: E402  (the benchmark's program generator gives a realistic seed)

CRLF = "\r\n"
MEGABYTE = 1 << 20

STATEMENT_KEYWORDS = """
CONST DIM STATIC REDIM DEFBYTE DEFDBL DEFDWORD DEFINT DEFINT64 DEFLNG DEFREAL10 DEFSHORT
DEFSNG DEFSTR DEFWORD TYPE OBJECT DECLARE CDECL CREATE
IF ELSEIF ELSE END SELECT CASE FOR NEXT DO LOOP WHILE WEND WITH EXIT GOTO GOSUB RETURN
SUB FUNCTION CALL RESULT RETVAL WAITTHREAD
BEEP BYTESWAP CHDIR CLS COLOR COPY MOVE RENAME IADD ISUB IAND IOR IXOR IMUL IDIV IMOD
ISHL ISHR INC DEC DATA READ RESTORE INPUT DOEVENTS ENVIRON EXTRACTRESOURCE FREECONSOLE
INITARRAY KILL DELETE LOCATE MEMCPY MEMSET MKDIR OUT OUTW PAUSE PLAYWAV PRINT PUSH POP
RANDOMIZE RMDIR RUN SETCONSOLEMODE SETCONSOLETITLE SHELL SHELL1 SHOWCONSOLE SHOWMESSAGE
SLEEP SOUND SWAP UNLOADLIBRARY
APPLICATION CLIPBOARD CONSOLE FPU
""".split()
# Keywords of the language whose code generation is the implementer's choice: what they
# accept is not fixed, so their cases may be valid.
OPEN_KEYWORDS = "ARRAYREF ARRAYREF$ ASM BEGIN BYREF BYREF$ CALLFUNC FUNCCALL LPRINT POPUP RUNONCE".split()
DIRECTIVES = """
$IFDEF $IFNDEF $ELSE $ENDIF $APPTYPE $DEFINE $UNDEF $MACRO $INCLUDE $ARRAYPOS $DUPARGERR
$DUPPROCERR $EQUALPREC $ESCAPECHARS $FASTFOR $OPTIMIZE $OPTION $RESOURCE $SYMBOLTABLE
$TYPECHECK $UPPERCASE $X11 $GUIOBJ
""".split()

# Arguments that are missing or wrong for (nearly) every statement. An unterminated
# literal is wrong for every statement: it is either read (and not closed) or left
# unread at the end of the statement.
ANY_ARGUMENTS = ["", " ,,,", " = = (", ' "a" 1 "b" 2', " AS AS TO TO", " ((((((", " -", " x.y.z("]
UNTERMINATED = ' "abc'

# Block kinds: opening line(s) for depth d, closing line, whether the source fails when
# the blocks are closed, and when they are left open. Procedures and TYPE cannot nest
# and conditional directives nest at most 7 deep, so those fail even when closed; a
# WITH left open is not among the blocks checked at the end of the source.
BLOCKS = {
    "IF": ("IF 1 THEN", "END IF", False, True),
    "FOR": ("FOR i{d} = 1 TO 2", "NEXT", False, True),
    "DO": ("DO", "LOOP", False, True),
    "WHILE": ("WHILE 0", "WEND", False, True),
    "SELECT": ("SELECT CASE 1" + CRLF + "CASE 1", "END SELECT", False, True),
    "WITH": ("DIM v{d} AS LONG" + CRLF + "WITH v{d}", "END WITH", False, False),
    "CREATE": ("CREATE w{d} AS FORM", "END CREATE", False, True),
    "IFDEF": ("$IFDEF X", "$ENDIF", True, True),
    "SUB": ("DECLARE SUB P{d}" + CRLF + "SUB P{d}", "END SUB", True, True),
    "FUNCTION": ("DECLARE FUNCTION F{d} AS LONG" + CRLF + "FUNCTION F{d}" + CRLF + "RESULT = 1",
                 "END FUNCTION", True, True),
    "TYPE": ("TYPE T{d}", "END TYPE", True, True),
}
PROGRAM_HEAD = "$APPTYPE CONSOLE" + CRLF


@dataclass
class Case:
    name: str
    files: dict  # file name -> bytes (a value of None makes a directory)
    may_succeed: bool  # exit code 0 is acceptable: the source may be valid
    failure: str = None


def text_case(name, source, may_succeed, **others):
    files = {"main.bas": source.encode("latin-1")}
    files.update({k: (v.encode("latin-1") if v is not None else None) for k, v in others.items()})
    return Case(name, files, may_succeed)


def keyword_cases():
    for keyword in STATEMENT_KEYWORDS + OPEN_KEYWORDS + DIRECTIVES:
        is_open = keyword in OPEN_KEYWORDS or keyword.startswith("$")
        for index, arguments in enumerate(ANY_ARGUMENTS):
            yield text_case(f"keyword-{keyword}-{index}", PROGRAM_HEAD + keyword + arguments + CRLF,
                            True)
        yield text_case(f"keyword-{keyword}-unterminated",
                        PROGRAM_HEAD + keyword + UNTERMINATED + CRLF, is_open)


def nesting_cases():
    for kind, (opening, closing, closed_fails, open_fails) in BLOCKS.items():
        for depth in (100, 10000):
            openings = [opening.format(d=d) for d in range(depth)]
            closed = PROGRAM_HEAD + CRLF.join(openings + [closing] * depth) + CRLF
            yield text_case(f"nesting-{kind}-{depth}-closed", closed, not closed_fails)
            yield text_case(f"nesting-{kind}-{depth}-open", PROGRAM_HEAD + CRLF.join(openings) + CRLF,
                            not open_fails)
    yield text_case("nesting-parentheses-10000", PROGRAM_HEAD + "v = " + "(" * 10000 + "1" +
                    ")" * 10000 + CRLF, True)
    yield text_case("nesting-parentheses-10000-unbalanced", PROGRAM_HEAD + "v = " + "(" * 10000 +
                    "1" + CRLF, True)
    yield text_case("nesting-parentheses-10000-closing", PROGRAM_HEAD + "v = 1" + ")" * 10000 +
                    CRLF, True)
    # Nested function calls re-enter the expression compiler: at most 16 levels.
    yield text_case("nesting-calls-10000", PROGRAM_HEAD + "v = " + "ABS(" * 10000 + "1" +
                    ")" * 10000 + CRLF, False)
    yield text_case("nesting-string-calls-10000", PROGRAM_HEAD + "PRINT " + "UCASE$(" * 10000 +
                    '"a"' + ")" * 10000 + CRLF, False)


def long_text_cases():
    big = "x" * MEGABYTE
    yield text_case("long-literal-print", PROGRAM_HEAD + f'PRINT "{big}"' + CRLF, True)
    yield text_case("long-literal-assign", PROGRAM_HEAD + f'DIM s AS STRING{CRLF}s = "{big}"' + CRLF,
                    True)
    yield text_case("long-literal-unterminated", PROGRAM_HEAD + f'PRINT "{big}' + CRLF, False)
    yield text_case("long-literal-data", PROGRAM_HEAD + f"DATA {big}" + CRLF, True)
    yield text_case("long-name", PROGRAM_HEAD + f"{big} = 1" + CRLF, True)
    yield text_case("long-comment", PROGRAM_HEAD + f"' {big}" + CRLF, True)
    yield text_case("long-continuation", PROGRAM_HEAD + "PRINT 1" + "_" + CRLF * 100000 + CRLF,
                    True)
    yield text_case("long-statement-chain", PROGRAM_HEAD + ":".join(["v = v + 1"] * 100000) + CRLF,
                    True)


def include_cases():
    include = '$INCLUDE "{}"' + CRLF
    yield text_case("include-self", include.format("main.bas") + PROGRAM_HEAD, False)
    yield text_case("include-cycle", PROGRAM_HEAD + include.format("a.inc"), False,
                    **{"a.inc": include.format("b.inc"), "b.inc": include.format("a.inc")})
    yield text_case("include-missing", PROGRAM_HEAD + include.format("missing.inc"), False)
    yield text_case("include-directory", PROGRAM_HEAD + include.format("folder.inc"), False,
                    **{"folder.inc": None})
    chain = {f"{n}.inc": include.format(f"{n + 1}.inc") for n in range(12)}
    chain["12.inc"] = "v = 1" + CRLF
    yield text_case("include-chain-12", PROGRAM_HEAD + include.format("0.inc"), False, **chain)
    short_chain = {f"{n}.inc": include.format(f"{n + 1}.inc") for n in range(3)}
    short_chain["3.inc"] = "v = 1" + CRLF
    yield text_case("include-chain-3", PROGRAM_HEAD + include.format("0.inc"), True, **short_chain)


def truncation_cases(seeds, cuts=24):
    for seed_name, source in seeds:
        positions = sorted({len(source) * k // cuts for k in range(1, cuts)})
        for position in positions:
            yield Case(f"truncated-{seed_name}-{position}", {"main.bas": source[:position]}, True)


def random_cases(count=48):
    rng = random.Random(20240917)
    vocabulary = (STATEMENT_KEYWORDS + DIRECTIVES + ["THEN", "TO", "STEP", "AS", "LONG", "STRING",
                  "DOUBLE", "MOD", "AND", "x", "y$", "a(1)", "1", "2.5", "&HFF", '"t"', '"', "(",
                  ")", ",", ";", ":", "=", "+", "-", "*", "/", "\\", "<>", ".", "_", "'", CRLF])
    for n in range(count):
        size = rng.choice([1, 16, 256, 4096])
        data = bytes(rng.randrange(256) for _ in range(size))
        yield Case(f"random-bytes-{n}", {"main.bas": data}, True)
        words = [rng.choice(vocabulary) for _ in range(rng.choice([4, 64, 1024]))]
        yield text_case(f"random-tokens-{n}", " ".join(words), True)


def seed_sources(directories):
    yield "all-blocks", (HERE / "seeds" / "all_blocks.bas").read_bytes()
    with tempfile.TemporaryDirectory() as scratch:
        basic, c = Path(scratch) / "g.bas", Path(scratch) / "g.c"
        generate.generate(300, basic, c)
        yield "generated", basic.read_bytes()
    for directory in map(Path, directories):
        for path in sorted(directory.rglob("*.bas")):
            if ".files" not in path.parts[-2]:
                name = f"{directory.name}/{path.relative_to(directory).with_suffix('')}"
                yield name.replace("/", "-"), path.read_bytes()


def all_cases(seed_directories):
    yield from keyword_cases()
    yield from nesting_cases()
    yield from long_text_cases()
    yield from include_cases()
    yield from truncation_cases(list(seed_sources(seed_directories)))
    yield from random_cases()


def write_case(case, directory):
    directory.mkdir(parents=True)
    for name, content in case.files.items():
        if content is None:
            (directory / name).mkdir()
        else:
            (directory / name).write_bytes(content)


def error_reports(output):
    """The error reports in tarn's output: an ERROR line right after a report's
    "In FILE: Line N" header, and a pending final text ("ERROR linking modules") as the
    last line. Source lines quoted in a report may begin with ERROR themselves."""
    lines = output.splitlines()

    def is_header(line):
        return line.startswith("In ") and ": Line " in line

    reports = sum(1 for header, line in zip(lines, lines[1:])
                  if is_header(header) and line.startswith("ERROR"))
    if lines and lines[-1].startswith("ERROR") and not (len(lines) > 1 and is_header(lines[-2])):
        reports += 1
    return reports


def judge(case, code, output):
    """The reason the run is wrong, or None."""
    if code is None:
        return "no end within the time limit"
    if code < 0:
        return f"killed by signal {-code}"
    if code not in range(5):
        return f"exit code {code}"
    reports = error_reports(output)
    if code == 0 and not case.may_succeed:
        return "exit code 0 for an invalid source"
    if code == 0 and reports:
        return "exit code 0 with an ERROR report"
    if code >= 2 and reports != 1:
        return f"exit code {code} with {reports} ERROR reports"
    if reports > 1:
        return f"{reports} ERROR reports"
    if code == 1 and "WARNING" not in output and "not found" not in output:
        return "exit code 1 without a warning"
    return None


def run_case(tarn, case, root, timeout):
    directory = root / case.name
    write_case(case, directory)
    try:
        finished = subprocess.run([tarn, "main.bas"], cwd=directory, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=timeout)
        code, output = finished.returncode, finished.stdout.decode("latin-1")
    except subprocess.TimeoutExpired:
        code, output = None, ""
    case.failure = judge(case, code, output.replace("\r", ""))
    if case.failure:
        case.failure += f"; tarn said: {' | '.join(output.splitlines()[-8:])[:600]}"
    shutil.rmtree(directory, ignore_errors=True)
    return case


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("tarn", type=Path)
    parser.add_argument("--seeds", action="append", default=[],
                        help="directory of .bas programs to truncate (repeatable)")
    parser.add_argument("--keep-failures", type=Path, help="save failing cases here")
    parser.add_argument("--timeout", type=float, default=60, help="seconds allowed per case")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args(argv)

    cases = list(all_cases(args.seeds))
    with tempfile.TemporaryDirectory(prefix="tarn-malformed-") as root:
        with ThreadPoolExecutor(args.jobs) as pool:
            done = list(pool.map(lambda c: run_case(str(args.tarn.resolve()), c, Path(root),
                                                    args.timeout), cases))
    failures = [case for case in done if case.failure]
    for case in failures:
        head = case.files["main.bas"][:80]
        print(f"FAIL {case.name}: {case.failure}\n     source begins {head!r}")
        if args.keep_failures:
            target = args.keep_failures / case.name
            shutil.rmtree(target, ignore_errors=True)
            write_case(case, target)
    print(f"{len(done) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

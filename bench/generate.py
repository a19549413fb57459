#!/usr/bin/env python3
"""Writes equivalent compile-speed programs in Tarnwick BASIC and in C.

Both programs are built from the same sequence of units, so they hold the same
declarations, arithmetic, IF blocks, loops, string building, procedures and calls.
Each unit is a function with an IF/ELSE block, a procedure with a FOR loop, a WHILE
loop, a string built by concatenation and a single-line IF, and the call of that
procedure from the main program. The BASIC program has exactly the requested number
of lines: whole units first, then simple assignments up to the size.

    generate.py --lines 100000 --basic prog.bas --c prog.c
"""

import argparse
import sys

BASIC_HEADER = [
    "$APPTYPE CONSOLE",
    "DIM j AS LONG, total AS LONG",
]
BASIC_UNIT = """\
DECLARE FUNCTION Calc{i} (n AS LONG) AS LONG
DECLARE SUB Work{i}
DIM a{i} AS LONG, x{i} AS DOUBLE, s{i} AS STRING
FUNCTION Calc{i}
  IF n > {limit} THEN
    RESULT = n - {limit}
  ELSE
    RESULT = n * 2 + {odd}
  END IF
END FUNCTION
SUB Work{i}
  a{i} = Calc{i}(a{i} + {i})
  x{i} = x{i} * 0.5 + a{i} / 3
  FOR j = 1 TO 10
    a{i} = a{i} + j
  NEXT j
  WHILE a{i} > 100000
    a{i} = a{i} \\ 2
  WEND
  s{i} = "u" + STR$(a{i}) + ":"
  IF LEN(s{i}) > 12 THEN total = total + 1
END SUB
Work{i}
""".splitlines()
BASIC_PADDING = "total = total + 1"
BASIC_FOOTER = ["PRINT total", "END"]

C_HEADER = [
    "#include <stdio.h>",
    "#include <string.h>",
    "static long j, total;",
]
C_UNIT = """\
static long a{i};
static double x{i};
static char s{i}[32];
static long Calc{i}(long n) {{
  if (n > {limit}) {{
    return n - {limit};
  }} else {{
    return n * 2 + {odd};
  }}
}}
static void Work{i}(void) {{
  a{i} = Calc{i}(a{i} + {i});
  x{i} = x{i} * 0.5 + a{i} / 3.0;
  for (j = 1; j <= 10; j++) {{
    a{i} = a{i} + j;
  }}
  while (a{i} > 100000) {{
    a{i} = a{i} / 2;
  }}
  snprintf(s{i}, sizeof s{i}, "u%ld:", a{i});
  if (strlen(s{i}) > 12) total = total + 1;
}}
""".splitlines()
C_MAIN_CALL = "  Work{i}();"
C_PADDING = "  total = total + 1;"


def plan(lines):
    """Number of units and of padding statements for a BASIC program of `lines` lines."""
    fixed = len(BASIC_HEADER) + len(BASIC_FOOTER)
    if lines < fixed:
        raise ValueError(f"a program needs at least {fixed} lines")
    units = (lines - fixed) // len(BASIC_UNIT)
    padding = lines - fixed - units * len(BASIC_UNIT)
    return units, padding


def unit_values(i):
    return {"i": i, "limit": 10 + i * 7 % 1000, "odd": i % 7}


def basic_lines(units, padding):
    yield from BASIC_HEADER
    for i in range(units):
        values = unit_values(i)
        for line in BASIC_UNIT:
            yield line.format(**values)
    for _ in range(padding):
        yield BASIC_PADDING
    yield from BASIC_FOOTER


def c_lines(units, padding):
    yield from C_HEADER
    for i in range(units):
        values = unit_values(i)
        for line in C_UNIT:
            yield line.format(**values)
    yield "int main(void) {"
    for i in range(units):
        yield C_MAIN_CALL.format(i=i)
    for _ in range(padding):
        yield C_PADDING
    yield '  printf("%ld\\n", total);'
    yield "  return 0;"
    yield "}"


def write(path, lines, newline):
    """Writes the lines and returns how many there were."""
    count = 0
    with open(path, "w", newline="") as out:
        for line in lines:
            out.write(line + newline)
            count += 1
    return count


def generate(lines, basic_path, c_path):
    """Writes both programs; returns their line counts (BASIC, C)."""
    units, padding = plan(lines)
    # Tarnwick sources are Windows text files; the reader accepts CR LF and LF alike.
    basic_count = write(basic_path, basic_lines(units, padding), "\r\n")
    c_count = write(c_path, c_lines(units, padding), "\n")
    return basic_count, c_count


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lines", type=int, required=True, help="lines of the BASIC program")
    parser.add_argument("--basic", required=True, help="BASIC program to write")
    parser.add_argument("--c", required=True, help="C program to write")
    args = parser.parse_args(argv)
    basic_count, c_count = generate(args.lines, args.basic, args.c)
    print(f"{args.basic}: {basic_count} lines; {args.c}: {c_count} lines")


if __name__ == "__main__":
    main(sys.argv[1:])

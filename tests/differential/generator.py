"""Random, valid Tarnwick console programs from a seed.

A program declares variables of every scalar type, arrays with lower bounds and
several dimensions, procedures with parameters of every type, and runs a random
sequence of assignments, string operations and blocks, printing a trace of every
value it computes. The reference model (program.py, model.py) gives the expected
output; a statement whose result the model cannot pin down is generated again.

Some shapes aim at faults found before and fixed since: decimal literals above
2147483647 where an integer is needed, string arguments built by user function calls,
two calls of one string function compared, and labels shaped like the names the
compiler generates.
"""
import random

import model
import program as prog
from program import (
    ArrayDecl, ArrayName, Assign, Call, CallStmt, Cond, Dims, DoLoop, Elem, For, Gosub, Goto,
    If, Label, Literal, NumFunc, NumLit, Print, Proc, Program, Routine, Select, StrAssign,
    StrCall, StrChar, StrCompare, StrElem, StrExpr, StrFunc, StrVar, Var, While)

SCALAR_NAMES = {
    "BYTE": ["nb1", "nb2"], "WORD": ["nw1", "nw2"], "SHORT": ["ns1", "ns2"],
    "DWORD": ["nd1", "nd2"], "LONG": ["nl1", "nl2", "nl3"], "INT64": ["nq1", "nq2"],
    "SINGLE": ["fs1", "fs2"], "DOUBLE": ["fd1", "fd2"], "REAL10": ["fr1", "fr2"],
}
# Variables declared by their suffix alone (main program only).
SUFFIX_VARS = [("sx%", "SHORT"), ("lx&", "LONG"), ("gx!", "SINGLE"), ("dx#", "DOUBLE"),
               ("bx?", "BYTE"), ("wx??", "WORD"), ("ux???", "DWORD")]
FOR_VARS = {"BYTE": "cb", "WORD": "cw", "SHORT": "cs", "LONG": "cl", "DWORD": "cd",
            "INT64": "cq", "SINGLE": "cg", "DOUBLE": "cf", "REAL10": "cr"}
LOOP_COUNTERS = ["k1", "k2", "k3", "k4"]
STRING_VARS = ["t1", "t2", "t3"]
SUFFIX_STRINGS = ["ux$", "vx$"]
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ,.-_!?;:'"
ARITHMETIC = ["^", "*", "/", "\\", "SHL", "SHR", "MOD", "INV", "+", "-", "AND", "OR", "XOR"]
RELATIONS = ["=", "<>", "<", ">", "<=", ">="]


class Generator:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.program = Program()
        self.protected = set()  # loop variables and counters of the enclosing loops
        self.in_proc = None
        self.callable = []  # procedures the code being generated may call
        self.label_count = 0
        self.loop_depth = 0

    # --- helpers --------------------------------------------------------------------------

    def chance(self, p):
        return self.rng.random() < p

    def pick(self, seq):
        return self.rng.choice(seq)

    def scalar(self, vtype=None, writable=False):
        if self.in_proc is not None and self.chance(0.5):
            params = [p for p in self.in_proc.params if p[1] != "STRING" and
                      (vtype is None or p[1] == vtype)]
            if params:
                name, t = self.pick(params)
                return Var(name, t)
        if vtype is None and self.in_proc is None and self.chance(0.15):
            name, t = self.pick(SUFFIX_VARS)
            return Var(name, t)
        t = vtype or self.pick(list(SCALAR_NAMES))
        names = SCALAR_NAMES[t]
        if not writable and t in FOR_VARS and self.chance(0.1):
            names = names + [FOR_VARS[t]]
        if not writable and t == "LONG" and self.chance(0.1):
            names = names + LOOP_COUNTERS
        name = self.pick([n for n in names if n not in self.protected])
        return Var(name, t)

    # --- numeric expressions --------------------------------------------------------------

    def literal(self, big_ok=True):
        r = self.rng.random()
        if r < 0.45:
            return NumLit(str(self.rng.randint(0, 12)))
        if r < 0.55:
            return NumLit(str(self.rng.randint(-40, 100000) if self.chance(0.3) else
                              self.rng.randint(-9, -1)))
        if r < 0.78:
            whole = self.rng.randint(0, 99)
            frac = self.pick(["5", "25", "75", "125", "1", "3", "05", "0"])
            text = ("%d.%s" % (whole, frac)) if self.chance(0.8) else "." + frac
            return NumLit(("-" if self.chance(0.2) else "") + text)
        if r < 0.9:
            digits = "%X" % self.rng.choice([self.rng.randint(0, 255), self.rng.randint(0, 65535),
                                             self.rng.randint(0, 2 ** 32 - 1)])
            return NumLit(self.pick(["&H", "&h"]) + (digits.lower() if self.chance(0.3) else digits))
        if big_ok:
            return NumLit(str(self.rng.randint(2 ** 31, 2 ** 32 - 1)))
        return NumLit(str(self.rng.randint(0, 2 ** 31 - 1)))

    def element(self, array, depth):
        indices = []
        for low, high in array.bounds:
            if self.chance(0.6) or depth > 1:
                indices.append([NumLit(str(self.rng.randint(low, high)))])
            else:
                indices.append(self.num_expr(depth + 1, 2, integer_only=True))
        return Elem(array, indices)

    def operand(self, depth, integer_only=False):
        r = self.rng.random()
        arrays = [a for a in self.numeric_arrays]
        if r < 0.3:
            return self.literal()
        if r < 0.62 or depth > 2:
            return self.scalar()
        if r < 0.72 and arrays:
            return self.element(self.pick(arrays), depth)
        if r < 0.87:
            return self.numeric_builtin(depth)
        if r < 0.94 and not integer_only:
            return self.num_expr(depth + 1, 3)  # a parenthesised expression (a list)
        funcs = [p for p in self.callable if p.ret and p.ret != "STRING"]
        if funcs:
            return self.call(self.pick(funcs), depth)
        return self.scalar()

    def numeric_builtin(self, depth):
        r = self.rng.random()
        if r < 0.35:
            name = self.pick(NumFunc.FPU + ("NEG", "SGN"))
            return NumFunc(name, [self.num_expr(depth + 1, 3)])
        if r < 0.55:
            return NumFunc(self.pick(NumFunc.PAIRS),
                           [self.int_arg(depth), self.int_arg(depth)])
        if r < 0.62:
            return NumFunc(self.pick(["ISHL", "ISHR"]),
                           [self.int_arg(depth), [NumLit(str(self.rng.randint(0, 31)))]])
        if r < 0.67:
            return NumFunc(self.pick(["HIWORD", "LOWORD"]), [self.int_arg(depth)])
        if r < 0.72:
            return NumFunc(self.pick(["TRUE", "FALSE", "ONE", "ZERO"]), [])
        if r < 0.8 and self.numeric_arrays:
            array = self.pick(self.numeric_arrays)
            args = [ArrayName(array)]
            if len(array.bounds) > 1 or self.chance(0.3):
                args.append([NumLit(str(self.rng.randint(1, len(array.bounds))))])
            return NumFunc(self.pick(["LBOUND", "UBOUND"]), args)
        if r < 0.87:
            return NumFunc(self.pick(["LEN", "ASC"]), [self.str_expr(depth + 1, numeric=True)])
        args = [self.str_expr(depth + 1, numeric=True), self.str_expr(depth + 1, numeric=True)]
        if self.chance(0.4):
            args.insert(0, [NumLit(str(self.rng.randint(0, 6)))])
        return NumFunc("INSTR", args)

    def int_arg(self, depth):
        if self.chance(0.3):
            return [NumLit(str(self.rng.randint(2 ** 31, 2 ** 32 - 1)))]
        return self.num_expr(depth + 1, 3, integer_only=True)

    def num_expr(self, depth=0, width=5, integer_only=False, relations=False):
        count = self.rng.randint(1, max(1, width - depth))
        tokens = []
        for i in range(count):
            op = None
            if i:
                ops = ARITHMETIC + (RELATIONS if relations else [])
                op = self.pick(ops)
                tokens.append(op)
            if self.chance(0.05):
                tokens.append("NOT")
            if op in ("^", "SHL", "SHR") and self.chance(0.85):
                tokens.append(NumLit(str(self.rng.randint(0, 4))))
            elif op in ("MOD", "\\", "INV", "/") and self.chance(0.6):
                tokens.append(NumLit(str(self.rng.randint(1, 9))))
            else:
                tokens.append(self.operand(depth, integer_only))
        return tokens

    # --- strings --------------------------------------------------------------------------

    def text(self, low=0, high=8):
        return "".join(self.pick(LETTERS) for _ in range(self.rng.randint(low, high)))

    def str_operand(self, depth, numeric=False):
        r = self.rng.random()
        if r < 0.3 or depth > 2:
            return Literal(self.text())
        if r < 0.55:
            names = STRING_VARS + ([] if self.in_proc else SUFFIX_STRINGS)
            if self.in_proc:
                names = names + [p[0] for p in self.in_proc.params if p[1] == "STRING"]
            return StrVar(self.pick(names))
        if r < 0.62 and self.string_array:
            a = self.string_array
            return StrElem(a, [[NumLit(str(self.rng.randint(lo, hi)))] for lo, hi in a.bounds])
        if r < 0.67:
            return StrChar(StrVar(self.pick(STRING_VARS)), [NumLit(str(self.rng.randint(1, 4)))])
        return self.string_builtin(depth, numeric)

    def string_builtin(self, depth, numeric):
        r = self.rng.random()
        one = lambda: self.str_expr(depth + 1, numeric=numeric)
        small = lambda: self.num_expr(depth + 1, 2, integer_only=True)
        if r < 0.3:
            return StrFunc(self.pick(["UCASE$", "LCASE$", "LTRIM$", "RTRIM$", "TRIM$",
                                      "REVERSE$"]), [one()])
        if r < 0.5:
            return StrFunc(self.pick(["LEFT$", "RIGHT$"]), [one(), small()])
        if r < 0.62:
            args = [one(), small()]
            if self.chance(0.6):
                args.append(small())
            return StrFunc("MID$", args)
        if r < 0.75 and not numeric:
            return StrFunc("STR$", [self.num_expr(depth + 1, 3)])
        if r < 0.8:
            return StrFunc("HEX$", [self.num_expr(depth + 1, 2)])
        if r < 0.85:
            return StrFunc("CHR$", [[NumLit(str(self.rng.randint(33, 126)))]])
        if r < 0.9:
            count = [NumLit(str(self.rng.randint(0, 5)))]
            if self.chance(0.5):
                return StrFunc("SPACE$", [count])
            return StrFunc("STRING$", [count, Literal(self.text(1, 3))])
        return StrFunc(self.pick(list(StrFunc.CONSTANTS)), [])

    def str_expr(self, depth=0, numeric=False):
        width = 3 if depth == 0 else (2 if depth == 1 else 1)
        # A user function called while a string is being built may reuse its buffers.
        saved, self.callable = self.callable, []
        operands = [self.str_operand(depth, numeric) for _ in range(self.rng.randint(1, width))]
        self.callable = saved
        joiners = [self.pick(["+", "&"]) for _ in operands[1:]]
        return StrExpr(operands, joiners)

    # --- conditions -----------------------------------------------------------------------

    def cond(self):
        r = self.rng.random()
        negated = self.chance(0.15)
        if r < 0.2:
            left, right = self.str_expr(1), self.str_expr(1)
            funcs = [p for p in self.callable if p.ret == "STRING"]
            if funcs and self.chance(0.3):
                f = self.pick(funcs)
                left = StrExpr([self.call(f, 1)])
                right = StrExpr([self.call(f, 1)])
            return Cond([StrCompare(left, self.pick(RELATIONS), right)], negated)
        if r < 0.75:
            tokens = self.num_expr(1, 3) + [self.pick(RELATIONS)] + self.num_expr(1, 3)
            if self.chance(0.3):
                tokens += [self.pick(["AND", "OR", "XOR"])] + self.num_expr(1, 2) + [
                    self.pick(RELATIONS)] + self.num_expr(1, 2)
            return Cond(tokens, negated)
        return Cond(self.num_expr(1, 3, relations=True), negated)

    # --- statements -----------------------------------------------------------------------

    def trace(self, item):
        return Print([StrExpr([Literal(self.text(1, 3) + "=")]), item])

    def assignment(self):
        r = self.rng.random()
        if r < 0.25 and self.numeric_arrays:
            array = self.pick(self.numeric_arrays)
            target = self.element(array, 1)
            target.indices = [[NumLit(str(self.rng.randint(lo, hi)))] for lo, hi in array.bounds]
            return [Assign(target, self.num_expr()), self.trace([target])]
        var = self.scalar(writable=True)
        expr = self.num_expr()
        if var.vtype in ("LONG", "DWORD", "BYTE", "WORD", "SHORT") and self.chance(0.3):
            expr = [NumLit(str(self.rng.randint(2 ** 31, 2 ** 32 - 1)))]
        return [Assign(var, expr), self.trace([var])]

    def string_assignment(self):
        if self.string_array and self.chance(0.25):
            a = self.string_array
            target = StrElem(a, [[NumLit(str(self.rng.randint(lo, hi)))] for lo, hi in a.bounds])
        else:
            names = STRING_VARS + ([] if self.in_proc else SUFFIX_STRINGS)
            target = StrVar(self.pick(names))
        funcs = [p for p in self.callable if p.ret == "STRING"]
        if funcs and self.chance(0.3):
            expr = StrExpr([self.call(self.pick(funcs), 1)])
        else:
            expr = self.str_expr()
        return [StrAssign(target, expr), Print([StrExpr([Literal("s=")]), StrExpr([target])])]

    def print_stmt(self):
        items = []
        for _ in range(self.rng.randint(1, 3)):
            if self.chance(0.5):
                items.append(self.str_expr())
            else:
                tokens = self.num_expr(0, 4)
                if len(tokens) == 1 and not isinstance(tokens[0], Var):
                    tokens = [self.scalar()]
                items.append(tokens)
        return [Print(items, newline=not self.chance(0.1))]

    def block(self, size, depth):
        body = []
        while len(body) < size:
            body += self.statement(depth)
        return body

    def statement(self, depth):
        r = self.rng.random()
        nested = depth < 2
        if r < 0.3:
            return self.assignment()
        if r < 0.42:
            return self.string_assignment()
        if r < 0.5:
            return self.print_stmt()
        if r < 0.58 and nested:
            return [self.if_stmt(depth)]
        if r < 0.64 and nested:
            return [self.select_stmt(depth)]
        if r < 0.73 and nested:
            return self.for_stmt(depth)
        if r < 0.78 and nested:
            return self.do_stmt(depth)
        if r < 0.84 and self.callable:
            subs = [p for p in self.callable if not p.ret]
            if subs:
                return [CallStmt(self.call(self.pick(subs), 0), self.chance(0.5))]
        if r < 0.9 and self.in_proc is None and depth == 0:
            return self.jump()
        return self.assignment()

    def if_stmt(self, depth):
        if self.chance(0.25):
            then = self.print_stmt()[:1]
            orelse = self.print_stmt()[:1] if self.chance(0.5) else None
            return If([(self.cond(), then)], orelse, single_line=True)
        branches = [(self.cond(), self.block(self.rng.randint(1, 3), depth + 1))]
        while self.chance(0.35):
            branches.append((self.cond(), self.block(self.rng.randint(1, 2), depth + 1)))
        orelse = self.block(self.rng.randint(1, 2), depth + 1) if self.chance(0.5) else None
        return If(branches, orelse)

    def select_stmt(self, depth):
        if self.chance(0.35):
            selector = StrExpr([StrVar(self.pick(STRING_VARS))])
            value = lambda: Literal(self.text(0, 3))
        else:
            selector = self.num_expr(1, 3)
            value = lambda: ([NumLit(str(self.rng.randint(-3, 12)))] if self.chance(0.7)
                             else self.num_expr(1, 2))
        cases = []
        for _ in range(self.rng.randint(1, 3)):
            alts = []
            for _ in range(self.rng.randint(1, 3)):
                op = self.pick(RELATIONS) if self.chance(0.3) else None
                alts.append((op, value()))
            cases.append((alts, self.block(self.rng.randint(1, 2), depth + 1)))
        orelse = self.block(1, depth + 1) if self.chance(0.5) else None
        return Select(selector, cases, orelse)

    def for_stmt(self, depth):
        free = [t for t, n in FOR_VARS.items() if n not in self.protected]
        if not free:
            return self.assignment()
        t = self.pick(free)
        var = Var(FOR_VARS[t], t)
        if t in ("SINGLE", "DOUBLE", "REAL10", "INT64") and self.chance(0.5):
            start = [NumLit(self.pick(["0", "0.5", "1.25", "-1", "2", ".1"]))]
            step = (self.chance(0.3), [NumLit(self.pick(["0.5", "0.25", "1", ".1", "0.75"]))])
            limit = [NumLit(str(self.rng.randint(-2, 4)))]
            if step[0]:
                start, limit = limit, start
        else:
            low = self.rng.randint(-3, 5) if t not in ("BYTE", "WORD", "DWORD") else \
                self.rng.randint(0, 5)
            if t == "BYTE" and self.chance(0.3):
                low = self.rng.randint(250, 255)
            start = [NumLit(str(low))]
            limit = [NumLit(str(low + self.rng.randint(-1, 5)))]
            step = None
            if self.chance(0.4):
                step = (self.chance(0.4), [NumLit(str(self.rng.randint(1, 3)))])
                if step[0]:
                    start, limit = limit, start
            if t == "DWORD" and self.chance(0.3):
                base = self.rng.randint(2 ** 32 - 10, 2 ** 32 - 4)
                start, limit, step = [NumLit(str(base))], [NumLit(str(base + 2))], None
            if self.chance(0.2):
                limit = self.num_expr(1, 2, integer_only=True)
        self.protected.add(var.name)
        body = self.block(self.rng.randint(1, 3), depth + 1) + [self.trace([var])]
        self.protected.discard(var.name)
        return [For(var, start, limit, step, body, self.chance(0.5))]

    def do_stmt(self, depth):
        free = [c for c in LOOP_COUNTERS if c not in self.protected]
        if not free:
            return self.assignment()
        counter = Var(self.pick(free), "LONG")
        limit = self.rng.randint(1, 4)
        self.protected.add(counter.name)
        body = [Assign(counter, [counter, "+", NumLit("1")])] + self.block(
            self.rng.randint(1, 3), depth + 1)
        self.protected.discard(counter.name)
        kind = self.rng.random()
        done = Cond([counter, ">=", NumLit(str(limit))])
        init = Assign(counter, [NumLit("0")])
        if kind < 0.4:
            return [init, DoLoop(body, done, until=True)]
        if kind < 0.6:
            return [init, DoLoop(body, done, until=False)]
        return [init, While(Cond([counter, "<", NumLit(str(limit))]), body, self.chance(0.5))]

    def new_label(self, numeric):
        self.label_count += 1
        if numeric:
            return Label(self.label_count)
        return Label("lab%d%s" % (self.label_count, self.pick("xyz")))

    def jump(self):
        if self.chance(0.5):
            body = self.block(self.rng.randint(1, 2), 1)
            routine = Routine(self.new_label(self.chance(0.5)), body)
            self.program.routines.append(routine)
            return [Gosub(routine)]
        label = self.new_label(self.chance(0.5))
        skipped = self.block(1, 1)
        after = self.print_stmt()[0]
        after.label = label
        return [Goto(label)] + skipped + [after]

    # --- procedures -----------------------------------------------------------------------

    def call(self, proc, depth):
        args = []
        for _, ptype in proc.params:
            if ptype == "STRING":
                if self.chance(0.3):
                    funcs = [p for p in self.callable if p.ret == "STRING"]
                    if funcs:
                        args.append(StrExpr([self.call(self.pick(funcs), depth + 1)]))
                        continue
                args.append(StrExpr([self.simple_string()]))
            else:
                args.append(self.simple_numeric(depth))
        return (StrCall if proc.ret == "STRING" else Call)(proc, args)

    def simple_string(self):
        if self.chance(0.5):
            return Literal(self.text())
        if self.chance(0.5):
            return StrFunc(self.pick(["UCASE$", "LCASE$", "REVERSE$"]),
                           [StrExpr([StrVar(self.pick(STRING_VARS))])])
        return StrVar(self.pick(STRING_VARS))

    def simple_numeric(self, depth):
        if self.chance(0.5):
            return [self.literal(big_ok=False)]
        tokens = [self.scalar()]
        if self.chance(0.5):
            tokens += [self.pick(["+", "-", "*"]), self.literal(big_ok=False)]
        return tokens

    def procedure(self, index):
        types = list(SCALAR_NAMES) + ["STRING"]
        params = [("p%d%s" % (index, chr(97 + k)), self.pick(types))
                  for k in range(self.rng.randint(0, 4))]
        ret = self.pick(["", "", "STRING"] + list(SCALAR_NAMES))
        name = "proc%d" % index if not ret else "func%d" % index
        if ret == "STRING":
            name += "$"
        proc = Proc(name, params, ret, [], None)
        self.in_proc = proc
        proc.body = self.block(self.rng.randint(1, 4), 1)
        if ret == "STRING":
            proc.result = self.str_expr(1)
        elif ret:
            proc.result = self.num_expr(0, 3)
        self.in_proc = None
        return proc

    # --- the program ----------------------------------------------------------------------

    def declarations(self):
        decl = self.program.declarations
        for t, names in SCALAR_NAMES.items():
            decl.append(Dims([(name, t) for name in names]))
        decl.append(Dims([(name, t) for t, name in FOR_VARS.items()]))
        decl.append(Dims([(c, "LONG") for c in LOOP_COUNTERS]))
        decl.append(Dims([(s, "STRING") for s in STRING_VARS]))
        self.numeric_arrays = []
        for k in range(self.rng.randint(1, 3)):
            dims = self.rng.randint(1, 3)
            bounds = []
            for _ in range(dims):
                low = self.rng.randint(-3, 3) if self.chance(0.6) else 0
                bounds.append((low, low + self.rng.randint(0, 3)))
            array = ArrayDecl("ar%d" % k, self.pick(list(SCALAR_NAMES)), bounds)
            self.numeric_arrays.append(array)
            decl.append(array)
        self.string_array = None
        if self.chance(0.7):
            bounds = [(1, 1 + self.rng.randint(0, 3))] + (
                [(0, self.rng.randint(0, 2))] if self.chance(0.4) else [])
            self.string_array = ArrayDecl("sa", "STRING", bounds, self.rng.randint(2, 10))
            decl.append(self.string_array)

    def generate(self, statements, equal_precedence):
        p = self.program
        p.equal_precedence = equal_precedence
        self.declarations()
        p.suffix_strings = SUFFIX_STRINGS
        for i in range(self.rng.randint(1, 5)):
            proc = self.procedure(i)
            p.procs.append(proc)
            self.callable.append(proc)
        while len(p.main) < statements:
            p.main += self.statement(0)
        for i, proc in enumerate(p.procs):
            if self.chance(0.2):
                p.inline_procs.setdefault(self.rng.randrange(len(p.main)), []).append(proc)
        self.collide_labels()
        return p

    def collide_labels(self):
        """Shapes half the labels like the names the compiler makes from a source line: line
        numbers as the line and two digits of a position, label names after its block
        labels. A label named L + digits is the line number of those digits, so no two
        labels may share that text."""
        lines = self.program.render().split("\n")
        candidates = [k + 1 for k, text in enumerate(lines)
                      if k + 1 < prog.SHAPED_LINES_PER_UNIT and
                      ("FOR " in text or '"' in text or "." in text or "IF " in text)]
        if not candidates:
            return
        used = set()
        for label in self.labels():
            line = self.pick(candidates)
            if isinstance(label.value, int):
                form = "%d" + "%02d" % self.pick(list(range(10)) + list(range(16, 26)))
                name = "L" + form % line
            else:
                form = self.pick(["twIF%d", "twDO%d", "twW%d", "L%d05"])
                name = form % line
            if name not in used and self.chance(0.5):
                used.add(name)
                label.shape = (form, line)

    def labels(self):
        found = [r.label for r in self.program.routines]
        for s in walk(self.program.main):
            if s.label is not None:
                found.append(s.label)
        return found


def walk(body):
    for s in body:
        yield s
        for child in s.children():
            yield from walk(child)


def make_valid(gen, program, attempts=400):
    """Runs the model; a statement whose result is not pinned down is generated again
    (and in the end replaced by a plain PRINT). Returns the expected output."""
    for _ in range(attempts):
        try:
            return program.run()
        except model.Unsafe as unsafe:
            replace(gen, program, unsafe.statement)
    raise RuntimeError("no valid program")


def replace(gen, program, culprit):
    """Swaps the statement (or procedure result) for a fresh, simpler one."""
    if isinstance(culprit, Proc):
        gen.in_proc = culprit
        gen.callable = program.procs[:program.procs.index(culprit)]
        culprit.result = (gen.str_expr(2) if culprit.ret == "STRING" else
                          [gen.literal(big_ok=False)] if culprit.tries > 2 else gen.num_expr(1, 2))
        culprit.tries += 1
        gen.in_proc = None
        gen.callable = program.procs
        return
    tries = getattr(culprit, "tries", 0)
    fresh = Print([StrExpr([Literal(gen.text(1, 6))])]) if tries >= 2 else None
    for body in bodies(program):
        for k, s in enumerate(body):
            if s is culprit:
                if fresh is None:
                    proc = owner(program, body)
                    gen.in_proc = proc
                    gen.callable = program.procs[:program.procs.index(proc)] if proc else \
                        program.procs
                    fresh = gen.assignment()[0] if not isinstance(s, (Print, StrAssign)) else (
                        gen.print_stmt()[0] if isinstance(s, Print) else gen.string_assignment()[0])
                    gen.in_proc = None
                    gen.callable = program.procs
                fresh.tries = tries + 1
                fresh.label = s.label
                body[k] = fresh
                return
    raise RuntimeError("statement not found")


def owner(program, body):
    for p in program.procs:
        if any(b is body for b in [p.body] + [c for s in walk(p.body) for c in s.children()]):
            return p
    return None


def bodies(program):
    blocks = [program.main] + [r.body for r in program.routines] + [p.body for p in program.procs]
    out = []
    for b in blocks:
        out.append(b)
        for s in walk(b):
            out += s.children()
    return out


def generate(seed, statements=40, equal_precedence=False):
    """The program of a seed and its expected output."""
    gen = Generator(seed)
    program = gen.generate(statements, equal_precedence)
    for p in program.procs:
        p.tries = 0
    return program, make_valid(gen, program)

"""Generated programs as trees: each node writes its Tarnwick text and carries out its
meaning on the reference model (model.py)."""
import threading
from fractions import Fraction

import model
from model import Unsafe

STEP_LIMIT = 3000
TEXT_LIMIT = 4000  # a string that doubles in a loop would outgrow any machine
# Several programs are compiled into one executable (Wine's start-up is slow); each is
# written with its own prefix on every name it declares and its own line-number range.
LINE_NUMBER_BASE = 10 ** 7  # "L" + such a number is never "L" + a source line + 2 digits
SHAPED_LINES_PER_UNIT = 1000  # the source lines a shaped label (Label.shape) may name


class _Naming(threading.local):
    """The prefix and number of the program being written (per thread: the runner
    writes batches in parallel)."""
    prefix = ""
    unit = 0


Naming = _Naming()


def n(name):
    return Naming.prefix + name


class Env:
    def __init__(self, program):
        self.program = program
        self.equal_precedence = program.equal_precedence
        self.vars = {}
        self.arrays = {}
        self.out = []
        self.line = ""
        self.fpu_depth = 0
        self.base = 0  # FPU values of the callers while a procedure runs
        self.steps = 0
        self.current = None  # the statement being carried out, for the generator
        self.loops = []  # the loops being carried out, outermost first
        self.calls = 0  # user procedures being carried out
        self.comparing_cases = False  # a CASE value is being compared with its selector
        self.private_results = 0  # HEX$ and CHR$ results made by the current statement

    def write(self, text):
        self.line += text
        if len(self.line) > TEXT_LIMIT:
            raise Unsafe("line too long")

    def newline(self):
        self.out.append(self.line)
        self.line = ""

    def tick(self):
        self.steps += 1
        if self.steps > STEP_LIMIT:
            unsafe = Unsafe("program runs too long")
            unsafe.statement = self.loops[0] if self.loops else None
            raise unsafe

    def reset_fpu(self):
        """Number-to-text conversion and the floating NEXT reset the FPU stack."""
        if self.fpu_depth:
            raise Unsafe("FPU reset while values wait on its stack")


def render_expr(tokens):
    parts = []
    for t in tokens:
        if isinstance(t, list):
            parts.append("(" + render_expr(t) + ")")
        elif isinstance(t, str):
            parts.append(t)
        else:
            parts.append(t.text())
    return " ".join(parts)


# --- numeric operands --------------------------------------------------------------------

class NumLit:
    def __init__(self, text):
        self.text_ = text

    def text(self):
        return self.text_

    def value(self, env):
        t = self.text_
        if t.upper().startswith("&H"):
            return model.eax_value(int(t[2:], 16), "")
        if "." in t:
            return model.Value(model.ext(Fraction(t)), False, "")
        v = int(t)
        if -2 ** 31 <= v < 2 ** 31:
            return model.eax_value(v, "")
        return BigLiteral(v)


class BigLiteral(model.Value):
    """A decimal literal above 2147483647: the real constant on the FPU, its bit
    pattern where a single integer is needed."""

    def __init__(self, v):
        super().__init__(v & 0xFFFFFFFF, True, "BIG")
        self.exact = Fraction(v)

    def fpu(self):
        return self.exact


def as_real_unless_wanted(value):
    """Where no integer is wanted (PRINT, STR$, NEG), a lone wide literal is the real
    constant on the FPU."""
    if isinstance(value, BigLiteral):
        return model.Value(value.exact, False, "")
    return value


class Var:
    def __init__(self, name, vtype):
        self.name, self.vtype = name, vtype

    def text(self):
        return n(self.name)

    def value(self, env):
        return model.load(env.vars.get(self.name, Fraction(0)), self.vtype)

    def assign(self, env, v):
        env.vars[self.name] = v


class ArrayDecl:
    def __init__(self, name, etype, bounds, size=None):
        self.name, self.etype, self.bounds, self.size = name, etype, bounds, size

    def render(self):
        dims = ", ".join(("%d TO %d" % b) if b[0] != 0 or i % 2 else "%d" % b[1]
                         for i, b in enumerate(self.bounds))
        t = self.etype + (" * %d" % self.size if self.size else "")
        return "DIM %s(%s) AS %s" % (n(self.name), dims, t)


class Elem:
    def __init__(self, array, indices):
        self.array, self.indices = array, indices

    def text(self):
        return "%s(%s)" % (n(self.array.name), ", ".join(render_expr(i) for i in self.indices))

    def key(self, env):
        key = []
        for expr, (low, high) in zip(self.indices, self.array.bounds):
            i = model.wrap(model.evaluate(expr, env).eax(), 32, True)
            if not low <= i <= high:
                raise Unsafe("index outside the array")
            key.append(i)
        return tuple(key)

    def value(self, env):
        v = env.arrays[self.array.name].get(self.key(env), Fraction(0))
        return model.load(v, self.array.etype, element=True)

    def assign_key(self, env, key, v):
        env.arrays[self.array.name][key] = v


class NumFunc:
    """A built-in numeric function. args: token lists (numbers) or StrExpr."""
    FPU = ("ABS", "INT", "FIX", "FRAC", "CEIL", "FLOOR", "ROUND", "CINT", "CLNG", "SQR")
    PAIRS = ("IADD", "ISUB", "IAND", "IOR", "IXOR", "IMUL", "IDIV", "IMOD")

    def __init__(self, name, args):
        self.name, self.args = name, args

    def text(self):
        if not self.args:
            return self.name
        return "%s(%s)" % (self.name, ", ".join(
            render_expr(a) if isinstance(a, list) else a.text() for a in self.args))

    def value(self, env):
        n = self.name
        if n in ("TRUE", "ONE"):
            return model.eax_value(1)
        if n in ("FALSE", "ZERO"):
            return model.eax_value(0)
        if n in self.FPU:
            return model.Value(fpu_function(n, model.evaluate(self.args[0], env).fpu()),
                               False, "REAL10")
        if n == "NEG":
            v = as_real_unless_wanted(model.evaluate(self.args[0], env))
            if v.in_eax:  # neg eax; the kind of number it then is is not settled
                return model.Value(-v.number & 0xFFFFFFFF, True, "?")
            return model.Value(-v.number, False, "REAL10")  # fchs: a real like the FPU functions
        if n == "SGN":
            x = model.evaluate(self.args[0], env).fpu()
            return model.eax_value((x > 0) - (x < 0))
        if n in self.PAIRS:
            first = self.args[0]
            if len(first) == 1 and isinstance(first[0], Var) and first[0].vtype in ("LONG", "DWORD"):
                # "mov eax," + a plain variable after the second operand: it is read then.
                b = model.evaluate(self.args[1], env).eax()
                a = model.evaluate(first, env).eax()
            else:
                a = model.evaluate(first, env).eax()
                b = model.evaluate(self.args[1], env).eax()
            return model.eax_value(integer_pair(n, a, b))
        if n in ("ISHL", "ISHR"):
            a = model.evaluate(self.args[0], env).eax()
            count = int(self.args[1][0].text()) & 31
            return model.eax_value(a << count if n == "ISHL" else a >> count)
        if n == "HIWORD":
            return model.eax_value(model.evaluate(self.args[0], env).eax() >> 16)
        if n == "LOWORD":
            return model.eax_value(model.evaluate(self.args[0], env).eax() & 0xFFFF)
        if n == "LEN":
            # hLEN counts the bytes up to a zero byte: one character s[i] counts the
            # rest of s; a full fixed-length element would run into the next one.
            arg = self.args[0]
            text = arg.value(env)
            if len(arg.operands) == 1 and isinstance(arg.operands[0], StrChar):
                var, index = arg.operands[0].var, arg.operands[0].index
                whole = var.value(env)
                start = model.wrap(model.evaluate(index, env).eax(), 32, True)
                return model.eax_value(len(whole) - start + 1)
            if len(arg.operands) == 1 and isinstance(arg.operands[0], StrElem) and \
                    len(text) == arg.operands[0].array.size:
                raise Unsafe("length of a full fixed-length element")
            return model.eax_value(len(text))
        if n == "ASC":
            s = self.args[0].value(env)
            return model.eax_value(ord(s[0]) if s else 0)
        if n == "INSTR":
            if len(self.args) == 3:
                start = model.wrap(model.evaluate(self.args[0], env).eax(), 32, True)
                text, pattern = self.args[1].value(env), self.args[2].value(env)
            else:
                start = 1
                text, pattern = self.args[0].value(env), self.args[1].value(env)
            return model.eax_value(model.instr(start, text, pattern))
        if n in ("LBOUND", "UBOUND"):
            array = self.args[0]
            dim = int(self.args[1][0].text()) if len(self.args) > 1 else 1
            return model.eax_value(array.bounds[dim - 1][0 if n == "LBOUND" else 1])
        raise AssertionError(n)


class ArrayName:
    """An array passed by name (LBOUND, UBOUND)."""

    def __init__(self, array):
        self.array = array
        self.bounds = array.bounds

    def text(self):
        return n(self.array.name)


def fpu_function(name, x):
    if name == "ABS":
        return abs(x)
    if name in ("INT", "FIX"):
        return model.trunc(x)
    if name == "FRAC":
        return x - model.trunc(x)
    just_below_half = model.ext(Fraction("0.49999999999"))
    if name == "CEIL":
        return Fraction(model.round_half_even(model.ext(x + just_below_half)))
    if name == "FLOOR":
        return Fraction(model.round_half_even(model.ext(x - just_below_half)))
    if name in ("ROUND", "CINT", "CLNG"):
        return Fraction(model.round_half_even(x))
    if name == "SQR":
        return model.sqrt_ext(x)
    raise AssertionError(name)


def integer_pair(name, a, b):
    sa, sb = model.wrap(a, 32, True), model.wrap(b, 32, True)
    if name == "IADD":
        return a + b
    if name == "ISUB":
        return a - b
    if name == "IAND":
        return a & b
    if name == "IOR":
        return a | b
    if name == "IXOR":
        return a ^ b
    if name == "IMUL":
        return sa * sb
    if sb == 0 or (sa == -2 ** 31 and sb == -1):
        raise Unsafe("integer division fault")
    q = abs(sa) // abs(sb) * (1 if (sa < 0) == (sb < 0) else -1)
    return q if name == "IDIV" else sa - q * sb


class StrCompare:
    """A string comparison as a condition operand: 1 or 0 in eax."""

    def __init__(self, left, op, right):
        self.left, self.op, self.right = left, op, right

    def text(self):
        return "%s %s %s" % (self.left.text(), self.op, self.right.text())

    def value(self, env):
        a = self.left.value(env)
        b = self.right.value(env)
        return model.eax_value(int(model.compare_bytes(a, b, self.op)), "")


class Call:
    """A user FUNCTION as an operand, or a SUB called as a statement."""

    def __init__(self, proc, args):
        self.proc, self.args = proc, args

    def text(self):
        if not self.args:
            return n(self.proc.name)
        return "%s(%s)" % (n(self.proc.name), ", ".join(render_arg(a) for a in self.args))

    def call(self, env):
        if env.comparing_cases:
            # The selector lives in one place per SELECT depth, which a SELECT in the
            # procedure would take over.
            raise Unsafe("procedure called from a CASE value")
        # Every argument is computed before any goes into its parameter: a later one may
        # call the same procedure, which sets those parameters for its own run.
        values = [arg.value(env) if ptype == "STRING" else
                  model.store(model.evaluate(arg, env), ptype)
                  for (_, ptype), arg in zip(self.proc.params, self.args)]
        for (pname, _), value in zip(self.proc.params, values):
            env.vars[pname] = value
        saved = env.fpu_depth, env.base, env.current
        env.base = env.fpu_depth
        env.calls += 1
        self.proc.run(env)
        env.calls -= 1
        env.fpu_depth, env.base, env.current = saved
        return env.vars.get("R$" + self.proc.name)

    def value(self, env):
        result = self.call(env)
        if self.proc.ret in model.FLOAT_TYPES or self.proc.ret == "INT64":
            return model.Value(result, False, "?")
        return model.Value(result, True, "?")


def render_arg(a):
    return render_expr(a) if isinstance(a, list) else a.text()


# --- strings ------------------------------------------------------------------------------

class Literal:
    def __init__(self, s):
        self.s = s

    def text(self):
        return '"%s"' % self.s

    def value(self, env):
        return self.s


class StrVar:
    def __init__(self, name):
        self.name = name

    def text(self):
        return n(self.name)

    def value(self, env):
        return env.vars.get(self.name, "")


class StrElem(Elem):
    def value(self, env):
        return env.arrays[self.array.name].get(self.key(env), "")


class StrChar:
    """s[i]: one character of a string variable."""

    def __init__(self, var, index):
        self.var, self.index = var, index

    def text(self):
        return "%s[%s]" % (self.var.text(), render_expr(self.index))

    def value(self, env):
        s = self.var.value(env)
        i = model.wrap(model.evaluate(self.index, env).eax(), 32, True)
        if not 1 <= i <= len(s):
            raise Unsafe("character index outside the text")
        return s[i - 1]


class StrFunc:
    """A built-in string function; args are StrExpr or numeric token lists."""
    CONSTANTS = {"SPACE": " ", "COMMA": ",", "QUOTE": '"'}

    def __init__(self, name, args):
        self.name, self.args = name, args

    def text(self):
        if self.name in self.CONSTANTS:
            return self.name
        return "%s(%s)" % (self.name, ", ".join(render_arg(a) for a in self.args))

    def value(self, env):
        n, a = self.name, self.args
        if n in self.CONSTANTS:
            return self.CONSTANTS[n]

        def num(i):
            return model.wrap(model.evaluate(a[i], env).eax(), 32, True)

        if n == "STR$":
            v = as_real_unless_wanted(model.evaluate(a[0], env))
            env.reset_fpu()
            return model.number_text(v)
        if n in ("HEX$", "CHR$"):
            # Their results live in one private place each, not in the ring of
            # temporaries: a second one while the first is held would overwrite it.
            env.private_results += 1
            if env.private_results > 1:
                raise Unsafe("two results of HEX$ or CHR$ in one statement")
            v = model.evaluate(a[0], env)
            return model.hex_text(v) if n == "HEX$" else chr(v.eax() & 0xFF)
        if n == "SPACE$":
            return " " * max(num(0), 0)
        if n == "STRING$":
            count = num(0)
            return model.repeat(count, a[1].value(env))
        s = a[0].value(env)
        if n == "UCASE$":
            return model.upper(s)
        if n == "LCASE$":
            return model.lower(s)
        if n == "LTRIM$":
            return model.ltrim(s)
        if n == "RTRIM$":
            return model.rtrim(s)
        if n == "TRIM$":
            return model.rtrim(model.ltrim(s))
        if n == "REVERSE$":
            return s[::-1]
        if n == "LEFT$":
            return model.left(s, num(1))
        if n == "RIGHT$":
            return model.right(s, num(1))
        if n == "MID$":
            return model.mid(s, num(1), num(2) if len(a) > 2 else None)
        raise AssertionError(n)


class StrCall(Call):
    def value(self, env):
        return self.call(env)


class StrExpr:
    """Operands joined by "+" or "&"."""

    def __init__(self, operands, joiners=None):
        self.operands = operands
        self.joiners = joiners or ["+"] * (len(operands) - 1)

    def text(self):
        out = self.operands[0].text()
        for j, o in zip(self.joiners, self.operands[1:]):
            out += " %s %s" % (j, o.text())
        return out

    def value(self, env):
        text = ""
        for o in self.operands:
            text += o.value(env)
            if len(text) > TEXT_LIMIT:
                raise Unsafe("text too long")
        return text


# --- statements ---------------------------------------------------------------------------

class Label:
    """A line number (int) or a label name (str). The generator may shape it like a name
    the compiler makes from a source line: `shape` is then (form, line), written as
    form % line with the line moved by the program's place in its batch, so that the
    programs of one executable keep their labels apart."""

    def __init__(self, value):
        self.value = value
        self.shape = None

    def __str__(self):
        if self.shape is not None:
            form, line = self.shape
            return form % (line + Naming.unit * SHAPED_LINES_PER_UNIT)
        if isinstance(self.value, int):
            return str(LINE_NUMBER_BASE + Naming.unit * 1000 + self.value)
        return n(self.value)


class Stmt:
    label = None  # a Label that the statement carries

    def lines(self):
        raise NotImplementedError

    def render(self):
        out = self.lines()
        if self.label is not None:
            if isinstance(self.label.value, int):
                out[0] = "%s %s" % (self.label, out[0])
            else:
                out.insert(0, "%s:" % self.label)
        return out

    def children(self):
        return []


class Assign(Stmt):
    def __init__(self, target, expr):
        self.target, self.expr = target, expr

    def lines(self):
        return ["%s = %s" % (self.target.text(), render_expr(self.expr))]

    def run(self, env):
        t = self.target
        if isinstance(t, Elem):
            key = t.key(env)
            env.fpu_depth = env.base
            v = model.evaluate(self.expr, env)
            t.assign_key(env, key, model.store(v, t.array.etype))
        else:
            t.assign(env, model.store(model.evaluate(self.expr, env), t.vtype))


class StrAssign(Stmt):
    def __init__(self, target, expr):
        self.target, self.expr = target, expr

    def lines(self):
        return ["%s = %s" % (self.target.text(), self.expr.text())]

    def run(self, env):
        t = self.target
        if isinstance(t, StrElem):
            key = t.key(env)
            v = self.expr.value(env)
            if "\0" in v:
                raise Unsafe("zero byte in a fixed-length text")
            t.assign_key(env, key, v[:t.array.size or 256])
        else:
            v = self.expr.value(env)
            if len(v) > TEXT_LIMIT:
                raise Unsafe("text too long")
            env.vars[t.name] = v


class Print(Stmt):
    """PRINT items; a numeric item is a token list, a string item a StrExpr."""

    def __init__(self, items, newline=True):
        self.items, self.newline = items, newline

    def lines(self):
        text = "; ".join(render_arg(i) for i in self.items)
        return ["PRINT " + text + ("" if self.newline else ";")]

    def run(self, env):
        for item in self.items:
            if isinstance(item, StrExpr):
                env.write(item.value(env))
            else:
                v = as_real_unless_wanted(model.evaluate(item, env))
                env.reset_fpu()
                env.write(model.number_text(v))
        if self.newline:
            env.newline()


class Cond:
    """A condition: a numeric expression (relational operators allowed), or a string
    comparison; "NOT " in front negates the whole."""

    def __init__(self, tokens, negated=False):
        self.tokens, self.negated = tokens, negated

    def text(self):
        return ("NOT " if self.negated else "") + render_expr(self.tokens)

    def holds(self, env):
        tokens, negated = self.tokens, self.negated
        if not negated and tokens[0] == "NOT":  # the text starts with "NOT ": the whole
            tokens, negated = tokens[1:], True
        return model.condition(model.evaluate(tokens, env)) != negated


def run_block(body, env):
    i = 0
    while i < len(body):
        s = body[i]
        env.tick()
        env.current = s
        env.fpu_depth = env.base
        if not env.calls:
            env.private_results = 0
        if isinstance(s, Goto):
            i = next(k for k, t in enumerate(body) if t.label is s.target)
            continue
        s.run(env)
        i += 1


def indent(lines):
    return ["  " + l for l in lines]


def render_block(body):
    out = []
    for s in body:
        out += s.render()
    return indent(out)


class If(Stmt):
    def __init__(self, branches, orelse=None, single_line=False):
        self.branches, self.orelse, self.single_line = branches, orelse, single_line

    def children(self):
        return [b for _, b in self.branches] + ([self.orelse] if self.orelse is not None else [])

    def lines(self):
        if self.single_line:
            cond, body = self.branches[0]
            line = "IF %s THEN %s" % (cond.text(), body[0].lines()[0])
            if self.orelse:
                line += " ELSE " + self.orelse[0].lines()[0]
            return [line]
        out = []
        for k, (cond, body) in enumerate(self.branches):
            out.append("%s %s THEN" % ("IF" if k == 0 else "ELSEIF", cond.text()))
            out += render_block(body)
        if self.orelse is not None:
            out.append("ELSE")
            out += render_block(self.orelse)
        out.append("END IF")
        return out

    def run(self, env):
        for cond, body in self.branches:
            env.fpu_depth = env.base
            env.current = self
            if cond.holds(env):
                run_block(body, env)
                return
        if self.orelse is not None:
            run_block(self.orelse, env)


class Select(Stmt):
    """SELECT CASE with alternatives [(relational op or None, value)] per case."""

    def __init__(self, selector, cases, orelse=None):
        self.selector, self.cases, self.orelse = selector, cases, orelse

    def children(self):
        return [b for _, b in self.cases] + ([self.orelse] if self.orelse is not None else [])

    def lines(self):
        out = ["SELECT CASE " + render_arg(self.selector)]
        for alts, body in self.cases:
            texts = []
            for op, v in alts:
                t = render_arg(v)
                texts.append(t if op is None else "IS %s %s" % (op, t))
            out.append("CASE " + ", ".join(texts))
            out += render_block(body)
        if self.orelse is not None:
            out.append("CASE ELSE")
            out += render_block(self.orelse)
        out.append("END SELECT")
        return out

    def run(self, env):
        is_string = isinstance(self.selector, StrExpr)
        sel = self.selector.value(env) if is_string else model.evaluate(self.selector, env).fpu()
        for alts, body in self.cases:
            for op, v in alts:
                env.current = self
                env.fpu_depth = env.base + (0 if is_string else 1)  # the selector waits on the FPU
                env.comparing_cases = True
                if is_string:
                    hit = model.compare_bytes(sel, v.value(env), op or "=")
                else:
                    hit = model.compare(sel, model.evaluate(v, env).fpu(), op or "=")
                env.comparing_cases = False
                if hit:
                    run_block(body, env)
                    return
        if self.orelse is not None:
            run_block(self.orelse, env)


WIDTH = {"BYTE": 8, "WORD": 16, "SHORT": 16, "DWORD": 32, "LONG": 32}


class For(Stmt):
    """FOR var = start TO limit [STEP [-]step]; step is None or (negative, tokens)."""

    def __init__(self, var, start, limit, step, body, name_at_next):
        self.var, self.start, self.limit, self.step = var, start, limit, step
        self.body, self.name_at_next = body, name_at_next

    def children(self):
        return [self.body]

    def lines(self):
        line = "FOR %s = %s TO %s" % (self.var.text(), render_expr(self.start),
                                       render_expr(self.limit))
        if self.step is not None:
            line += " STEP %s%s" % ("-" if self.step[0] else "", render_expr(self.step[1]))
        return [line] + render_block(self.body) + [
            "NEXT" + (" " + self.var.text() if self.name_at_next else "")]

    def run(self, env):
        env.loops.append(self)
        t = self.var.vtype
        if t in WIDTH:
            self.run_integer(env, t)
        else:
            self.run_floating(env, t)
        env.loops.pop()

    def run_integer(self, env, t):
        bits = WIDTH[t]
        start = model.evaluate(self.start, env).eax()
        self.var.assign(env, model.store(model.eax_value(start), t))
        limit = model.evaluate(self.limit, env).eax()
        if self.step is None:  # the counting form
            count = model.wrap(limit - start, 32, True)
            if count < 0:
                return
            for _ in range(count + 1):
                env.tick()
                run_block(self.body, env)
                v = int(env.vars[self.var.name]) + 1
                self.var.assign(env, Fraction(model.wrap(v, bits, t in ("SHORT", "LONG"))))
            return
        step = model.evaluate(self.step[1], env).eax()
        if self.step[0]:
            step = -step & 0xFFFFFFFF
        while True:
            v = model.wrap(int(env.vars[self.var.name]), bits, True)
            lim = model.wrap(limit, bits, True)
            if not (lim <= v if self.step[0] else lim >= v):
                return
            env.tick()
            run_block(self.body, env)
            v = int(env.vars[self.var.name]) + step
            self.var.assign(env, Fraction(model.wrap(v, bits, t in ("SHORT", "LONG"))))

    def run_floating(self, env, t):
        copy = model.evaluate(self.start, env).fpu()
        self.var.assign(env, model.store(model.Value(copy, False, ""), t))
        env.fpu_depth = env.base + 1  # the unrounded start value stays on the FPU
        limit = model.evaluate(self.limit, env).fpu()
        step = Fraction(1)
        if self.step is not None:
            step = model.evaluate(self.step[1], env).fpu()
            if self.step[0]:
                step = -step
        while True:
            if not (limit <= copy if self.step and self.step[0] else limit >= copy):
                return
            env.tick()
            run_block(self.body, env)
            env.current = self
            env.fpu_depth = env.base
            env.reset_fpu()  # NEXT starts with finit
            copy = model.ext(env.vars[self.var.name] + step)
            self.var.assign(env, model.store(model.Value(copy, False, ""), t))


class DoLoop(Stmt):
    """DO ... LOOP UNTIL cond, or DO ... LOOP with an EXIT DO in an IF at the end."""

    def __init__(self, body, cond, until):
        self.body, self.cond, self.until = body, cond, until

    def children(self):
        return [self.body]

    def lines(self):
        if self.until:
            return ["DO"] + render_block(self.body) + ["LOOP UNTIL " + self.cond.text()]
        return (["DO"] + render_block(self.body) +
                indent(["IF %s THEN EXIT DO" % self.cond.text()]) + ["LOOP"])

    def run(self, env):
        env.loops.append(self)
        while True:
            env.tick()
            run_block(self.body, env)
            env.fpu_depth = env.base
            env.current = self
            if self.cond.holds(env):
                env.loops.pop()
                return


class While(Stmt):
    def __init__(self, cond, body, wend):
        self.cond, self.body, self.wend = cond, body, wend

    def children(self):
        return [self.body]

    def lines(self):
        return (["WHILE " + self.cond.text()] + render_block(self.body) +
                ["WEND" if self.wend else "END WHILE"])

    def run(self, env):
        env.loops.append(self)
        while True:
            env.tick()
            env.fpu_depth = env.base
            env.current = self
            if not self.cond.holds(env):
                env.loops.pop()
                return
            run_block(self.body, env)


class Goto(Stmt):
    """GOTO to a label later in the same block (the statements between are skipped)."""

    def __init__(self, target):
        self.target = target

    def lines(self):
        return ["GOTO %s" % self.target]

    def run(self, env):
        raise AssertionError("handled by run_block")


class Gosub(Stmt):
    def __init__(self, routine):
        self.routine = routine

    def lines(self):
        return ["GOSUB %s" % self.routine.label]

    def run(self, env):
        run_block(self.routine.body, env)


class Routine:
    """A GOSUB routine after the main program's END."""

    def __init__(self, label, body):
        self.label, self.body = label, body

    def render(self):
        head = ["%s:" % self.label] if isinstance(self.label.value, str) else []
        body = []
        for s in self.body:
            body += s.render()
        if isinstance(self.label.value, int):
            body[0] = "%s %s" % (self.label, body[0])
        return head + body + ["RETURN"]


class CallStmt(Stmt):
    def __init__(self, call, keyword):
        self.call, self.keyword = call, keyword

    def lines(self):
        if self.keyword:
            return ["CALL " + self.call.text()]
        args = ", ".join(render_arg(a) for a in self.call.args)
        return [n(self.call.proc.name) + (" " + args if args else "")]

    def run(self, env):
        self.call.call(env)


class Proc:
    def __init__(self, name, params, ret, body, result):
        self.name, self.params, self.ret, self.body, self.result = (
            name, params, ret, body, result)

    def params_text(self):
        return ", ".join("%s AS %s" % (n(p), t) for p, t in self.params)

    def declare(self):
        head = "DECLARE %s %s(%s)" % ("FUNCTION" if self.ret else "SUB", n(self.name),
                                      self.params_text())
        return head + (" AS " + self.ret if self.ret else "")

    def render(self):
        kind = "FUNCTION" if self.ret else "SUB"
        head = "%s %s(%s)" % (kind, n(self.name), self.params_text()) + (
            " AS " + self.ret if self.ret else "")
        out = [head] + render_block(self.body)
        if self.ret:
            out += indent(["RESULT = " + render_arg(self.result)])
        return out + ["END " + kind]

    def run(self, env):
        run_block(self.body, env)
        if not self.ret:
            return
        env.current = self
        env.fpu_depth = env.base
        if self.ret == "STRING":
            env.vars["R$" + self.name] = self.result.value(env)
            return
        v = model.evaluate(self.result, env)
        if self.ret in model.FLOAT_TYPES:
            r = v.fpu()
        elif self.ret == "INT64":
            r = Fraction(model.fist(v.fpu(), 64))
        else:
            # A BYTE, WORD or SHORT function returns its value in its type's range.
            r = v.eax()
            if self.ret in ("BYTE", "WORD", "SHORT"):
                r = int(model.store(model.eax_value(r), self.ret)) & 0xFFFFFFFF
        env.vars["R$" + self.name] = r


class Program:
    def __init__(self):
        self.equal_precedence = False
        self.precedence_by_option = False
        self.declarations = []  # DIM lines and array declarations
        self.procs = []
        self.main = []
        self.routines = []
        self.inline_procs = {}  # index into main -> procedures written there
        self.suffix_strings = []

    def declares(self):
        return [p.declare() for p in self.procs]

    def declaration_lines(self):
        return [d.render() for d in self.declarations]

    def main_lines(self):
        # A string declared by its suffix alone is emptied where it is declared, that
        # is at its first place in the text: that place comes first.
        out = ["%s = \"\"" % n(name) for name in self.suffix_strings]
        for i, s in enumerate(self.main):
            for p in self.inline_procs.get(i, []):
                out += p.render()
            out += s.render()
        return out

    def tail_lines(self):
        out = []
        for r in self.routines:
            out += r.render()
        inline = {id(p) for ps in self.inline_procs.values() for p in ps}
        for p in self.procs:
            if id(p) not in inline:
                out += p.render()
        return out

    def render(self):
        return Batch([self], self.equal_precedence, self.precedence_by_option).render()

    def options(self):
        return ["-P"] if self.equal_precedence and self.precedence_by_option else []

    def run(self):
        env = Env(self)
        for d in self.declarations:
            if isinstance(d, ArrayDecl):
                env.arrays[d.name] = {}
        try:
            run_block(self.main, env)
        except Unsafe as unsafe:
            unsafe.statement = getattr(unsafe, "statement", None) or env.current
            raise
        return "\n".join(env.out + [env.line]) + "\n"


class Dims:
    """DIM name AS type, ... of scalar variables."""

    def __init__(self, pairs):
        self.pairs = pairs

    def render(self):
        return "DIM " + ", ".join("%s AS %s" % (n(name), t) for name, t in self.pairs)


class Batch:
    """Programs compiled into one executable: each prints a header line, its own
    output and a line end, under its own names."""

    def __init__(self, units, equal_precedence, by_option):
        self.units = units
        self.equal_precedence = equal_precedence
        self.by_option = by_option

    def each(self, part):
        out = []
        for k, unit in enumerate(self.units):
            Naming.prefix, Naming.unit = ("u%d" % k if len(self.units) > 1 else ""), k
            out += part(k, unit)
        Naming.prefix, Naming.unit = "", 0
        return out

    def render(self):
        out = ["$APPTYPE CONSOLE"]
        if self.equal_precedence and not self.by_option:
            out.append("$EQUALPREC ON")
        out += self.each(lambda k, u: u.declares())
        out += self.each(lambda k, u: u.declaration_lines())
        out += self.each(lambda k, u: ['PRINT "== %d"' % k] + u.main_lines() + ["PRINT"])
        out.append("END")
        out += self.each(lambda k, u: u.tail_lines())
        return "\n".join(out) + "\n"

    def options(self):
        return ["-P"] if self.equal_precedence and self.by_option else []

    def expected(self):
        return "".join("== %d\n" % k + u.run() for k, u in enumerate(self.units))

    @staticmethod
    def split(output):
        """The output of each program of a batch, by its header lines."""
        sections = {}
        current = None
        for line in output[:-1].split("\n") if output.endswith("\n") else output.split("\n"):
            if line.startswith("== ") and line[3:].isdigit():
                current = int(line[3:])
                sections[current] = []
            elif current is not None:
                sections[current].append(line)
        return {k: "\n".join(v) for k, v in sections.items()}

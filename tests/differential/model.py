"""Reference model of Tarnwick's value semantics, written from the language's rules.

It shares nothing with the compiler. Numbers are exact fractions rounded the way the
x87 rounds them: every FPU result to a 64-bit significand, stores to the 24/53/64-bit
significand of SINGLE/DOUBLE/REAL10 or to a 32/64-bit integer, the bit patterns of the
integer registers wrap per width. Whatever the model cannot decide exactly (a last
digit that depends on a transcendental routine, a conversion out of range, an index
outside an array) raises Unsafe: the generator then writes something else instead of
widening the comparison.
"""
from fractions import Fraction
from math import isqrt

FLOAT_TYPES = ("SINGLE", "DOUBLE", "REAL10")
INT_TYPES = ("BYTE", "WORD", "SHORT", "DWORD", "LONG", "INT64")
NUMERIC_TYPES = INT_TYPES + FLOAT_TYPES
SIGNIFICAND_BITS = {"SINGLE": 24, "DOUBLE": 53, "REAL10": 64}
# Magnitudes the generated programs stay within, far from overflow and denormals.
LARGEST = Fraction(2) ** 80
SMALLEST = Fraction(1, 2 ** 80)


class Unsafe(Exception):
    """The program reached a case whose result the model does not pin down exactly."""


# --- rounding ----------------------------------------------------------------------------

def round_half_even(x):
    """The integer nearest to x, ties to even (the FPU's default rounding)."""
    q, r = divmod(x.numerator, x.denominator)
    twice = 2 * r
    if twice > x.denominator or (twice == x.denominator and q & 1):
        q += 1
    return q


def round_bits(x, bits):
    """x rounded to a binary significand of `bits` bits, ties to even."""
    x = Fraction(x)
    if x == 0:
        return x
    a = abs(x)
    if a > LARGEST or a < SMALLEST:
        raise Unsafe("magnitude out of range")
    exponent = a.numerator.bit_length() - a.denominator.bit_length()
    if a < Fraction(2) ** exponent:
        exponent -= 1
    scale = Fraction(2) ** (bits - 1 - exponent)
    r = Fraction(round_half_even(a * scale)) / scale
    return r if x > 0 else -r


def ext(x):
    """An FPU result: rounded to the 64-bit significand of the extended format."""
    return round_bits(x, 64)


def wrap(value, bits, signed):
    value &= (1 << bits) - 1
    if signed and value >> (bits - 1):
        value -= 1 << bits
    return value


def fist(x, bits):
    """fistp of an FPU value into a `bits`-bit integer, round to nearest."""
    r = round_half_even(x)
    if not -(1 << (bits - 1)) <= r < (1 << (bits - 1)):
        raise Unsafe("integer store out of range")
    return r


def trunc(x):
    return Fraction(int(x))  # int() of a Fraction truncates toward zero


def sqrt_ext(x):
    """fsqrt: the correctly rounded square root (never a tie for an extended input)."""
    if x < 0:
        raise Unsafe("square root of a negative number")
    if x == 0:
        return Fraction(0)
    shift = 2 * (66 - (x.numerator.bit_length() - x.denominator.bit_length()) // 2)
    scaled = x * Fraction(4) ** shift if shift >= 0 else x / Fraction(4) ** -shift
    root = isqrt(scaled.numerator // scaled.denominator)
    exact = root * root * scaled.denominator == scaled.numerator
    approx = Fraction(root) / Fraction(2) ** shift
    if not exact:
        approx += Fraction(1, 2 ** (shift + 2))  # a sticky bit below the last kept one
    return ext(approx)


# --- values --------------------------------------------------------------------------------

class Value:
    """A numeric value where the generated code leaves it: in eax (a 32-bit pattern)
    or on the FPU (an extended number), with the type record of the last operand."""

    __slots__ = ("number", "in_eax", "record", "computed")

    def __init__(self, number, in_eax, record, computed=False):
        self.number = number
        self.in_eax = in_eax
        self.record = record
        self.computed = computed

    def fpu(self):
        """The value as the FPU holds it (the move from eax is unsigned for DWORD)."""
        if not self.in_eax:
            return self.number
        if self.record == "?" and self.number >> 31:
            raise Unsafe("sign of a function result with bit 31 set")
        return Fraction(wrap(self.number, 32, self.record != "DWORD"))

    def eax(self, wide=None):
        """The 32-bit pattern in eax; from the FPU through the 32-bit fistp or, for a
        DWORD record (or when asked), the 64-bit one keeping the low half."""
        if self.in_eax:
            return self.number & 0xFFFFFFFF
        if wide is None:
            wide = self.record == "DWORD"
        return fist(self.number, 64 if wide else 32) & 0xFFFFFFFF


def eax_value(bits, record="LONG"):
    return Value(bits & 0xFFFFFFFF, True, record)


def fpu_value(number, record="", computed=True):
    return Value(ext(number), False, record, computed)


def store(value, dest_type):
    """The value a variable of dest_type holds after an assignment of `value`."""
    if dest_type in FLOAT_TYPES:
        return round_bits(value.fpu(), SIGNIFICAND_BITS[dest_type])
    if dest_type == "INT64":
        return Fraction(fist(value.fpu(), 64))
    if dest_type == "DWORD":
        return Fraction(value.eax(wide=True))
    if dest_type == "LONG":  # from the FPU straight through a 32-bit fistp
        bits = value.number if value.in_eax else fist(value.number, 32)
        return Fraction(wrap(bits, 32, True))
    bits = value.eax()
    if dest_type == "BYTE":
        return Fraction(bits & 0xFF)
    if dest_type == "WORD":
        return Fraction(bits & 0xFFFF)
    if dest_type == "SHORT":
        return Fraction(wrap(bits, 16, True))
    raise AssertionError(dest_type)


def load(number, var_type, element=False):
    """A variable (or array element) of var_type loaded as an operand."""
    if var_type in FLOAT_TYPES:
        return Value(number, False, "REAL10" if element else var_type)
    if var_type == "INT64":
        return Value(number, False, "INT64")
    # An integer element is recorded as LONG, except that a DWORD element stays
    # unsigned (on its way to the FPU and to text), as a DWORD variable does.
    record = "LONG" if element and var_type != "DWORD" else var_type
    return Value(int(number) & 0xFFFFFFFF, True, record)


# --- numeric operators -------------------------------------------------------------------

PRECEDENCE_TEXT = "^*/\\SHLSHRMODINV+-<=<>=NOTANDORXOR"
RELATIONAL = ("=", "<>", "<", ">", "<=", ">=")


def precedence(op):
    return PRECEDENCE_TEXT.find(op) + 1


def pops(top, new, equal_precedence):
    """Whether the operator on the stack is carried out before `new` is pushed."""
    if precedence(top) <= precedence(new):
        return True
    return equal_precedence and ((new == "*" and top in ("/", "\\")) or (new == "+" and top == "-"))


def compare(left, right, op):
    sign = (right > left) - (right < left)  # hSGN / hMEMCMP sign convention, reversed
    return {"=": sign == 0, "<>": sign != 0, "<": sign > 0, ">": sign < 0,
            "<=": sign >= 0, ">=": sign <= 0}[op]


def int_divide(left, right):
    """\\ : left divided by right rounded to a 32-bit integer, truncated."""
    divisor = fist(right, 32)
    if divisor == 0:
        raise Unsafe("integer division by zero")
    return trunc(ext(left / divisor))


def power(x, y):
    if y != trunc(y) or not 0 <= y <= 8:
        raise Unsafe("power that is not a small whole one")
    exact = x ** int(y)
    if ext(exact) != exact:
        raise Unsafe("power whose partial products round")
    return exact


def scale(x, count):
    count = trunc(count)
    if abs(count) > 60:
        raise Unsafe("scale too far")
    return ext(x * Fraction(2) ** int(count))


def remainder(left, right):
    if right == 0:
        raise Unsafe("remainder by zero")
    if abs(left / right) >= 2 ** 60:
        raise Unsafe("partial remainder")
    return left - trunc(left / right) * right


def bitwise(left, right, op):
    a, b = fist(left, 32), fist(right, 32)
    r = {"AND": a & b, "OR": a | b, "XOR": a ^ b}[op]
    return Fraction(wrap(r, 32, True))


def apply_binary(op, left, right):
    """An arithmetic operator on two FPU values; returns the exact FPU result."""
    if op == "+":
        return ext(left + right)
    if op == "-":
        return ext(left - right)
    if op == "*":
        return ext(left * right)
    if op == "/":
        if right == 0:
            raise Unsafe("division by zero")
        return ext(left / right)
    if op == "\\":
        return int_divide(left, right)
    if op == "INV":
        return int_divide(right, left)
    if op == "^":
        return power(left, right)
    if op == "SHL":
        return scale(left, right)
    if op == "SHR":
        return scale(left, -right)
    if op == "MOD":
        return remainder(left, right)
    if op in ("AND", "OR", "XOR"):
        return bitwise(left, right, op)
    raise AssertionError(op)


def evaluate(tokens, env):
    """An expression given as a flat token list: operands (objects with .value(env)
    returning a Value, or nested lists for parentheses), operator texts and "NOT".
    Carries out the operator-precedence loop of the language. env.fpu_depth counts the
    values the FPU stack holds for enclosing computations."""
    base = env.fpu_depth
    values = []
    operators = []

    def carry_out():
        op = operators.pop()
        if op == "NOT":
            v = values.pop()
            values.append(fpu_value(Fraction(1 if fist(v.fpu(), 32) == 0 else 0),
                                    v.record))
            return
        right = values.pop()
        left = values.pop()
        if op in RELATIONAL:
            result = eax_value(int(compare(left.fpu(), right.fpu(), op)), right.record)
            result.computed = True
            values.append(result)
            return
        values.append(fpu_value(apply_binary(op, left.fpu(), right.fpu()), right.record))

    expect_operand = True
    for token in tokens:
        if expect_operand:
            if token == "NOT":
                operators.append("NOT")
                continue
            # Every value waiting for an operator is on the FPU stack by now.
            env.fpu_depth = base + len(values)
            if env.fpu_depth > 4:  # room for the routines that use the FPU stack
                raise Unsafe("FPU stack too deep")
            if isinstance(token, list):
                values.append(evaluate(token, env))
            else:
                values.append(token.value(env))
            env.fpu_depth = base
            expect_operand = False
            continue
        while operators and pops(operators[-1], token, env.equal_precedence):
            carry_out()
        operators.append(token)
        expect_operand = True
    while operators:
        carry_out()
    return values[0]


def compare_bytes(left, right, op):
    """String relational operator through hMEMCMP: bytes compared unsigned, a prefix
    is the smaller."""
    a, b = left.encode("latin-1"), right.encode("latin-1")
    return compare(a, b, op)


def condition(value):
    """IF/WHILE/UNTIL: a value left on the FPU goes to eax through the 32-bit fistp."""
    if value.in_eax:
        return value.number & 0xFFFFFFFF != 0
    return fist(value.number, 32) != 0


# --- numbers as text ----------------------------------------------------------------------

def number_text(value):
    """PRINT and STR$ of a numeric expression: the kind of formatting follows the
    type of the last operand; a value computed by an operator on the FPU is real."""
    t = value.record
    if t == "":  # an expression of literals only: LONG in eax, else DOUBLE
        t = "LONG" if value.in_eax else "DOUBLE"
    if t == "?":
        raise Unsafe("text of a value whose type record is not settled")
    if (value.computed and not value.in_eax) or t in FLOAT_TYPES or t == "INT64":
        return real_text(value.fpu())
    if t in ("BYTE", "WORD"):
        return str(value.eax())
    if t == "DWORD":
        return str(value.eax(wide=True))
    return str(wrap(value.eax(), 32, True))


def floor_log10(a):
    e = len(str(a.numerator)) - len(str(a.denominator))
    while Fraction(10) ** e > a:
        e -= 1
    while Fraction(10) ** (e + 1) <= a:
        e += 1
    return e


def real_text(x):
    """The text of an extended value: 16 significant digits, fixed or exponent form,
    trailing zeros of the fraction removed."""
    if x == 0:
        return "0"
    a = abs(x)
    e = floor_log10(a)
    # The decimal exponent comes from an FPU logarithm; right at a power of ten it may
    # land on either side. Where the two choices print differently the case is avoided.
    candidates = {e}
    near = Fraction(1, 10 ** 17)
    if a / Fraction(10) ** e - 1 < near:
        candidates.add(e - 1)
    if Fraction(10) ** (e + 1) / a - 1 < near:
        candidates.add(e + 1)
    texts = {real_text_with_exponent(x, c if c >= 0 else -1) for c in candidates}
    if len(texts) != 1:
        raise Unsafe("decimal exponent at a power of ten")
    return texts.pop()


def real_text_with_exponent(x, e):
    exponent_form = e > 15
    decimals = 15 if e < 0 or exponent_form else 15 - e
    s = 15 if e < 0 else 15 - e
    scaled = ext(x * Fraction(10) ** s) if s >= 0 else ext(x / Fraction(10) ** -s)
    n = abs(round_half_even(scaled))
    if n >= 10 ** 18:
        raise Unsafe("packed decimal overflow")
    digits = str(n) if n else ""
    sign = "-" if x < 0 else ""
    if exponent_form:
        if len(digits) > 16:
            e += 1
        body = (digits[0] + "." + digits[1:16].ljust(15, "0") + "E" +
                ("-" if e < 0 else "+") + "%04d" % abs(e))
        return sign + body
    integer_digits = len(digits) - decimals
    text = digits[:integer_digits] if integer_digits > 0 else "0"
    if decimals:
        fraction = digits[max(integer_digits, 0):]
        text += "." + "0" * max(-integer_digits, 0) + fraction
        text = text.rstrip("0").rstrip(".")
    return sign + text


def hex_text(value):
    return "%08X" % value.eax(wide=True)


# --- string built-ins ---------------------------------------------------------------------

def left(text, count):
    return "" if count <= 0 else text[:count]


def right(text, count):
    return "" if count <= 0 else (text[-count:] if len(text) > count else text)


def mid(text, start, count=None):
    offset = (start - 1) & 0xFFFFFFFF
    if len(text) <= offset:
        return ""
    k = len(text) - offset
    if count is not None and (count & 0xFFFFFFFF) < k:
        k = count & 0xFFFFFFFF
    return text[offset:offset + k].split("\0")[0]


def instr(start, text, pattern):
    if start < 1 or start > len(text) or len(text) - start + 1 < len(pattern) or not pattern:
        return 0
    return text.find(pattern, start - 1) + 1


def upper(text):
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def lower(text):
    return "".join(c.lower() if "A" <= c <= "Z" else c for c in text)


def ltrim(text):
    return text.lstrip(" \t")


def rtrim(text):
    return text.rstrip(" \t")


def repeat(count, text):
    if count <= 0:
        return ""
    if not text:
        raise Unsafe("STRING$ of an empty text")
    return text[0] * count

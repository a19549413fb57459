"""The reference model against values the language's rules fix by hand."""
import os
import sys
import unittest
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import model  # noqa: E402
import program  # noqa: E402
from program import NumLit  # noqa: E402


class Env:
    fpu_depth = 0

    def __init__(self, equal_precedence=False):
        self.equal_precedence = equal_precedence


def value_of(text, equal_precedence=False):
    tokens = [t if t in model.PRECEDENCE_TEXT or t == "NOT" else NumLit(t) for t in text.split()]
    return model.evaluate(tokens, Env(equal_precedence)).fpu()


class RealText(unittest.TestCase):
    def test_texts(self):
        cases = [
            (Fraction(1, 10), "0.1"), (Fraction(3, 2), "1.5"), (Fraction(100), "100"),
            (Fraction(10) ** 20, "1.000000000000000E+0020"), (Fraction(-1, 4), "-0.25"),
            (Fraction(0), "0"), (Fraction(10) ** 15, "1000000000000000"),
            (Fraction(2, 3), "0.666666666666667"), (Fraction(123456789, 1000), "123456.789"),
        ]
        for x, text in cases:
            self.assertEqual(model.real_text(model.ext(x)), text, x)

    def test_single_keeps_its_binary_value(self):
        single = model.round_bits(Fraction(1, 10), 24)
        self.assertEqual(model.real_text(single), "0.100000001490116")


class Arithmetic(unittest.TestCase):
    def test_precedence(self):
        cases = [("10 - 4 + 3", False, 3), ("10 - 4 + 3", True, 9),
                 ("12 / 2 * 3", False, 2), ("12 / 2 * 3", True, 18),
                 ("2 * 3 / 4", False, Fraction(3, 2)), ("1 OR 2 XOR 3", False, 0),
                 ("NOT 0 + 1", False, 0), ("7 \\ 2", False, 3), ("2 INV 7", False, 3),
                 ("3 SHL 2", False, 12), ("12 SHR 2", False, 3), ("-7 MOD 3", False, -1),
                 ("2 ^ 3 ^ 2", False, 64), ("1 < 2 = 1", False, 1)]
        for text, equal, result in cases:
            self.assertEqual(value_of(text, equal), result, (text, equal))

    def test_stores(self):
        eax = model.eax_value
        fpu = lambda x: model.Value(Fraction(x), False, "")
        cases = [(eax(300), "BYTE", 44), (eax(-1), "WORD", 65535), (eax(40000), "SHORT", -25536),
                 (fpu(Fraction(5, 2)), "LONG", 2), (fpu(Fraction(7, 2)), "LONG", 4),
                 (fpu(-1), "DWORD", 4294967295), (eax(-1, "DWORD"), "DOUBLE", 4294967295),
                 (eax(-1), "DOUBLE", -1), (fpu(Fraction(1, 3)), "INT64", 0)]
        for value, dest, stored in cases:
            self.assertEqual(model.store(value, dest), stored, (dest, stored))

    def test_fpu_functions(self):
        ext = model.ext
        cases = [("CEIL", 2, 2), ("CEIL", Fraction(21, 10), 3), ("FLOOR", 2, 2),
                 ("FLOOR", Fraction(29, 10), 2), ("INT", Fraction(-27, 10), -2),
                 ("FRAC", Fraction(-27, 10), ext(Fraction(-27, 10)) + 2),
                 ("ROUND", Fraction(5, 2), 2), ("SQR", 16, 4)]
        for name, x, result in cases:
            self.assertEqual(program.fpu_function(name, ext(Fraction(x))), result, (name, x))

    def test_out_of_range_is_avoided(self):
        with self.assertRaises(model.Unsafe):
            model.store(model.Value(Fraction(2) ** 40, False, ""), "LONG")


class Strings(unittest.TestCase):
    def test_routines(self):
        self.assertEqual(model.left("abc", 5), "abc")
        self.assertEqual(model.right("abcdef", 2), "ef")
        self.assertEqual(model.mid("abcdef", 7), "")
        self.assertEqual(model.mid("abcdef", 2, -1), "bcdef")
        self.assertEqual(model.mid("abcdef", 0), "")
        self.assertEqual(model.instr(0, "abc", "a"), 0)
        self.assertEqual(model.instr(2, "abcabc", "bc"), 2)
        self.assertEqual(model.instr(1, "abc", ""), 0)
        self.assertTrue(model.compare_bytes("ab", "abc", "<"))
        self.assertTrue(model.compare_bytes("b", "abc", ">"))


if __name__ == "__main__":
    unittest.main()

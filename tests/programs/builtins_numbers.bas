$APPTYPE CONSOLE
' Every numeric function with its result
DIM x AS DOUBLE, n AS LONG, m AS LONG, d AS DWORD, v AS VARIANT, s$ AS STRING
DIM grid(2 TO 5, 3) AS LONG
TYPE PAIR
  k AS LONG
  tag AS STRING * 8
END TYPE
DIM p AS PAIR
x = -2.75
PRINT ABS(x); " "; INT(x); " "; FIX(x); " "; INT(2.75); " "; FRAC(x); " "; SQR(2)
PRINT SIN(0); " "; COS(0); " "; TAN(PI / 4); " "; ATN(1) * 4; " "; ATAN(0)
' Rounding just below one half: CEIL and FLOOR of a whole number keep it
PRINT CEIL(2); " "; CEIL(2.1); " "; FLOOR(2); " "; FLOOR(-2.5); " "; ROUND(2.5); " "; CINT(3.5); " "; CLNG(-1.4)
PRINT ACOS(1); " "; ASIN(0); " "; EXP(0); " "; LN(1); " "; LOG(1000); " "; HCOS(0); " "; HSIN(0); " "; HTAN(0)
PRINT LNTWO; " "; LOG2E; " "; LOG2TEN; " "; LOGTWO
PRINT SGN(-7); " "; SGN(0); " "; SGN(0.5); " "; NEG(5); " "; NEG(x)
PRINT TRUE; ONE; FALSE; ZERO; " "; NOT(0); NOT(7)
PRINT VAL("12.5") * 2; " "; VAL("  -3e2xyz"); " "; VAL("&H1F"); " "; VAL("none")
PRINT HEX2DW("ff"); " "; HIWORD(&H12345678); " "; LOWORD(&H12345678); " "; RGB(1, 2, 3); " "; BYTESWAP(&H11223344)
PRINT IADD(5, 3); " "; ISUB(5, 3); " "; IAND(12, 10); " "; IOR(12, 10); " "; IXOR(12, 10); " "; IMUL(-6, 7)
' IDIV truncates toward zero; IMOD keeps the dividend's sign
PRINT IDIV(-7, 2); " "; IMOD(-7, 2); " "; IDIV(7, -2); " "; ISHL(3, 4); " "; ISHR(256, 3)
s$ = "banana"
PRINT LEN(s$); " "; INSTR(s$, "an"); " "; INSTR(3, s$, "an"); " "; INSTR(s$, "x"); " "; TALLY(s$, "a"); " "; ASC(s$)
PRINT MEMCMP(VARPTR(d), 4, VARPTR(d), 4); " "; MEMCMP(VARPTR(d), 3, VARPTR(d), 4)
PRINT LBOUND(grid); " "; UBOUND(grid); " "; LBOUND(grid, 2); " "; UBOUND(grid, 2)
PRINT SIZEOF(n); " "; SIZEOF(x); " "; SIZEOF(p); " "; SIZEOF(PAIR); " "; SIZEOF(INT64)
PRINT VARTYPE(s$); " "; VARTYPE(x); " "; VARTYPE(v); " "; VARTYPE(n)
v = 2.25
PRINT VARIANTREF(VARPTR(v)) * 2; " "; VARPTR(p.k) = VARPTR(p); " "; OBJPTR(s$) = VARPTR(s$)
PRINT RND(1000); " "; RND(1000); " "; RND < 1; " "; RND(-5) <= 0; " "; RND(0)
' RETFUNC and EAX: the value the last routine left in eax
n = LEN("four")
m = RETFUNC
PRINT m;
n = ASC("A")
m = EAX
PRINT " "; m
PRINT RESOURCECOUNT

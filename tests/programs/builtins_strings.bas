$APPTYPE CONSOLE
' Every string function with its result
DIM a$ AS STRING, v AS VARIANT
a$ = "  Tarnwick BASIC  "
PRINT "["; TRIM$(a$); "] ["; LTRIM$(a$); "] ["; RTRIM$(a$); "]"
PRINT UCASE$("MiXeD 1"); " "; LCASE$("MiXeD 1"); " "; REVERSE$("abc")
PRINT LEFT$("abcdef", 2); " "; RIGHT$("abcdef", 2); " "; LEFT$("ab", 9); " "; RIGHT$("ab", 0); "|"
' MID$ without a length takes the rest
PRINT MID$("abcdef", 3, 2); " "; MID$("abcdef", 3); " "; MID$("abc", 9); "|"
PRINT HEX$(255); " "; HEX$(-1); " "; BIN$(10)
PRINT CHR$(72); CHR$(105); " "; ASC("A"); ASC("")
PRINT STRING$(3, "xy"); " ["; SPACE$(3); "] ["; SPACE; "]"
PRINT FIELD$("red,green,blue", ",", 2); " "; FIELD$("red,green,blue", ",", 4); "|"
PRINT INSERT$("abcd", "XY", 3); " "; DELETE$("abcdef", 2, 3); " "; REPLACE$("abcdef", "XY", 5)
PRINT REPLACESUBSTR$("a.b.c", ".", "::"); " "; REPLACESUBSTR$("a" + CHR$(9) + "b", CHR$(9), CHR$(32))
PRINT STR$(12); " "; STR$(-2.5); " "; STR$(1 / 4)
PRINT COMMA; QUOTE; "x"; QUOTE; "["; TAB; "]["; NULL; "]"; LEN(CRLF)
PRINT ANSI$(WIDE$("abc"))
v = 1.5
PRINT VARIANTREF$(VARPTR(v))
' The zero-terminated text at an address
DIM bytes(3) AS BYTE
bytes(0) = 72: bytes(1) = 105
PRINT VARPTR$(VARPTR(bytes(0))); " "; BYREF$(VARPTR(bytes(1)))

' Memory statements: copying and filling memory, the processor stack, clearing arrays
' and strings, writing through addresses, calling routines by address, inline assembly.
$APPTYPE CONSOLE
DECLARE SUB Twelve
DECLARE FUNCTION GetModuleHandleA LIB "kernel32" (modname AS STRING) AS LONG
DECLARE FUNCTION GetProcAddress LIB "kernel32" (BYVAL module AS LONG, procname AS STRING) AS LONG
DIM a AS LONG, b AS LONG, routine AS LONG, s AS STRING
DIM source(3) AS LONG, target(3) AS LONG, text(15) AS BYTE

source(0) = 11 : source(1) = 22 : source(2) = 33
MEMCPY VARPTR(target(0)), VARPTR(source(0)), 12
PRINT "MEMCPY: "; target(0); " "; target(1); " "; target(2)
MEMSET VARPTR(target(1)), 255, 4
PRINT "MEMSET: "; target(1)

a = 5 : b = 6
PUSH a : PUSH b : POP a : POP b
PRINT "PUSH, POP: "; a; " "; b

INITARRAY source
PRINT "INITARRAY: "; source(0) + source(1) + source(2)
s = "abc"
INITARRAY s
PRINT "INITARRAY of a string: "; LEN(s)

BYREF VARPTR(a), 77
PRINT "BYREF: "; a
BYREF$ VARPTR(text(0)), "written"
PRINT "BYREF$: "; VARPTR$(VARPTR(text(0)))

CALLFUNC CODEPTR(Twelve)
PRINT "CALLFUNC of a SUB: "; b
routine = GetProcAddress(GetModuleHandleA("kernel32.dll"), "MulDiv")
FUNCCALL routine, 6, 7, 2
a = RETFUNC
PRINT "FUNCCALL MulDiv(6, 7, 2): "; a

ASM
  mov eax,40
  add eax,2
  mov a,eax
END ASM
ASM mov b,eax
PRINT "ASM block: "; a; ", line: "; b
UNLOADLIBRARY "not-loaded.dll"
PRINT "done"
END

SUB Twelve
  b = 12
END SUB

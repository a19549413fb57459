$APPTYPE CONSOLE
' Functions that ask Windows: files, directories, environment, command line, time,
' child processes and console input
DIM a$ AS STRING, n AS LONG, here$ AS STRING
IF COMMANDCOUNT > 0 THEN
  ' The copy of this program that SHELL starts below with three words
  PRINT "child:"; COMMANDCOUNT; "["; COMMAND$(1); "]["; COMMAND$(2); "]["; COMMAND$(3); "]["; COMMAND$(4); "]"
  END
END IF
here$ = CURDIR$
IF PATH$ = here$ + "\" THEN PRINT "PATH$ is the current directory"
PRINT INSTR(COMMANDLINE$, COMMAND$(0)) > 0
IF UCASE$(WINDIR$) = UCASE$(ENVIRON$("windir")) THEN PRINT "WINDIR$ is %windir%"
PRINT "["; ENVIRON$("TARNWICK_NOT_SET"); "]"
PRINT FILEEXISTS("first.txt") <> 0; FILEEXISTS("data"); FILEEXISTS("none.txt")
PRINT DIREXISTS("data") <> 0; DIREXISTS("first.txt"); DIREXISTS(here$ + "\data") <> 0
n = FILEEXISTS("none.txt")
PRINT GETLASTERROR
' A listing: every .txt file, in whatever order the system gives them
n = 0
a$ = DIR$("*.txt")
WHILE LEN(a$)
  n = n + 1
  a$ = DIR$
WEND
PRINT n; " "; DIR$("d*", 16); " "; DIR$("data\*.dat", 0); " ["; DIR$; "]"
PRINT SHELL("cmd /c exit 3"); " "; SHELL1("cmd /c exit 4")
PRINT SHELL(QUOTE + COMMAND$(0) + QUOTE + " one " + QUOTE + "two words" + QUOTE + " 3")
' Keys and characters from standard input
PRINT GET$(0); "|"; INKEY$; "|"; INPUT$(1); "|"; INPUT$(0); "|"; INPUT$(2); "|"; INKEY$; "|"
PRINT VAL(DATE$) > 0; INSTR(TIME$, ":") > 0; TIMER > 0; TIME > 100000000000000000.0; CPUCOUNT > 0
PRINT CSRLIN; POS; SCREEN(1, 1); SCREEN(1, 1, 1)
PRINT SENDMESSAGE(0, 0, 0, 0); POSTMESSAGE(0, 1024, 0, 0) <> 0
n = MESSAGEBOX("shown without a display", "builtins", 0)
PRINT "after the message box"

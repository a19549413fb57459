# The texts the build commands make: the executable of a source (the compiler's rule:
# the file name up to its first dot, in the source's directory, whatever dots the
# directories carry), paths quoted for the command line only when they need it, and
# the line a compiler report names (0 when no number follows ": Line ").
cat > texts.bas <<BAS
\$APPTYPE CONSOLE
\$INCLUDE "$here/../../ide/buildtext.inc"
PRINT ExecutableOf("c:\\my.dir\\prog.bas")
PRINT ExecutableOf("c:\\work\\a.b.bas")
PRINT ExecutableOf("c:\\work\\noext")
PRINT QuotedPath("c:\\tarn\\tarn.exe")
PRINT QuotedPath("c:\\my work\\a&b.bas")
PRINT WithBackslash("c:\\tarn"); " "; WithBackslash("c:\\tarn\\")
PRINT ErrorLineOf("In c:\\a.bas: Line 12" + CHR\$(13) + CHR\$(10) + "ERROR x")
PRINT ErrorLineOf("In c:\\a.bas: Line x" + CHR\$(13) + CHR\$(10))
PRINT ErrorLineOf("no report")
BAS
timeout 120 "$tarn" texts.bas > compile.txt 2>&1 || fail "texts.bas: $(cat compile.txt)"
"$here/../lib/wine-run" --timeout 60 ./texts.exe | tr -d '\r' > actual.txt
cat > expected.txt <<'TXT'
c:\my.dir\prog.exe
c:\work\a.exe
c:\work\noext.exe
c:\tarn\tarn.exe
"c:\my work\a&b.bas"
c:\tarn\ c:\tarn\
12
0
0
TXT
diff -u expected.txt actual.txt || fail "build texts differ"

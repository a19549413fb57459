' Files and directories: a resource of the program saved as a file, which is then
' copied, renamed, moved and deleted; directories made, entered, left and removed.
$APPTYPE CONSOLE
$RESOURCE Note AS "note.txt"
DECLARE SUB Show(label AS STRING)
DECLARE FUNCTION CreateFileA LIB "kernel32" (filename AS STRING, BYVAL access AS LONG, _
  BYVAL sharing AS LONG, BYVAL security AS LONG, BYVAL creation AS LONG, _
  BYVAL attributes AS LONG, BYVAL template AS LONG) AS LONG
DECLARE FUNCTION ReadFile LIB "kernel32" (BYVAL source AS LONG, BYVAL into AS LONG, _
  BYVAL wanted AS LONG, BYVAL got AS LONG, BYVAL overlapped AS LONG) AS LONG
DECLARE FUNCTION CloseHandle LIB "kernel32" (BYVAL object AS LONG) AS LONG
DIM file AS LONG, bytes AS LONG, ok AS LONG, contents(100) AS BYTE

SUB Show(label AS STRING)
  PRINT label; ": note "; FILEEXISTS("note.txt") <> 0; ", copy "; FILEEXISTS("copy.txt") <> 0;
  PRINT ", renamed "; FILEEXISTS("renamed.txt") <> 0; ", moved "; FILEEXISTS("sub\moved.txt") <> 0
END SUB

MKDIR "work"
PRINT "made work: "; DIREXISTS("work") <> 0
CHDIR "work"
MKDIR "sub"
EXTRACTRESOURCE Note, "note.txt"
Show("extracted")
COPY "note.txt", "copy.txt"
Show("copied")
' The copy holds the bytes of the resource.
file = CreateFileA("copy.txt", &H80000000, 1, 0, 3, &H80, 0)
ok = ReadFile(file, VARPTR(contents(0)), 100, VARPTR(bytes), 0)
ok = CloseHandle(file)
PRINT "copy holds "; bytes; " bytes: "; VARPTR$(VARPTR(contents(0)));
RENAME "copy.txt", "renamed.txt"
Show("renamed")
MOVE "renamed.txt", "sub\moved.txt"
Show("moved")
KILL "note.txt"
DELETE "sub\moved.txt"
Show("deleted")
RMDIR "sub"
CHDIR ".."
PRINT "sub removed: "; DIREXISTS("work\sub") = 0
RMDIR "work"
PRINT "work removed: "; DIREXISTS("work") = 0
EXTRACTRESOURCE RESOURCE(77), "never.txt"
PRINT "not reached"

' Files and directories: a resource of the program saved as a file, which is then
' copied, renamed, moved and deleted; directories made, entered, left and removed.
$APPTYPE CONSOLE
$RESOURCE Note AS "note.txt"
DECLARE SUB Show(label AS STRING)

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

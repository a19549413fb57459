$APPTYPE CONSOLE
' A key under HKEY_CURRENT_USER created, written, read back, checked by the system's
' own reg tool, and deleted.
DIM r AS REGISTRY
r.ROOTKEY = &H80000001
r.CLOSEKEY
PRINT "root kept: "; r.ROOTKEY = &H80000001
r.OPENKEY "Software\TarnwickObjects", 1
PRINT "created: "; r.ERROR; " "; r.CURRENTKEY <> 0; " "; r.PATH
r.WRITESTRING "Name", "Ada Lovelace"
r.WRITEINTEGER "Born", 1815
r.WRITEFLOAT "Ratio", 0.25
r.WRITESTRING "Scratch", "gone soon"
r.DELETEVALUE "Scratch"
r.CLOSEKEY
PRINT "closed: "; r.CURRENTKEY; " "; r.VALUEITEMCOUNT; " ["; r.PATH; "]"
r.OPENKEY "Software\TarnwickObjects", 0
PRINT "values: "; r.VALUEITEMCOUNT
PRINT r.VALUEEXISTS("Name") <> 0; " "; r.VALUEEXISTS("Missing")
PRINT r.READINTEGER("Born"); " "; r.READFLOAT("Ratio"); " "; r.READINTEGER("Missing")
IF r.VALUEEXISTS("Name") THEN PRINT "type "; r.TYPE; " length "; r.GETDATASIZE
SHELL "reg query HKCU\Software\TarnwickObjects /v Born"
r.CLOSEKEY
r.OPENKEY "Software", 0
r.DELETEKEY "TarnwickObjects"
r.CLOSEKEY
PRINT "after delete: "; r.KEYEXISTS("Software\TarnwickObjects")

' The help browser's automation layer on automation objects that Wine provides: calls,
' property reads and puts by name and by number on a dictionary, its enumeration, the
' browser control hosted in a window, and the three error messages (the test's driver
' answers them). Reports through the exit code: 100 when every check passed, else 100 +
' the failed checks' bits.
DECLARE SUB axInit LIB "twauto.obj" ()
DECLARE FUNCTION axHost LIB "twauto.obj" (hostParent AS LONG, hostLeft AS LONG, hostTop AS LONG, hostWidth AS LONG, hostHeight AS LONG) AS LONG
DECLARE FUNCTION axCreate LIB "twauto.obj" (progId AS STRING, hostWindow AS LONG, objectVariable AS LONG) AS LONG
DECLARE FUNCTION axCreateObject LIB "twauto.obj" (objectProgId AS STRING, createdVariable AS LONG) AS LONG
DECLARE SUB axBegin LIB "twauto.obj" (memberName AS STRING)
DECLARE SUB axBeginId LIB "twauto.obj" (memberId AS LONG)
DECLARE SUB axAddStr LIB "twauto.obj" (textArgument AS STRING)
DECLARE SUB axAddNum LIB "twauto.obj" (numberArgument AS LONG)
DECLARE FUNCTION axCall LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axGetNum LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axGetStr LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axLastResult LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axEnum LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axNext LIB "twauto.obj" () AS LONG
DECLARE FUNCTION axResultStr LIB "twauto.obj" () AS LONG
DECLARE SUB ExitProcess LIB "kernel32.dll" (exitCode AS LONG)
DECLARE SUB Fail(label AS LONG)
CONST UnknownName = -2147352570
DIM dictionary AS LONG, browser AS LONG, host AS LONG, r AS LONG, failed AS LONG, keys AS STRING

CREATE Main AS FORM
  Caption = "Automation"
END CREATE
axInit

' A dictionary, an object without a window: methods with text and number arguments,
' property reads with an argument.
IF axCreateObject("Scripting.Dictionary", VARPTR(dictionary)) <> 0 OR dictionary = 0 THEN Fail 1
axBegin "Add"
axAddStr "pear"
axAddStr "green"
IF axCall() <> 0 THEN Fail 1
axBegin "Add"
axAddStr "plum"
axAddNum 7
r = axCall()
axBegin "Count"
IF axGetNum() <> 2 THEN Fail 2
axBegin "Item"
axAddStr "plum"
IF axGetNum() <> 7 THEN Fail 2

' The put prefix written in capitals is a property put of that property; a name with
' the get prefix is looked up whole first, then without it; a member by its number.
axBegin "SET_Item"
axAddStr "pear"
axAddStr "red"
IF axCall() <> 0 THEN Fail 4
axBegin "Item"
axAddStr "pear"
IF VARPTR$(axGetStr()) <> "red" THEN Fail 4
axBegin "get_Count"
IF axGetNum() <> 2 THEN Fail 8
axBeginId 0
axAddStr "pear"
IF VARPTR$(axGetStr()) <> "red" THEN Fail 8

' Its keys, through _NewEnum, in the order they were added.
IF axEnum() <> 1 THEN Fail 16
WHILE axNext()
  keys = keys + VARPTR$(axResultStr()) + ","
WEND
IF keys <> "pear,plum," THEN Fail 16

' The browser control in a window of the ATL host class: a property read, a put by name.
host = axHost(Main.Handle, 0, 0, 200, 100)
IF axCreate("Shell.Explorer.1", host, VARPTR(browser)) <> 0 OR browser = 0 THEN Fail 32
axBegin "Name"
IF VARPTR$(axGetStr()) <> "Microsoft Web Browser Control" THEN Fail 32
axBegin "set_Silent"
axAddNum -1
r = axCall()
axBegin "Silent"
IF axGetNum() <> -1 THEN Fail 32

' The messages: an unknown member (the call is abandoned), an object that is no
' collection, an object that cannot be created.
axBegin "Bogus"
r = axCall()
IF axLastResult() <> UnknownName THEN Fail 64
IF axEnum() <> 0 THEN Fail 64
IF axCreateObject("No.Such.Object", VARPTR(dictionary)) = 0 THEN Fail 128
ExitProcess 100 + failed

SUB Fail(label AS LONG)
  IF (failed AND label) = 0 THEN failed = failed + label
END SUB

' A console program with a resource from a directory with a blank, named with "\".
$APPTYPE CONSOLE
$RESOURCE Notes AS "res dir\notes.txt"
DECLARE FUNCTION Twice$(text AS STRING) AS STRING
DIM i AS LONG
FOR i = 1 TO 3
  PRINT Twice$("ab") ; i
NEXT i

FUNCTION Twice$(text AS STRING) AS STRING
  RESULT = text + text
END FUNCTION

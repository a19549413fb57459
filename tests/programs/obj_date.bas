$APPTYPE CONSOLE
' Date fields set, saved to INT64, loaded back and formatted.
DIM d AS DATE
DIM e AS DATE
DIM t AS INT64
d.YEAR = 2024
d.MONTH = 2
d.DAY = 29
d.HOUR = 13
d.MINUTE = 45
d.SECOND = 30
d.MILLISECONDS = 250
d.SAVEINT64 t
PRINT t = 133536879302500000
e.LOADINT64 t
PRINT e.YEAR; "-"; e.MONTH; "-"; e.DAY; " "; e.HOUR; ":"; e.MINUTE; ":"; e.SECOND; "."; e.MILLISECONDS; " weekday "; e.DAYOFWEEK
e.LOCALE = 1033
PRINT e.DATEFORMAT("yyyy'/'MM'/'dd"); " "; e.TIMEFORMAT("HH'h'mm"); " "; e.ERROR
e.FLAGS = 99
PRINT e.DATEFORMAT("yyyy"); "| error "; e.ERROR <> 0; " locale "; e.LOCALE; " flags "; e.FLAGS
d.UPDATE
e.UPDATEUTC
PRINT d.YEAR >= 2024; " "; e.YEAR >= 2024

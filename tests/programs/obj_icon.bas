$APPTYPE CONSOLE
' APPLICATION.ICON makes the file the program's icon resource.
APPLICATION.ICON = "app.ico"
PRINT "icon loaded: "; APPLICATION.ICOHANDLE <> 0

@echo off
rem Resource compiler of the Tarnwick home directory: rsrc.rc (or the given script) to
rem rsrc.res in the working directory, with LLVM's llvm-rc.exe beside this file or on PATH.
setlocal
set "tool=%~dp0llvm-rc.exe"
if not exist "%tool%" set "tool=llvm-rc.exe"
set "script=%~1"
if "%script%"=="" set "script=rsrc.rc"
"%tool%" /no-preprocess /FO rsrc.res "%script%"

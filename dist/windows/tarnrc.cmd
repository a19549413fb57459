@echo off
rem Resource compiler of the LLVM tool set: rsrc.rc (or the given script) to the COFF
rem object rsrc.obj through rsrc.res, with LLVM's llvm-rc.exe and llvm-cvtres.exe
rem beside this file or on PATH.
setlocal
set "rc=%~dp0llvm-rc.exe"
if not exist "%rc%" set "rc=llvm-rc.exe"
set "cvtres=%~dp0llvm-cvtres.exe"
if not exist "%cvtres%" set "cvtres=llvm-cvtres.exe"
set "script=%~1"
if "%script%"=="" set "script=rsrc.rc"
"%rc%" /no-preprocess /FO rsrc.res "%script%"
if errorlevel 1 exit /b 1
"%cvtres%" /machine:x86 /out:rsrc.obj rsrc.res

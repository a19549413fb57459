@echo off
rem Converter of compiled resources: rsrc.res (or the given file) to the COFF object
rem rsrc.obj, with LLVM's llvm-cvtres.exe beside this file or on PATH.
setlocal
set "tool=%~dp0llvm-cvtres.exe"
if not exist "%tool%" set "tool=llvm-cvtres.exe"
set "resources=%~1"
if "%resources%"=="" set "resources=rsrc.res"
"%tool%" /machine:x86 /out:rsrc.obj "%resources%"

@echo off
rem SPDX-License-Identifier: GPL-3.0-or-later
rem Starts velmora.exe to play in this console window: a double click runs it.
rem The books and the ECO file are found beside velmora.exe; "help" lists the
rem commands. The window stays open at the end, so its last lines can be read.
"%~dp0velmora.exe" -x- %*
echo.
echo velmora has ended. Press any key to close this window.
pause >nul

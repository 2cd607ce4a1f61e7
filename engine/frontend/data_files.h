// SPDX-License-Identifier: GPL-3.0-or-later
// Locating, opening and reporting the data files at start-up: the two opening
// books, the ECO file and the learning file; and noticing when another program
// removes or cuts one short while the engine runs.
#pragma once
#include <string>
#include <vector>

#include "command_line.h"
#include "platform/platform.h"

// Resolves each file's directory (option, environment variable, current
// directory, default directory), opens the files, creates a missing learning
// file (in the user's own folder when only the defaults were looked in, else
// in the current directory), and prints the report lines.
void OpenDataFiles(const DataDirectories& directories);

// A client's choice of folder for the two books, or for the learning file
// (null: back to what the command line chose). The file in use is closed, the
// new one opened and reported as at start-up; the learning file only while
// learning is on (learning goes off when no file can be had).
void ChangeBookFolder(const char* folder);
void ChangeLearnFolder(const char* folder);

// Where a data file is looked for when nothing names its directory: the first
// of directories holding name with the access given, else the first of them
// ("." when there are none).
std::string FirstDirectoryHolding(const std::vector<std::string>& directories, const char* name, FileAccess access);

// Before each search: a data file removed or cut short since it was opened is
// reported once and no longer used (the learning file switches learning off),
// so nothing is misread from it and nothing is written where nobody sees it.
void CheckDataFiles();

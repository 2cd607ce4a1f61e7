// Locating, opening and reporting the data files at start-up: the two opening
// books, the ECO file and the learning file.
#pragma once
#include "command_line.h"

// Resolves each file's directory (option, environment variable, current
// directory, default directory), opens the files, creates a missing learning
// file in the current directory, and prints the report lines.
void OpenDataFiles(const DataDirectories& directories);

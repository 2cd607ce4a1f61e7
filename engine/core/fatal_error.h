// SPDX-License-Identifier: GPL-3.0-or-later
// A condition the engine cannot go on from: a corrupt opening book, no memory
// for the evaluation cache, a failed evaluation check. The layer that finds it
// throws a FatalError; the front end catches it at the program's entry, prints
// the message on its stream and ends the program with its status, so that no
// library layer ends the program itself.
// header-only: a plain record that is thrown and caught, with nothing to compile.
#pragma once
#include <exception>
#include <string>
#include <utility>

enum class FatalStream { StandardOutput, StandardError };

// How the program ends: with the status, or by abort (a failed internal check,
// which leaves a core dump).
enum class FatalEnd { Exit, Abort };

class FatalError : public std::exception {
 public:
  FatalError(std::string text, FatalStream to, int exitStatus, FatalEnd how = FatalEnd::Exit)
      : message(std::move(text)), stream(to), status(exitStatus), end(how) {}

  const char* what() const noexcept override { return message.c_str(); }

  std::string message;  // the whole text, with its newline
  FatalStream stream;
  int status;
  FatalEnd end;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the end-to-end tests: run a dialogue in a fresh directory,
// cut out the part after the start-up lines, and read a running engine's
// output piece by piece.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_process.h"
#include "temp_folder.h"

// The start-up report ends with this line; the final report starts with the other.
inline const std::string StartLineBegin = "tellics set 1 Velmora Q12";
inline const std::string FinalReportBegin = "Processor time .........";

// What the engine printed between its start-up line and its final report.
inline std::string Dialogue(const std::string& output) {
  size_t start = output.find(StartLineBegin);
  if (start == std::string::npos) return "<no start line>\n" + output;
  start = output.find('\n', start) + 1;
  const size_t end = output.find(FinalReportBegin, start);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The whole lines of a text, without their line feeds.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class EngineTest : public ::testing::Test {
 protected:
  // Runs the engine in the test's own directory; learning is off unless asked for.
  EngineResult Run(const std::string& input, std::vector<std::string> arguments = {"-l-"}) {
    EngineRun run;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    EngineResult result = RunEngine(input, run);
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.status, 0) << result.output;
    return result;
  }

  // The dialogue after "xboard", where no prompts are printed.
  std::string Xboard(const std::string& input) {
    const std::string text = Dialogue(Run("xboard\n" + input).output);
    const std::string head = "[ white, 1 ]\nxboard mode on\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    return text.size() >= head.size() ? text.substr(head.size()) : text;
  }

  // A dialogue as a GUI holds it: each line goes out once the engine has printed
  // the text awaited after the line before, so no line interrupts a search.
  struct Step {
    std::string line, awaited;
  };
  std::string Converse(const std::vector<Step>& steps, std::vector<std::string> arguments = {"-l-"}) {
    EngineRun run;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    EngineProcess engine(run);
    for (const Step& step : steps) {
      engine.Send(step.line);
      if (!step.awaited.empty()) {
        EXPECT_TRUE(engine.WaitFor(step.awaited)) << step.line << engine.Output();
      }
    }
    engine.Send("quit\n");
    const EngineResult result = engine.Finish();
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }

  // Waits for text after what was read before (up to mark_) and returns
  // everything up to and including it; "<missing ...>" when it does not come.
  std::string Await(EngineProcess& engine, const std::string& text, double seconds = 120) {
    if (!engine.WaitFor(text, seconds, mark_)) return "<missing " + text + ">" + engine.Output().substr(mark_);
    const size_t end = engine.Output().find(text, mark_) + text.size();
    std::string part = engine.Output().substr(mark_, end - mark_);
    mark_ = end;
    return part;
  }

  test_support::TempFolder directory;
  size_t mark_ = 0;  // how much of a running engine's output Await has read
};


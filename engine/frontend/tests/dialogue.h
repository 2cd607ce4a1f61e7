// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the end-to-end tests: run a dialogue in a fresh directory,
// cut out the part after the start-up lines, and read a running engine's
// output piece by piece.
#pragma once
#include <gtest/gtest.h>

#include <memory>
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

  // Starts a program for a client's dialogue and holds its handshake: sends
  // it and waits for the line that ends it; the output is awaited from there on.
  std::unique_ptr<EngineProcess> StartDialogue(const std::string& program, std::vector<std::string> arguments,
                                               const std::string& handshake, const std::string& handshakeEnd) {
    EngineRun run;
    run.program = program;
    run.arguments = std::move(arguments);
    run.directory = directory.path().string();
    run.timeoutSeconds = 300;
    auto engine = std::make_unique<EngineProcess>(run);
    engine->Send(handshake);
    EXPECT_TRUE(engine->WaitFor(handshakeEnd)) << engine->Output();
    engine->SkipOutputSoFar();
    return engine;
  }

  // Sends lines and a request after them, such as a ping; everything the
  // engine says up to the last of count replies, that reply left out.
  static std::string AnswerBefore(EngineProcess& engine, const std::string& lines, const std::string& request,
                                  const std::string& reply, size_t count = 1) {
    engine.Send(lines + request);
    std::string said;
    for (; count > 0; count--) said += engine.Await(reply);
    return said.size() >= reply.size() && said.compare(said.size() - reply.size(), reply.size(), reply) == 0
               ? said.substr(0, said.size() - reply.size())
               : said;
  }

  test_support::TempFolder directory;
};


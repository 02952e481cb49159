/*
 * Checks that a logged message keeps its exact text and level, first in the log that the fixture
 * captures and then in a file written by a sink.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/diagnostics/debug.h"
#include "support/engine_fixture.h"

namespace {

class DebugTest : public Testing::EngineTest {};

TEST_F(DebugTest, LinesKeepTheirExactTextAndLevel) {
  Engine::Debug::Log("Load gameData");
  Engine::Debug::LogWarning("ShowBanner");
  Engine::Debug::LogError("broken");
  ASSERT_EQ(log().entries().size(), 3u);
  EXPECT_EQ(log().Messages(Engine::LogType::Log), std::vector<std::string>{"Load gameData"});
  EXPECT_EQ(log().Messages(Engine::LogType::Warning), std::vector<std::string>{"ShowBanner"});
  EXPECT_EQ(log().Messages(Engine::LogType::Error), std::vector<std::string>{"broken"});
}

TEST_F(DebugTest, FileSinkAppendsPrefixedLines) {
  // The process id keeps test processes that run side by side from using the same file.
  const auto path = std::filesystem::temp_directory_path() / ("debug_test_" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(path);
  auto sink = std::make_shared<Engine::FileLogSink>(path.string());
  ASSERT_TRUE(sink->isOpen());
  Engine::Debug::AddSink(sink);
  Engine::Debug::Log("关卡 12");
  Engine::Debug::LogWarning("careful");
  Engine::Debug::RemoveSink(sink);
  // The test's own reference has to go too, so that the sink can close the file before it is read
  // back.
  sink.reset();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "关卡 12\n[warning] careful\n");
  std::filesystem::remove(path);
}

}  // namespace

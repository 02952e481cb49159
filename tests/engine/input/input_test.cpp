/*
 * Feeds scripted pointer steps to the input system and checks what Input reports frame by frame.
 * Play installs a script as the backend of the current runtime, runs it in frames of 0.1 s and
 * notes the button state of each frame as a short string. The other tests read the position and
 * axes directly, or parse scripts from text, where a bad line is logged and skipped and the lines
 * after it still count.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Input;
using Engine::PointerAction;
using Engine::ScriptedInput;

// What Input reports in one frame, written as "D" (down), "H" (held), "U" (up) and "-".
std::string Flags() {
  std::string out;
  // Down and held are both true in the frame of a press, which gives "DH"; in the frame of a
  // release up stands alone.
  out += Input::GetMouseButtonDown(0) ? "D" : "";
  out += Input::GetMouseButton(0) ? "H" : "";
  out += Input::GetMouseButtonUp(0) ? "U" : "";
  return out.empty() ? "-" : out;
}

class InputTest : public Testing::EngineTest {
 protected:
  // Plays the script on the current run and returns the flags of `frames` frames of 0.1 s.
  static std::vector<std::string> Play(ScriptedInput script, int frames) {
    // Uses whichever run is current, so a test can put a fresh one in place of the fixture's
    // before calling this.
    Engine::Runtime& run = Engine::Runtime::Current();
    run.GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<ScriptedInput>(std::move(script)));
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      run.Step(0.1f);
      out.push_back(Flags());
    }
    return out;
  }
};

struct TimingCase {
  const char* name;
  ScriptedInput script;
  std::vector<std::string> expected;
};

TEST_F(InputTest, ReportsEachButtonChangeInItsOwnFrame) {
  // The first frame ends at 0.1 s, so a step at 0.1 falls in it and one at 0.15 in the second. The
  // button changes at most once a frame: the release at 0.17 waits for the third frame, and four
  // steps all due at 0.1 spread over four frames as DH, U, DH, U.
  const std::vector<TimingCase> cases = {
      {"press then release later",
       ScriptedInput().At(0.1, PointerAction::Press, 1, 1).At(0.3, PointerAction::Release, 1, 1),
       {"DH", "H", "U", "-"}},
      {"press and release in one frame",
       ScriptedInput().At(0.15, PointerAction::Press, 1, 1).At(0.17, PointerAction::Release, 1, 1),
       {"-", "DH", "U", "-"}},
      {"tap, then a second tap in the frame of the release",
       ScriptedInput()
           .At(0.1, PointerAction::Press, 1, 1)
           .At(0.1, PointerAction::Release, 1, 1)
           .At(0.1, PointerAction::Press, 1, 1)
           .At(0.1, PointerAction::Release, 1, 1),
       {"DH", "U", "DH", "U", "-"}},
      {"a second press while held is ignored",
       ScriptedInput().At(0.1, PointerAction::Press, 1, 1).At(0.2, PointerAction::Press, 2, 2),
       {"DH", "H", "H"}},
      {"a release without a press is ignored", ScriptedInput().At(0.1, PointerAction::Release, 1, 1), {"-", "-"}},
      {"frame numbers", ScriptedInput().AtFrame(2, PointerAction::Press, 1, 1).AtFrame(3, PointerAction::Release, 1, 1),
       {"-", "DH", "U", "-"}},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Engine::Runtime run;  // each case on a fresh run, current while it lives
    // The length of the expected list also sets how many frames are played.
    EXPECT_EQ(Play(c.script, static_cast<int>(c.expected.size())), c.expected);
  }
}

TEST_F(InputTest, PositionAndAxisFollowThePointer) {
  // Plays one frame, which takes the press; the two moves are left for the steps below.
  Play(ScriptedInput()
           .At(0.1, PointerAction::Press, 100, 200)
           .At(0.2, PointerAction::Move, 130, 190)
           .At(0.3, PointerAction::Move, 125, 190),
       1);
  EXPECT_EQ(Input::mousePosition(), Engine::Vector2(100, 200));
  // The press puts the pointer at 100, 200 without counting as movement.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Step(0.1f);
  // An axis gives a tenth of the distance moved in the frame: 100 to 130 reads as 3, and 200 to
  // 190 as -1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  Step(0.1f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -0.5f);
  Step(0.1f);
  // No step was due in this frame, so the axis drops back to zero while the position stays.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::mousePosition(), Engine::Vector2(125, 190));
  // An unknown axis name reads as zero and logs an error that contains the name.
  EXPECT_FLOAT_EQ(Input::GetAxis("Wheel"), 0.0f);
  EXPECT_TRUE(log().ContainsSubstring("Wheel", Engine::LogType::Error));
}

TEST_F(InputTest, TheTextFormReadsTimesFramesAndSkipsBadLines) {
  const ScriptedInput script = ScriptedInput::Parse(
      "# a tap\n"
      "0.5 press 540 960\n"
      "\n"
      "40f move 550.5 960\n"
      "0.9 release 550 960\n"
      "1.0 jump 1 1\n"
      "x press 1 1\n"
      "1.1 press 1\n",
      "tap.txt");
  ASSERT_EQ(script.steps().size(), 3u);
  EXPECT_DOUBLE_EQ(script.steps()[0].time, 0.5);
  EXPECT_EQ(script.steps()[0].input.action, PointerAction::Press);
  // The f after the number makes it a frame number instead of a time in seconds.
  EXPECT_EQ(script.steps()[1].frame, 40);
  EXPECT_FLOAT_EQ(script.steps()[1].input.position.x, 550.5f);
  EXPECT_EQ(script.steps()[2].input.action, PointerAction::Release);
  EXPECT_TRUE(log().Contains("tap.txt:6: unknown action 'jump'; line skipped"));
  EXPECT_TRUE(log().Contains("tap.txt:7: bad time 'x'; line skipped"));
  EXPECT_TRUE(log().Contains("tap.txt:8: expected `TIME ACTION X Y`; line skipped"));
}

// Numbers that would never come due, hold back every later step or put a touch nowhere.
TEST_F(InputTest, BadNumbersInTheTextFormAreLoggedAndTheLineSkipped) {
  struct Case {
    const char* line;
    const char* error;
  };
  // "inf" ends in f and is therefore taken for a frame number, while "infinity" is taken for a
  // time. 1e400 is too large for a double and 1e39 for a float. 4294967303 is 2^32 + 7, which
  // would turn into frame 7 if it were cut to 32 bits.
  const Case cases[] = {
      {"nan press 1 1", "bad time 'nan'"},
      {"infinity press 1 1", "bad time 'infinity'"},
      {"inf press 1 1", "bad frame number 'inf'"},
      {"1e400 press 1 1", "bad time '1e400'"},
      {"-0.5 press 1 1", "bad time '-0.5'"},
      {"4294967303f press 1 1", "bad frame number '4294967303f'"},
      {"-3f press 1 1", "bad frame number '-3f'"},
      {"1 press nan 1", "bad position 'nan 1'"},
      {"1 press 1 -inf", "bad position '1 -inf'"},
      {"1 move 1e39 1", "bad position '1e39 1'"},
  };
  for (const Case& c : cases) {
    log().Clear();
    const ScriptedInput script = ScriptedInput::Parse(std::string(c.line) + "\n2 release 5 5\n", "bad.txt");
    ASSERT_EQ(script.steps().size(), 1u) << c.line;
    EXPECT_DOUBLE_EQ(script.steps()[0].time, 2.0) << "the next line still plays";
    EXPECT_TRUE(log().Contains(std::string("bad.txt:1: ") + c.error + "; line skipped")) << c.line;
  }
}

TEST_F(InputTest, AScriptFileIsPlayedAndAMissingOneIsLogged) {
  const std::string path = testing::TempDir() + "input_test_script.txt";
  // The temporary stream closes at the end of this statement, so the file is complete when Load
  // opens it.
  std::ofstream(path) << "0.1 press 10 20\n0.2 release 10 20\n";
  EXPECT_EQ(Play(ScriptedInput::Load(path), 3), (std::vector<std::string>{"DH", "U", "-"}));
  EXPECT_TRUE(ScriptedInput::Load(path + ".missing").steps().empty());
  EXPECT_TRUE(log().ContainsSubstring("could not be opened", Engine::LogType::Error));
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "content/Game.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "support/TapButton.h"
#include "support/TestLaunch.h"

namespace gatehold {
namespace {

// The question covers the menu: a tap on Yes or No answers once and hides it, a tap where a menu
// button lies beneath reaches nothing, and the start scene waits for the answer.
TEST(ResumeQuestion, ATapAnswersOnceAndTheMenuBelowTakesNoTouch) {
  for (bool resume : {true, false}) {
    testing::TestLaunch launch;
    engine::Runtime& runtime = launch.runtime();
    engine::InstallServices(runtime, nullptr, engine::AudioOutput::kSilent);
    std::vector<bool> answers;
    content::GameSettings settings{.start_scene = 1, .render_sounds = false};
    settings.resume_question = [&answers](bool yes) { answers.push_back(yes); };
    content::InstallGame(runtime, settings);
    launch.Frames(2);
    ASSERT_NE(runtime.Find("ResumeQuestion"), nullptr);

    testing::TapButton(runtime, "OptionsButton");
    EXPECT_EQ(runtime.Find("OptionsPanel"), nullptr) << "a menu button took a touch";
    EXPECT_TRUE(answers.empty());

    engine::Button* answer = testing::FindButton(runtime, resume ? "Yes" : "No");
    ASSERT_NE(answer, nullptr);
    testing::TapButton(runtime, resume ? "Yes" : "No");
    answer->Click();  // a second press, too late
    EXPECT_EQ(answers, std::vector<bool>{resume});
    EXPECT_EQ(runtime.Find("ResumeQuestion"), nullptr);
    launch.Frames(30);
    EXPECT_EQ(runtime.current_scene(), 0);
  }
}

}  // namespace
}  // namespace gatehold

/*
 * Drives a text field through injected keyboard input and checks both the stored text and the text
 * on show. The fixture builds the field on a canvas in a silent runtime without a window, and its
 * helpers run frames after each injection so the field can take it in. The two texts differ on
 * purpose: placeholder, caret and shortening appear only in the shown one.
 */
#include <gtest/gtest.h>

#include "content/TextField.h"
#include "content/Ui.h"
#include "platform/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "support/TestLaunch.h"

namespace gatehold::content {
namespace {

struct Field {
  testing::TestLaunch launch;
  engine::Input* input = nullptr;
  TextField* field = nullptr;
  int tapped_events = 0;

  Field() {
    engine::InstallServices(launch.runtime(), nullptr, engine::AudioOutput::kSilent);
    input = launch.runtime().FindSystem<engine::Input>();
    input->SetTap({[this](const SDL_Event&) { ++tapped_events; }, nullptr});
    engine::SceneObject& canvas = ui::FittedCanvas(launch.runtime(), "Canvas");
    field = &BuildTextField(launch.runtime(), canvas, "Field", {0.5f, 0.5f}, {}, {400, 48}, 24);
    field->SetPlaceholder("https://games.example");
    launch.Frames(1);
  }
  void Type(std::string_view text) {
    input->InjectText(text);
    launch.Frames(1);
  }
  // Press and release each get their own frame, so repeated calls arrive as separate presses.
  void Backspace() {
    input->InjectKey(engine::Key::kBackspace, true);
    launch.Frames(1);
    input->InjectKey(engine::Key::kBackspace, false);
    launch.Frames(1);
  }
};

TEST(TextField, TypedTextGoesInWholeCharactersCappedAndLeftOutOfTheRecording) {
  Field f;
  f.Type("ignored");  // no keyboard yet
  EXPECT_EQ(f.field->text(), "");
  EXPECT_EQ(f.field->shown->text, "https://games.example");
  f.field->Focus();
  f.Type("h\x01ttps://k\xc3\xb6nig\t.example");
  EXPECT_EQ(f.field->text(), "https://k\xc3\xb6nig.example") << "control characters dropped";
  EXPECT_EQ(f.tapped_events, 0) << "typed text is no battle's input";
  // Twelve presses remove the eleven characters of "nig.example" and then the two-byte letter
  // before them.
  for (int i = 0; i < 12; ++i) f.Backspace();
  EXPECT_EQ(f.field->text(), "https://k") << "the two bytes of one letter go as one";
  EXPECT_EQ(f.field->shown->text, "https://k|");

  f.field->SetText(std::string(TextField::kMaxBytes - 1, 'a'));
  f.Type("\xc3\xb6");  // two bytes where one is left: the letter is dropped whole
  EXPECT_EQ(f.field->text().size(), TextField::kMaxBytes - 1);
  // One byte is left, so only one of these two letters fits and the text ends exactly at the cap.
  f.Type("bc");
  EXPECT_EQ(f.field->text().size(), TextField::kMaxBytes);
  EXPECT_TRUE(f.field->shown->text.starts_with("...")) << "a long text shows its end";

  bool submitted = false;
  f.field->submit = [&] { submitted = true; };
  f.input->InjectKey(engine::Key::kReturn, true);
  f.launch.Frames(1);
  EXPECT_TRUE(submitted);
}

}  // namespace
}  // namespace gatehold::content

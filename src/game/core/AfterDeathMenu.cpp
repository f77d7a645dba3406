/*
 * Copies the finished run's totals out of Data once, on the first frame, then sends the same
 * values to the labels and to the run journal. Data must have doubled its diamonds and run
 * CheckPoints by then, as the score strings are filled only there.
 */
#include "game/core/AfterDeathMenu.h"

#include "game/core/Data.h"
#include "game/core/RunJournal.h"
#include "game/core/Time_Handler.h"
#include "platform/Runtime.h"

namespace gatehold {

namespace {
void Show(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void AfterDeathMenu::OnFirstFrame() {
  // Without a Data the counts stay 0 and the score strings stay empty, and the screen is still
  // filled in.
  if (Data* data = Data::Of(runtime()).instance.get()) {
    diamonds_count = data->diamonds_collected;
    monsters_count = data->monsters_slayed;
    boss_count = data->boss_slayed;
    max_points_str = data->max_points_str;
    // This is text because it may hold "NEW RECORD" in place of a number.
    points_str = data->curr_points_str;
  }
  if (time_hand) time_str = time_hand->ReturnTime();
  ChangeTexts();
  if (RunJournal* journal = runtime().FindSystem<RunJournal>()) {
    journal->SetResultsValues({{"diamond_text", std::to_string(diamonds_count)},
                               {"monsters", std::to_string(monsters_count)},
                               {"boss_text", std::to_string(boss_count)},
                               {"time_text", time_str},
                               {"current_points", points_str},
                               {"max_points", max_points_str}});
  }
}

void AfterDeathMenu::ChangeTexts() {
  Show(diamond_text, std::to_string(diamonds_count));
  Show(monsters, std::to_string(monsters_count));
  Show(boss_text, std::to_string(boss_count));
  Show(time_text, time_str);
  Show(current_points, points_str);
  Show(max_points, max_points_str);
}

}  // namespace gatehold

#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace gatehold {

class Time_Handler;

// The results screen: what the run earned, how long it lasted, its score and the best score.
class AfterDeathMenu : public engine::Component {
 public:
  engine::Handle<engine::Text> diamond_text;
  engine::Handle<engine::Text> monsters;
  engine::Handle<engine::Text> boss_text;
  engine::Handle<engine::Text> time_text;
  engine::Handle<engine::Text> current_points;
  engine::Handle<engine::Text> max_points;
  engine::Handle<Time_Handler> time_hand;

  int diamonds_count = 0;
  int monsters_count = 0;
  int boss_count = 0;
  std::string time_str;
  std::string points_str;
  std::string max_points_str;

  void OnFirstFrame() override;
  void ChangeTexts();
};

}  // namespace gatehold

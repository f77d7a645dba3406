#pragma once

#include "platform/Component.h"
#include "platform/Runtime.h"

namespace gatehold {

// Keeps its object through every later scene change.
class LoadingScreen : public engine::Component {
 public:
  void OnCreated() override { runtime().SurviveSceneChanges(object()); }
};

}  // namespace gatehold

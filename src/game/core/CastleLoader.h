#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/graphics/Sprite.h"

namespace gatehold {

// Gives a sprite its picture on the first frame, so a picture whose object is never shown is
// never loaded.
class CastleLoader : public engine::Component {
 public:
  engine::Handle<engine::Sprite> me;
  std::string path;

  void OnFirstFrame() override {
    if (me) me->picture = path;
  }
};

}  // namespace gatehold

#pragma once

#include "game/screen/CameraFitter.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace gatehold {

// The menu's twin of CameraFit, with an Instance of its own.
class CameraFitMenu : public CameraFitter {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<CameraFitMenu> Instance;
  };
  static ClassValues& Of(engine::Runtime& runtime);

 protected:
  void Published() override;
};

}  // namespace gatehold

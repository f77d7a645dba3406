#pragma once

#include "game/screen/CameraFitter.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace gatehold {

// The battle's camera fitting; anchored objects follow its Instance.
class CameraFit : public CameraFitter {
 public:
  // The class-wide values, one set per runtime.
  struct ClassValues {
    engine::Handle<CameraFit> Instance;
  };
  static ClassValues& Of(engine::Runtime& runtime);

 protected:
  void Published() override;
};

}  // namespace gatehold

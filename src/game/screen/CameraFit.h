#pragma once

#include "game/screen/CameraFitter.h"
#include "platform/LaunchReset.h"

namespace gatehold {

// The battle's camera fitting; anchored objects follow its Instance.
class CameraFit : public CameraFitter {
 public:
  static inline engine::Handle<CameraFit> Instance;

 protected:
  void Published() override { Instance = engine::HandleOf(*this); }

 private:
  static inline engine::LaunchReset reset_{[] { Instance.reset(); }};
};

}  // namespace gatehold

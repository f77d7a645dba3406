#pragma once

#include "game/screen/CameraFitter.h"
#include "platform/LaunchReset.h"

namespace gatehold {

// The menu's twin of CameraFit, with an Instance of its own.
class CameraFitMenu : public CameraFitter {
 public:
  static inline engine::Handle<CameraFitMenu> Instance;

 protected:
  void Published() override { Instance = engine::HandleOf(*this); }

 private:
  static inline engine::LaunchReset reset_{[] { Instance.reset(); }};
};

}  // namespace gatehold

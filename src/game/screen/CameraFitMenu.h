#pragma once

#include "game/screen/CameraFitter.h"

namespace gatehold {

// The menu's twin of CameraFit, with an Instance of its own.
class CameraFitMenu : public PublishedCameraFitter<CameraFitMenu> {};

}  // namespace gatehold

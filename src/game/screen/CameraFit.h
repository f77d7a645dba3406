#pragma once

#include "game/screen/CameraFitter.h"

namespace gatehold {

// The battle's camera fitting; anchored objects follow its Instance.
class CameraFit : public PublishedCameraFitter<CameraFit> {};

}  // namespace gatehold

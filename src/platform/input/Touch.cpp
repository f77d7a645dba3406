/*
 * Turns a touch phase into a fixed string literal, which the caller must not free.
 */
#include "platform/input/Touch.h"

namespace engine {

const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::kBegan:
      return "Began";
    case TouchPhase::kMoved:
      return "Moved";
    case TouchPhase::kStationary:
      return "Stationary";
    case TouchPhase::kEnded:
      return "Ended";
    case TouchPhase::kCanceled:
      return "Canceled";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace engine

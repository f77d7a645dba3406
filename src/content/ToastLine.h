#pragma once

namespace engine {
class Runtime;
}

namespace gatehold {
class Toast;
}

namespace gatehold::content {

// The toast of a scene: a canvas of its own above every panel (the account's dialogs included)
// with one line on a dark plate near the foot of the screen; hidden until a line is shown.
Toast& BuildToast(engine::Runtime& runtime);

}  // namespace gatehold::content

#pragma once

#include <string>

namespace engine {

// How the window is made. Headless runs make no window at all: they draw into an off-screen
// surface with SDL's software renderer, so they work without a display.
struct WindowOptions {
  std::string title = "Gatehold";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  // desktop fullscreen; F11 toggles it
  bool vsync = true;
  bool high_dpi = true;
  bool headless = false;
  // Headless only: drawing pixels per window point, as on a dense phone screen. The off-screen
  // surface is `width` x `height` points, so this many times as many pixels. A window takes
  // the screen's own.
  float device_scale = 1.0f;
  // The frame limiter's rate while vsync is off (or not granted); 0 runs unlimited.
  int target_fps = 60;
  // Windowed runs try the accelerated renderer first; false asks for the software one.
  bool accelerated = true;
};

}  // namespace engine

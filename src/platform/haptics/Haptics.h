#pragma once

#include <memory>

#include "platform/RuntimeSystem.h"

namespace engine {

// A short buzz of the device where it has one: the browser's vibration on a phone, a rumbling
// game controller or haptic device on the desktop. Without a device (headless runs, tests) the
// pulses are only counted. The player may switch them off; a switched-off pulse is not counted.
class Haptics : public RuntimeSystem {
 public:
  // What reaches a real device; absent, pulses are only counted.
  class Device {
   public:
    virtual ~Device() = default;
    virtual void Pulse(float strength, int milliseconds) = 0;
  };

  Haptics() = default;
  explicit Haptics(std::unique_ptr<Device> device) : device_(std::move(device)) {}
  ~Haptics() override;

  void set_device(std::unique_ptr<Device> device) { device_ = std::move(device); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }

  // `strength` 0..1 (clamped), for `milliseconds` (at least 1).
  void Pulse(float strength, int milliseconds);

  int pulses() const { return pulses_; }
  int last_milliseconds() const { return last_milliseconds_; }

 private:
  std::unique_ptr<Device> device_;
  bool enabled_ = true;
  int pulses_ = 0;
  int last_milliseconds_ = 0;
};

// The device of this platform: the browser's vibration in a web build, else the first game
// controller that rumbles or the first haptic device, opened now; nullptr when there is none.
std::unique_ptr<Haptics::Device> OpenHapticDevice();

}  // namespace engine

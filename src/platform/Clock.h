#pragma once

namespace engine {

// The game clock. Game time is scaled by the time scale; real time is not.
class Clock {
 public:
  // A stall longer than this is played as this long, so nothing tunnels through a wall.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

  // Time since start on the game clock (scaled).
  double time() const { return time_; }
  // This frame's game-clock delta (scaled and capped).
  float delta_time() const { return delta_; }
  // This frame's delta before scaling (capped).
  float unscaled_delta_time() const { return unscaled_delta_; }
  // Unscaled time summed over frames: it runs at time scale 0 too.
  double unscaled_time() const { return unscaled_time_; }
  // Seconds since launch, uncapped and unscaled.
  double real_time() const { return real_time_; }
  // The seconds this frame was given, as given (a recording keeps them to play the frame again).
  double real_delta_time() const { return real_delta_; }

  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

  void Advance(double real_seconds);

 private:
  double time_ = 0.0;
  double unscaled_time_ = 0.0;
  double real_time_ = 0.0;
  double real_delta_ = 0.0;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  float time_scale_ = 1.0f;
};

}  // namespace engine

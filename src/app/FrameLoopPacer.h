#pragma once

namespace gatehold::app {

// Which moments run a frame, so that the game keeps the player's frame rate whatever the
// display's: in the browser every display refresh asks, and a refresh a little before the
// frame is due still runs it, so that a display at twice the rate runs every other refresh;
// on the desktop the loop waits until the next frame is due.
class FrameLoopPacer {
 public:
  // 0: no limit, every refresh runs a frame.
  void set_frames_per_second(int frames_per_second);
  // Whether there is a limit: without one no frame waits, and the clock need not be read.
  bool limited() const { return interval_ > 0.0; }
  // Whether a refresh at `now` (seconds) runs a frame; if so, the next is due one interval on.
  bool Due(double now);
  // Seconds from `now` until the next frame is due; 0 when it is.
  double Wait(double now) const;

 private:
  double Slack() const;

  double interval_ = 0.0;
  double next_ = 0.0;
};

}  // namespace gatehold::app

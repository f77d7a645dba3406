#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_events.h>

#include "platform/RuntimeSystem.h"
#include "platform/Vec2.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardState.h"
#include "platform/input/Touch.h"

namespace engine {

// The player's input for this frame: the current touches and the keys that went down or up.
//
// The window hands every SDL event to HandleEvent, which queues what matters; PollInput (stage 1
// of the frame) ages last frame's touches and applies the queue. Tests and the autoplay inject
// events through the same HandleEvent, so they reach the game exactly as a player does.
//
// Mouse and touch screen: the touch screen is read from SDL's finger events and the mouse from
// its own button and motion events (the left button is one more finger). SDL can copy each kind
// into the other; we read the originals and drop every copy (mouse events whose `which` is
// SDL_TOUCH_MOUSEID, finger events whose `touchId` is SDL_MOUSE_TOUCHID), so a press counts once.
// The mouse is read from its own events rather than from SDL's mouse-made fingers because only
// the originals reach us when nothing pumps SDL (tests, autoplay), and because the button state
// tells us when a held mouse leaves the window. ApplySdlHints turns both copies off; the filter
// stays for platforms that make them regardless.
//
// Each touch shows Began for one whole frame: an end that arrives in the frame its touch began
// (a quick tap, a burst of injected events) waits for the next frame, and so does everything
// queued after it, keeping the order of events. A touch keeps the position and the time of its
// press and the time of its latest event, so a whole gesture inside one frame (a slow frame on
// a phone) still measures as the finger made it.
class Input : public RuntimeSystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  Input();

  // Asks SDL not to copy mouse events into finger events or back. Harmless before SDL_Init.
  static void ApplySdlHints();

  void HandleEvent(const SDL_Event& event);

  // Sees every event that HandleEvent queues and every change of the screen size, as they come
  // (a recording listens here). Set an empty tap to stop.
  struct Tap {
    std::function<void(const SDL_Event&)> event;
    std::function<void(int pixel_width, int pixel_height, int window_width, int window_height)>
        screen;
  };
  void SetTap(Tap tap) { tap_ = std::move(tap); }
  void PollInput() override;

  // The current touches, oldest first: the first is the finger that has been down longest.
  const std::vector<Touch>& touches() const { return touches_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  // nullptr when no current touch has that id.
  const Touch* FindTouch(int id) const;

  bool GetKey(Key key) const { return keyboard_.held(key); }
  bool GetKeyDown(Key key) const { return keyboard_.went_down(key); }
  bool GetKeyUp(Key key) const { return keyboard_.went_up(key); }
  // The text typed in this frame (UTF-8), for the text field that has the keyboard. It is no
  // battle's input: a recording leaves it out.
  const std::string& typed_text() const { return typed_; }
  // Asks for typed text (on a phone, shows its keyboard) and stops asking.
  static void StartTextInput();
  static void StopTextInput();

  // The drawable size in pixels; the graphics side calls this on every resize. The window's
  // size in SDL's window coordinates (what mouse events use) is the same unless given apart,
  // as on a high-DPI screen. A size that is not positive is refused with a log line.
  void SetScreenSize(int pixel_width, int pixel_height);
  void SetScreenSize(int pixel_width, int pixel_height, int window_width, int window_height);
  int screen_width() const { return pixel_width_; }
  int screen_height() const { return pixel_height_; }
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }
  Vec2 screen_size() const {
    return {static_cast<float>(pixel_width_), static_cast<float>(pixel_height_)};
  }
  // The same screen in the window's logical points (CSS pixels in a browser), where a thumb's
  // movement is the same length on every screen density. Gestures are measured in these.
  Vec2 screen_points() const {
    return {static_cast<float>(window_width_), static_cast<float>(window_height_)};
  }
  // Drawing pixels per point: 1 on an ordinary screen, 3 on a dense phone.
  float pixels_per_point() const {
    return static_cast<float>(pixel_width_) / static_cast<float>(window_width_);
  }
  // Between drawing pixels and points, both with the origin at the lower left.
  Vec2 PointsFromPixels(Vec2 pixel) const;
  Vec2 PixelsFromPoints(Vec2 point) const;

  // True in the update whose input held a leave of the game: focus lost, the window hidden or
  // minimised, the app sent to the background. A game pauses itself then.
  bool left_game() const { return left_game_; }

  // Grows by one at each PollInput; lets other systems tell whether this frame's input is in.
  unsigned long long poll_count() const { return poll_count_; }

  // --- Synthetic input: each builds the SDL event the window would get and hands it to
  // HandleEvent. Positions are in pixels, origin lower left. `event_ms` is the time the event
  // carries, on the platform's millisecond clock; 0 gives it none, as before.
  // Began, Moved and Ended become finger down, motion and up. Canceled slides the finger off the
  // window, the one way a single finger gets cancelled.
  void InjectTouch(long long finger, TouchPhase phase, Vec2 pixel, unsigned event_ms = 0);
  void InjectMouseButton(bool down, Vec2 pixel, unsigned event_ms = 0);
  void InjectMouseMotion(Vec2 pixel, bool left_held = true);
  void InjectKey(Key key, bool down);
  void InjectText(std::string_view text);
  void InjectFocusLost();
  void InjectMouseLeave();

 private:
  // Where a touch comes from: a finger of a touch device, or the mouse.
  struct Source {
    SDL_TouchID device = 0;
    SDL_FingerID finger = 0;
    bool mouse = false;
    bool operator==(const Source&) const = default;
  };

  // Each returns false when the event has to wait for the next frame.
  bool Apply(const SDL_Event& event);
  bool Press(Source source, Vec2 position, unsigned event_ms);
  bool MoveTo(Source source, Vec2 position, bool inside_window, unsigned event_ms);
  bool Release(Source source, Vec2 position, unsigned event_ms);
  bool CancelWhere(bool mouse_only);

  int IndexOf(Source source) const;
  int FreeId() const;
  Vec2 FromFinger(float x, float y) const;
  Vec2 FromWindow(int x, int y) const;
  struct WindowPoint {
    int x = 0;
    int y = 0;
  };
  WindowPoint ToWindow(Vec2 pixel) const;
  bool InsideWindow(int x, int y) const;

  Tap tap_;
  std::vector<SDL_Event> pending_;
  std::vector<Touch> touches_;
  // Beside touches_, same index.
  struct Origin {
    Source source;
    bool began_this_frame = false;
  };
  std::vector<Origin> origins_;
  KeyboardState keyboard_;
  std::string typed_;

  int pixel_width_ = kDefaultWidth;
  int pixel_height_ = kDefaultHeight;
  int window_width_ = kDefaultWidth;
  int window_height_ = kDefaultHeight;
  unsigned long long poll_count_ = 0;
  bool left_game_ = false;
};

}  // namespace engine

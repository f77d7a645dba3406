/*
 * Turns SDL events into per-frame touches, keys and text. HandleEvent filters events and queues
 * copies without touching the visible state; PollInput, once a frame, ages the touches and then
 * runs the queue through Apply, which passes pointer events to Press, MoveTo, Release or
 * CancelWhere. The first of these to return false stops the queue until the next frame. touches_
 * and origins_ describe the same touches at the same index, so they must grow and shrink together.
 * The Inject methods build events and enter through HandleEvent too.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include <SDL_hints.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"
#include "platform/input/SyntheticEvents.h"

namespace engine {

namespace {

// Enough for a burst of events in one frame and every finger of two hands; more grows once.
constexpr size_t kReservedEvents = 64;
constexpr size_t kReservedTouches = 10;

// Both the filter in HandleEvent and the cancelling in Apply ask this, so a kind of leave added
// here is queued and acted on alike.
bool IsLeaveOfTheGame(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      return true;
    default:
      return false;
  }
}

}  // namespace

Input::Input() {
  pending_.reserve(kReservedEvents);
  touches_.reserve(kReservedTouches);
  origins_.reserve(kReservedTouches);
  ApplySdlHints();
}

void Input::ApplySdlHints() {
  SetSdlHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SetSdlHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

void Input::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of a mouse event
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a finger event
      if (event.button.button != SDL_BUTTON_LEFT) return;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      break;
    case SDL_WINDOWEVENT:
      // Of the window events just the mouse leaving and a leave of the game pass; resizes and the
      // rest are dropped here.
      if (event.window.event != SDL_WINDOWEVENT_LEAVE && !IsLeaveOfTheGame(event)) return;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      break;
    case SDL_TEXTINPUT:
      pending_.push_back(event);  // in order with the keys, but past the recording's tap
      return;
    default:
      return;
  }
  // The tap runs at arrival, before any frame applies the event, so it sees events in queue order
  // even when some wait for later frames.
  if (tap_.event) tap_.event(event);
  pending_.push_back(event);
}

void Input::PollInput() {
  ++poll_count_;
  // Flags and text of the last frame are cleared before the queue runs, so each lasts from one
  // poll to the next.
  left_game_ = false;
  keyboard_.BeginFrame();
  typed_.clear();

  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  for (size_t i = touches_.size(); i-- > 0;) {
    // Walking backwards keeps the indices still to visit valid after an erase, and erasing in
    // place keeps the touches oldest first.
    if (touches_[i].ended_or_canceled()) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::kStationary;
    touches_[i].delta = {};
    // Must be cleared before the queue runs: this flag is what made last frame's waiting event
    // wait, and left set it would block the queue for good.
    origins_[i].began_this_frame = false;
  }

  // Applies events from the front until one has to wait, then removes just those. With a down and
  // an up queued together, this poll applies the down and stops with applied = 1; the next poll
  // applies the up as Ended, and the one after that erases the touch.
  size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::Apply(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      Source source{finger.touchId, finger.fingerId, false};
      Vec2 position = FromFinger(finger.x, finger.y);
      if (event.type == SDL_FINGERDOWN) return Press(source, position, finger.timestamp);
      if (event.type == SDL_FINGERUP) return Release(source, position, finger.timestamp);
      // Both ends count as inside, so a finger on the very edge is kept; the -1, -1 of an injected
      // cancel falls outside.
      bool inside = finger.x >= 0.0f && finger.x <= 1.0f && finger.y >= 0.0f && finger.y <= 1.0f;
      return MoveTo(source, position, inside, finger.timestamp);
    }
    case SDL_MOUSEBUTTONDOWN:
      return Press(Source{0, 0, true}, FromWindow(event.button.x, event.button.y),
                   event.button.timestamp);
    case SDL_MOUSEBUTTONUP:
      return Release(Source{0, 0, true}, FromWindow(event.button.x, event.button.y),
                     event.button.timestamp);
    case SDL_MOUSEMOTION:
      return MoveTo(Source{0, 0, true}, FromWindow(event.motion.x, event.motion.y),
                    InsideWindow(event.motion.x, event.motion.y), event.motion.timestamp);
    case SDL_KEYDOWN:
      // Auto-repeats of a held key are consumed here, so they do not count as new presses.
      if (!event.key.repeat) keyboard_.Press(static_cast<Key>(event.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      keyboard_.Release(static_cast<Key>(event.key.keysym.sym));
      return true;
    case SDL_TEXTINPUT:
      typed_ += event.text.text;
      return true;
    default:
      break;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE)
    return CancelWhere(true);
  if (IsLeaveOfTheGame(event)) {
    // While a touch that began this frame holds the cancel back, the flag and the keys stay as
    // they are too; the whole event is applied again next frame and all three change together.
    if (!CancelWhere(false)) return false;
    left_game_ = true;
    // A key held as the game loses the keyboard gets no up: it must not fire as a release.
    keyboard_.ReleaseAllSilently();
  }
  return true;
}

// Starts a touch for a source that has none. False asks for another try next frame, when PollInput
// has erased the ended touch of the same source.
bool Input::Press(Source source, Vec2 position, unsigned event_ms) {
  int index = IndexOf(source);
  if (index >= 0) {
    // The same finger ended this frame: its new touch begins next frame. Otherwise the down is
    // a repeat of one we already have.
    return !touches_[static_cast<size_t>(index)].ended_or_canceled();
  }
  Touch touch;
  touch.id = FreeId();
  touch.phase = TouchPhase::kBegan;
  touch.position = position;
  touch.start_position = position;
  touch.from_mouse = source.mouse;
  touch.start_event_ms = event_ms;
  touch.event_ms = event_ms;
  touches_.push_back(touch);
  // Pushed right after the touch so both vectors keep the same index; true marks it as begun in
  // this frame.
  origins_.push_back({source, true});
  return true;
}

// Moves the touch of this source, or cancels it when the pointer is off the window. A cancelled
// touch keeps its last position inside the window.
bool Input::MoveTo(Source source, Vec2 position, bool inside_window, unsigned event_ms) {
  int index = IndexOf(source);
  if (index < 0) return true;  // a mouse moving with no button held, a finger we never saw
  Touch& touch = touches_[static_cast<size_t>(index)];
  if (touch.ended_or_canceled()) return true;
  if (!inside_window) {
    // Dragged off the window: taken away from the game, not released.
    if (origins_[static_cast<size_t>(index)].began_this_frame) return false;
    touch.phase = TouchPhase::kCanceled;
    touch.event_ms = event_ms;
    return true;
  }
  // A motion to the same spot changes neither the phase nor the event time, so the touch can stay
  // Stationary.
  if (position == touch.position) return true;
  touch.event_ms = event_ms;
  // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10, not 6.
  touch.delta += position - touch.position;
  touch.position = position;
  // A new touch stays Began for its whole frame even when it moves; the movement still shows in
  // delta.
  if (touch.phase != TouchPhase::kBegan) touch.phase = TouchPhase::kMoved;
  return true;
}

bool Input::Release(Source source, Vec2 position, unsigned event_ms) {
  int index = IndexOf(source);
  if (index < 0) return true;
  Touch& touch = touches_[static_cast<size_t>(index)];
  if (touch.ended_or_canceled()) return true;  // the up of a cancelled touch: nothing to end
  // Ending now would overwrite Began before the game has seen it, so the up waits one frame.
  if (origins_[static_cast<size_t>(index)].began_this_frame) return false;
  // The up carries a position of its own; counting it keeps the last stretch of a drag that had no
  // separate motion event.
  touch.delta += position - touch.position;
  touch.position = position;
  touch.event_ms = event_ms;
  touch.phase = TouchPhase::kEnded;
  return true;
}

// Cancels the mouse's touch or all touches, as one step. The first loop only checks: if any
// affected touch began this frame nothing is changed and the event waits, so no frame sees half of
// them cancelled.
bool Input::CancelWhere(bool mouse_only) {
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (mouse_only && !origins_[i].source.mouse) continue;
    if (!touches_[i].ended_or_canceled() && origins_[i].began_this_frame) return false;
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (mouse_only && !origins_[i].source.mouse) continue;
    if (!touches_[i].ended_or_canceled()) touches_[i].phase = TouchPhase::kCanceled;
  }
  return true;
}

// The pointer leads into touches_, so it should not be kept across a PollInput, which may erase or
// add touches.
const Touch* Input::FindTouch(int id) const {
  for (const Touch& touch : touches_)
    if (touch.id == id) return &touch;
  return nullptr;
}

int Input::IndexOf(Source source) const {
  for (size_t i = 0; i < origins_.size(); ++i)
    if (origins_[i].source == source) return static_cast<int>(i);
  return -1;
}

// Gives the lowest id not in use. With 0 and 1 down, the next is 2; once 0 has been erased, the
// next is 0 again. An ended touch holds its id until the following poll erases it.
int Input::FreeId() const {
  for (int id = 0;; ++id)
    if (!FindTouch(id)) return id;
}

// Scales by the pixel size and flips y: on a 1280 x 720 screen the finger position (0.5, 0.25)
// becomes (640, 540).
Vec2 Input::FromFinger(float x, float y) const {
  return {x * static_cast<float>(pixel_width_), (1.0f - y) * static_cast<float>(pixel_height_)};
}

// Scales first and flips y afterwards in pixels. With a 1280 x 720 window of 2560 x 1440 pixels,
// the point (100, 50) becomes (200, 1340).
Vec2 Input::FromWindow(int x, int y) const {
  float to_pixels_x = static_cast<float>(pixel_width_) / static_cast<float>(window_width_);
  float to_pixels_y = static_cast<float>(pixel_height_) / static_cast<float>(window_height_);
  return {static_cast<float>(x) * to_pixels_x,
          static_cast<float>(pixel_height_) - static_cast<float>(y) * to_pixels_y};
}

// The reverse of FromWindow: there (200, 1340) gives (100, 50) again. Rounding to the nearest
// point keeps a small float error from dropping a whole point.
Input::WindowPoint Input::ToWindow(Vec2 pixel) const {
  float to_window_x = static_cast<float>(window_width_) / static_cast<float>(pixel_width_);
  float to_window_y = static_cast<float>(window_height_) / static_cast<float>(pixel_height_);
  return {
      static_cast<int>(std::lround(pixel.x * to_window_x)),
      static_cast<int>(std::lround((static_cast<float>(pixel_height_) - pixel.y) * to_window_y))};
}

// The ratio first, so that on a screen of one pixel per point a position comes back unchanged.
Vec2 Input::PointsFromPixels(Vec2 pixel) const {
  float per_pixel_x = static_cast<float>(window_width_) / static_cast<float>(pixel_width_);
  float per_pixel_y = static_cast<float>(window_height_) / static_cast<float>(pixel_height_);
  return {pixel.x * per_pixel_x, pixel.y * per_pixel_y};
}

// Scale alone, with no flip, since both sides have their origin at the lower left; differences
// such as a drag length convert as well as positions.
Vec2 Input::PixelsFromPoints(Vec2 point) const {
  float per_point_x = static_cast<float>(pixel_width_) / static_cast<float>(window_width_);
  float per_point_y = static_cast<float>(pixel_height_) / static_cast<float>(window_height_);
  return {point.x * per_point_x, point.y * per_point_y};
}

bool Input::InsideWindow(int x, int y) const {
  // Both edges count as inside: the lower-left origin puts the bottom edge at window y = height.
  return x >= 0 && y >= 0 && x <= window_width_ && y <= window_height_;
}

void Input::SetScreenSize(int pixel_width, int pixel_height) {
  SetScreenSize(pixel_width, pixel_height, pixel_width, pixel_height);
}

void Input::SetScreenSize(int pixel_width, int pixel_height, int window_width, int window_height) {
  // The conversions divide by these sizes, so a zero must not get in. A refused call changes none
  // of the four and does not reach the tap.
  if (pixel_width <= 0 || pixel_height <= 0 || window_width <= 0 || window_height <= 0) {
    log::Error("Input: screen size {}x{} (window {}x{}) refused; keeping {}x{}", pixel_width,
               pixel_height, window_width, window_height, pixel_width_, pixel_height_);
    return;
  }
  pixel_width_ = pixel_width;
  pixel_height_ = pixel_height;
  window_width_ = window_width;
  window_height_ = window_height;
  if (tap_.screen) tap_.screen(pixel_width, pixel_height, window_width, window_height);
}

// --- Synthetic input ---------------------------------------------------------------------

void Input::InjectTouch(long long finger, TouchPhase phase, Vec2 pixel, unsigned event_ms) {
  // Pixels become finger fractions, which FromFinger turns back when the event is applied.
  float x = pixel.x / static_cast<float>(pixel_width_);
  float y = 1.0f - pixel.y / static_cast<float>(pixel_height_);
  using synthetic_events::Finger;
  using synthetic_events::kInjectedTouchDevice;
  SDL_Event event{};
  switch (phase) {
    case TouchPhase::kBegan:
      event = Finger(SDL_FINGERDOWN, kInjectedTouchDevice, finger, x, y);
      break;
    case TouchPhase::kMoved:
    case TouchPhase::kStationary:
      event = Finger(SDL_FINGERMOTION, kInjectedTouchDevice, finger, x, y);
      break;
    case TouchPhase::kEnded:
      event = Finger(SDL_FINGERUP, kInjectedTouchDevice, finger, x, y);
      break;
    case TouchPhase::kCanceled:
      // A position outside 0..1 is what makes MoveTo cancel the touch.
      event = Finger(SDL_FINGERMOTION, kInjectedTouchDevice, finger, -1.0f, -1.0f);
      break;
  }
  // Every SDL event shares this field, and it is set last because the assignments above replace
  // the whole event.
  event.common.timestamp = event_ms;
  HandleEvent(event);
}

void Input::InjectMouseButton(bool down, Vec2 pixel, unsigned event_ms) {
  WindowPoint point = ToWindow(pixel);
  SDL_Event event = synthetic_events::MouseButton(down, point.x, point.y);
  event.common.timestamp = event_ms;
  HandleEvent(event);
}

void Input::InjectMouseMotion(Vec2 pixel, bool left_held) {
  WindowPoint point = ToWindow(pixel);
  HandleEvent(synthetic_events::MouseMotion(point.x, point.y, left_held));
}

void Input::InjectKey(Key key, bool down) {
  HandleEvent(synthetic_events::KeyEvent(key, down));
}

void Input::InjectText(std::string_view text) {
  // SDL hands text over in pieces that fit its event, whole characters each.
  while (!text.empty()) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // One byte is left for the closing zero, which the zeroed event already holds, as copy adds
    // none.
    std::size_t size = std::min(text.size(), sizeof(event.text.text) - 1);
    // text[size] is the first byte left out; if it is a UTF-8 continuation byte the cut would
    // split a character, so it moves back. With room for 31 bytes and a two-byte character
    // starting at index 30, size drops from 31 to 30.
    while (size < text.size() && size > 0 &&
           (static_cast<unsigned char>(text[size]) & 0xc0) == 0x80)
      --size;
    if (size == 0) return;  // no whole character fits: not text
    text.copy(event.text.text, size);
    HandleEvent(event);
    text.remove_prefix(size);
  }
}

void Input::StartTextInput() {
  SDL_StartTextInput();
}

void Input::StopTextInput() {
  SDL_StopTextInput();
}

// Cancels every touch still down, lets go of the keys and sets left_game once applied.
void Input::InjectFocusLost() {
  HandleEvent(synthetic_events::Window(SDL_WINDOWEVENT_FOCUS_LOST));
}

// Cancels the mouse's touch alone; fingers stay down and left_game stays unset.
void Input::InjectMouseLeave() {
  HandleEvent(synthetic_events::Window(SDL_WINDOWEVENT_LEAVE));
}

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Vec2.h"
#include "platform/graphics/FrameLimiter.h"
#include "platform/graphics/Rgba8.h"
#include "platform/graphics/WindowOptions.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The program's window and its renderer, or, headless, an off-screen surface drawn by SDL's
// software renderer. It owns the platform's event pump: every SDL event goes to the handlers
// registered here (input registers one); the window itself follows resizes, minimising,
// fullscreen on F11 and the close button.
//
// Sizes are in drawable pixels (on a high-DPI screen more than the window's own coordinates),
// and positions on the screen have their origin at the lower left.
//
// Whatever draws with the renderer (the graphics system, its textures) must be gone before the
// window is: make the window first and let it outlive the runtime.
class Window {
 private:
  struct Passkey {};

 public:
  using EventHandler = std::function<void(const SDL_Event&)>;
  using ResizeHandler = std::function<void(const Window&)>;

  // nullptr, with an error line in the log, when SDL cannot make the window (no display, say);
  // the program can then fall back to a headless window.
  static std::unique_ptr<Window> Open(const WindowOptions& options);

  Window(Passkey, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // The renderer's name as SDL gives it ("software", "opengl", ...).
  const std::string& renderer_name() const { return renderer_name_; }
  bool headless() const { return headless_; }

  // The drawable size in pixels; 0 x 0 draws nothing.
  int pixel_width() const { return pixel_width_; }
  int pixel_height() const { return pixel_height_; }
  Vec2 size() const {
    return {static_cast<float>(pixel_width_), static_cast<float>(pixel_height_)};
  }
  bool empty() const { return pixel_width_ <= 0 || pixel_height_ <= 0; }
  // The size in SDL's window coordinates, which mouse events use.
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }
  // From SDL's window coordinates (origin top left) to pixels with the origin lower left.
  Vec2 WindowPointToScreen(float x, float y) const;
  // From a finger's normalised position (0..1, origin top left) to pixels, origin lower left.
  Vec2 NormalizedToScreen(float x, float y) const;

  // --- Events ------------------------------------------------------------------------------
  // Handlers see every event after the window has handled it, in the order they were added.
  // The returned id removes the handler again.
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int id);
  // Called now with the current size, then after every change of the drawable size.
  int AddResizeHandler(ResizeHandler handler);
  void RemoveResizeHandler(int id);
  // Handlers of both kinds that have not been removed.
  int handler_count() const;
  // Takes every pending SDL event and handles it.
  void PumpEvents();
  // Handles one event as if SDL had delivered it (tests feed window events this way).
  void HandleEvent(const SDL_Event& event);

  bool quit_requested() const { return quit_requested_; }
  void RequestQuit() { quit_requested_ = true; }
  bool minimized() const { return minimized_; }
  bool fullscreen() const;
  // Desktop fullscreen; headless runs only note the wish. In a browser it is the page's: asked
  // for now, in place once the browser grants it.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

  // --- Frames ------------------------------------------------------------------------------
  // Shows the frame drawn since the last one (and writes a requested screenshot first).
  void Present();
  // Ends the frame: while minimised sleeps until an event comes or a while has passed, so the
  // program releases the CPU; without vsync holds the frame rate to the target. Headless runs
  // never wait.
  void PaceFrame();
  FrameLimiter& frame_limiter() { return limiter_; }
  bool vsync() const { return vsync_active_; }

  // --- Reading the frame -------------------------------------------------------------------
  // Writes the current frame as PNG; false with an error line when it cannot. Headless, this is
  // exactly the last frame drawn. A window's frame is gone once presented, so for an exact
  // picture of a window ask with RequestScreenshot before the frame ends.
  bool SaveScreenshot(const std::string& path);
  // Writes the next presented frame as PNG, just before it is shown.
  void RequestScreenshot(std::string path);
  // One pixel of the current frame, origin lower left; transparent black outside the frame.
  Rgba8 ReadPixel(int x, int y) const;

 private:
  bool OpenHeadless();
  bool OpenWindowed();
  bool MakeRenderer(unsigned flags);
  void HandleWindowEvent(const SDL_Event& event);
  void RefreshSize();
  void CompactHandlers();

  struct EventSubscription {
    int id = 0;
    EventHandler handler;
  };
  struct ResizeSubscription {
    int id = 0;
    ResizeHandler handler;
  };

  WindowOptions options_;
  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless only
  SDL_Renderer* renderer_ = nullptr;
  std::string renderer_name_;
  unsigned initialised_subsystems_ = 0;

  int pixel_width_ = 0;
  int pixel_height_ = 0;
  int window_width_ = 0;
  int window_height_ = 0;
  bool reported_empty_ = false;

  bool quit_requested_ = false;
  bool minimized_ = false;
  bool fullscreen_ = false;
  bool vsync_active_ = false;
  FrameLimiter limiter_;
  std::string pending_screenshot_;

  std::vector<EventSubscription> event_handlers_;
  std::vector<ResizeSubscription> resize_handlers_;
  int next_handler_id_ = 1;
  int dispatch_depth_ = 0;
  bool handlers_removed_ = false;
};

}  // namespace engine

#include "platform/graphics/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

// Long enough to give the CPU back, short enough that a restored window answers at once (an
// event ends the wait early anyway).
constexpr int kMinimizedWaitMilliseconds = 100;

#ifdef __EMSCRIPTEN__
// A browser's full screen is the page's, its whole document, as the page's first tap asks for.
// SDL's own puts the canvas alone in full screen and sizes its backing store by the device's
// whole pixel ratio behind SDL's back, where the page caps it (web/library.js): the picture
// then fills part of the canvas. The page also keeps its safe-area margins this way.
bool PageFullscreen() {
  return EM_ASM_INT({
           return document.fullscreenElement || document.webkitFullscreenElement ? 1 : 0;
         }) != 0;
}

void AskPageFullscreen(bool fullscreen) {
  // A browser grants it only soon after a tap or a key, which the frame that asks follows.
  EM_ASM(
      {
        var root = document.documentElement;
        var now = !!(document.fullscreenElement || document.webkitFullscreenElement);
        var change = $0 ? root.requestFullscreen || root.webkitRequestFullscreen
                        : document.exitFullscreen || document.webkitExitFullscreen;
        if (!change || now == !!$0) return;
        var asked = change.call($0 ? root : document, {navigationUI : 'hide'});
        if (asked && asked.catch)
          asked.catch(function(error) { console.log('Full screen: ' + error.message); });
      },
      fullscreen ? 1 : 0);
}
#endif

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  auto window = std::make_unique<Window>(Passkey{}, options);
  bool opened = options.headless ? window->OpenHeadless() : window->OpenWindowed();
  if (!opened) return nullptr;
  return window;
}

Window::Window(Passkey, const WindowOptions& options)
    : options_(options),
      headless_(options.headless),
      fullscreen_(options.fullscreen),
      limiter_(options.target_fps) {}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_subsystems_) QuitSdlSubsystem(initialised_subsystems_);
}

bool Window::OpenHeadless() {
  // Events only: a headless run has no display, but input still flows through the queue.
  if (InitSdlSubsystem(SDL_INIT_EVENTS) != 0) {
    log::Error("Window: cannot start SDL events ({})", SDL_GetError());
    return false;
  }
  initialised_subsystems_ = SDL_INIT_EVENTS;
  float scale = std::clamp(options_.device_scale, 1.0f, 8.0f);
  int width = static_cast<int>(std::lround(std::max(options_.width, 0) * scale));
  int height = static_cast<int>(std::lround(std::max(options_.height, 0) * scale));
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    log::Error("Window: cannot make a {}x{} off-screen surface ({})", width, height,
               SDL_GetError());
    return false;
  }
  SetSdlHint(SDL_HINT_RENDER_BATCHING, "1");
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::Error("Window: cannot make the software renderer ({})", SDL_GetError());
    return false;
  }
  renderer_name_ = "software";
  RefreshSize();
  return true;
}

bool Window::OpenWindowed() {
  if (InitSdlSubsystem(SDL_INIT_VIDEO) != 0) {
    log::Error("Window: cannot start SDL video ({}); a headless run needs no display",
               SDL_GetError());
    return false;
  }
  initialised_subsystems_ = SDL_INIT_VIDEO;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options_.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options_.width, 1), std::max(options_.height, 1), flags);
  if (!window_) {
    log::Error("Window: cannot make a {}x{} window ({})", options_.width, options_.height,
               SDL_GetError());
    return false;
  }
  SetSdlHint(SDL_HINT_RENDER_BATCHING, "1");
  unsigned vsync = options_.vsync ? static_cast<unsigned>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  bool made = (options_.accelerated && MakeRenderer(SDL_RENDERER_ACCELERATED | vsync)) ||
              MakeRenderer(SDL_RENDERER_SOFTWARE | vsync) || MakeRenderer(0);
  if (!made) {
    log::Error("Window: cannot make a renderer for the window ({})", SDL_GetError());
    return false;
  }
  RefreshSize();
  return true;
}

bool Window::MakeRenderer(unsigned flags) {
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  renderer_name_ = info.name ? info.name : "unknown";
  // The software renderer reports vsync when asked but does not wait for it; the limiter must.
  vsync_active_ =
      (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  return true;
}

// --- Sizes ----------------------------------------------------------------------------------

void Window::RefreshSize() {
  int width = 0;
  int height = 0;
  if (surface_) {
    width = surface_->w;
    height = surface_->h;
    // Its points are the size asked for; the surface has the device's pixels.
    window_width_ = std::max(options_.width, 0);
    window_height_ = std::max(options_.height, 0);
  } else {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
    SDL_GetWindowSize(window_, &window_width_, &window_height_);
  }
  bool changed = width != pixel_width_ || height != pixel_height_;
  pixel_width_ = width;
  pixel_height_ = height;
  if (empty()) {
    if (!reported_empty_)
      log::Error("Window: the drawable is {}x{}; nothing is drawn until it has a size", width,
                 height);
    reported_empty_ = true;
  } else {
    reported_empty_ = false;
  }
  if (!changed) return;
  ++dispatch_depth_;
  for (size_t i = 0; i < resize_handlers_.size(); ++i)
    if (resize_handlers_[i].handler) resize_handlers_[i].handler(*this);
  --dispatch_depth_;
  CompactHandlers();
}

Vec2 Window::WindowPointToScreen(float x, float y) const {
  float scale_x = window_width_ > 0 ? static_cast<float>(pixel_width_) / window_width_ : 1.0f;
  float scale_y = window_height_ > 0 ? static_cast<float>(pixel_height_) / window_height_ : 1.0f;
  return {x * scale_x, static_cast<float>(pixel_height_) - y * scale_y};
}

Vec2 Window::NormalizedToScreen(float x, float y) const {
  return {x * static_cast<float>(pixel_width_), (1.0f - y) * static_cast<float>(pixel_height_)};
}

// --- Events ---------------------------------------------------------------------------------

int Window::AddEventHandler(EventHandler handler) {
  int id = next_handler_id_++;
  event_handlers_.push_back({id, std::move(handler)});
  return id;
}

void Window::RemoveEventHandler(int id) {
  for (auto& subscription : event_handlers_)
    if (subscription.id == id) subscription.handler = nullptr;
  handlers_removed_ = true;
  CompactHandlers();
}

int Window::AddResizeHandler(ResizeHandler handler) {
  int id = next_handler_id_++;
  resize_handlers_.push_back({id, std::move(handler)});
  // A copy: the handler may add or remove handlers.
  ResizeHandler first = resize_handlers_.back().handler;
  if (first) first(*this);
  return id;
}

void Window::RemoveResizeHandler(int id) {
  for (auto& subscription : resize_handlers_)
    if (subscription.id == id) subscription.handler = nullptr;
  handlers_removed_ = true;
  CompactHandlers();
}

int Window::handler_count() const {
  auto live = [](const auto& subscription) { return subscription.handler != nullptr; };
  return static_cast<int>(std::count_if(event_handlers_.begin(), event_handlers_.end(), live) +
                          std::count_if(resize_handlers_.begin(), resize_handlers_.end(), live));
}

void Window::CompactHandlers() {
  // Handlers removed while events are being handed out leave a hole until the loop is done.
  if (dispatch_depth_ > 0 || !handlers_removed_) return;
  std::erase_if(event_handlers_, [](const EventSubscription& s) { return !s.handler; });
  std::erase_if(resize_handlers_, [](const ResizeSubscription& s) { return !s.handler; });
  handlers_removed_ = false;
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    default:
      break;
  }
  ++dispatch_depth_;
  // Handlers added while handing out this event see the next one.
  size_t count = event_handlers_.size();
  for (size_t i = 0; i < count; ++i)
    if (event_handlers_[i].handler) event_handlers_[i].handler(event);
  --dispatch_depth_;
  CompactHandlers();
}

void Window::HandleWindowEvent(const SDL_Event& event) {
  // Headless runs have no window of their own; they take window events from tests as theirs.
  if (window_ && event.window.windowID != SDL_GetWindowID(window_)) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      quit_requested_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimized_ = false;
      RefreshSize();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      RefreshSize();
      break;
    default:
      break;
  }
}

bool Window::fullscreen() const {
#ifdef __EMSCRIPTEN__
  if (window_) return PageFullscreen();
#endif
  return fullscreen_;
}

void Window::SetFullscreen(bool fullscreen) {
#ifdef __EMSCRIPTEN__
  if (window_) {
    AskPageFullscreen(fullscreen);
    return;
  }
#endif
  if (window_) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      log::Error("Window: cannot {} fullscreen ({})", fullscreen ? "enter" : "leave",
                 SDL_GetError());
      return;
    }
  }
  fullscreen_ = fullscreen;
  if (window_) RefreshSize();
}

// --- Frames ---------------------------------------------------------------------------------

void Window::Present() {
  if (!pending_screenshot_.empty()) {
    std::string path = std::move(pending_screenshot_);
    pending_screenshot_.clear();
    SaveScreenshot(path);
  }
  SDL_RenderPresent(renderer_);
}

void Window::PaceFrame() {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame at the display's refresh and must never be held up.
  return;
#endif
  if (headless_) return;
  if (minimized_) {
    SDL_WaitEventTimeout(nullptr, kMinimizedWaitMilliseconds);
    limiter_.Reset();
    return;
  }
  if (!vsync_active_) limiter_.Wait();
}

// --- Reading the frame ----------------------------------------------------------------------

bool Window::SaveScreenshot(const std::string& path) {
  if (empty()) {
    log::Error("Screenshot {}: the frame is {}x{}; nothing written", path, pixel_width_,
               pixel_height_);
    return false;
  }
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, pixel_width_, pixel_height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    log::Error("Screenshot {}: no memory for the picture ({})", path, SDL_GetError());
    return false;
  }
  bool saved = false;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                           shot->pitch) != 0) {
    log::Error("Screenshot {}: cannot read the frame ({})", path, SDL_GetError());
  } else if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb"); !file) {
    log::Error("Screenshot {}: cannot write the file ({})", path, SDL_GetError());
  } else {
    // The encoder does not see every failed write (a full disk shows at the close), so the
    // close is checked too.
    bool encoded = IMG_SavePNG_RW(shot, file, 0) == 0;
    bool closed = SDL_RWclose(file) == 0;
    saved = encoded && closed;
    if (!saved) log::Error("Screenshot {}: cannot write the file ({})", path, SDL_GetError());
  }
  SDL_FreeSurface(shot);
  return saved;
}

void Window::RequestScreenshot(std::string path) {
  pending_screenshot_ = std::move(path);
}

Rgba8 Window::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixel_width_ || y >= pixel_height_) return {};
  int top_down_y = pixel_height_ - 1 - y;
  Uint32 pixel = 0;
  if (surface_) {
    // The software renderer draws straight into the surface once its queue is flushed.
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + top_down_y * surface_->pitch;
    pixel = reinterpret_cast<const Uint32*>(row)[x];
  } else {
    SDL_Rect one{x, top_down_y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return {};
  }
  return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
          static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24)};
}

}  // namespace engine

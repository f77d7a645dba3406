#include "platform/Services.h"

#include "platform/Heap.h"
#include "platform/Runtime.h"
#include "platform/SimulationSpeed.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// Ties the window's handlers to the runtime's life: they reach the runtime's input, so they go
// with the runtime, while the window lives on (an event after that would reach a freed input).
class WindowBinding : public RuntimeSystem {
 public:
  WindowBinding(Window& window, Input& input) : window_(window) {
    event_handler_ =
        window.AddEventHandler([&input](const SDL_Event& event) { input.HandleEvent(event); });
    auto follow_size = [&input](const Window& resized) {
      if (!resized.empty())
        input.SetScreenSize(resized.pixel_width(), resized.pixel_height(), resized.window_width(),
                            resized.window_height());
    };
    resize_handler_ = window.AddResizeHandler(follow_size);
  }
  ~WindowBinding() override {
    window_.RemoveEventHandler(event_handler_);
    window_.RemoveResizeHandler(resize_handler_);
  }
  WindowBinding(const WindowBinding&) = delete;
  WindowBinding& operator=(const WindowBinding&) = delete;

 private:
  Window& window_;
  int event_handler_ = 0;
  int resize_handler_ = 0;
};

}  // namespace

void InstallServices(Runtime& runtime, Window* window, AudioOutput audio,
                     std::shared_ptr<SoundDevice> sound_device) {
  // Scenes come and go with pictures and sounds of a megabyte or more each.
  KeepLargeBlocksOutOfTheHeap();
  Graphics* graphics = window ? &runtime.AddSystem<Graphics>(runtime, *window) : nullptr;
  Input& input = runtime.AddSystem<Input>();
  UiSystem& ui = runtime.AddSystem<UiSystem>(runtime);
  runtime.AddSystem<AudioSystem>(runtime, audio, std::move(sound_device));
  runtime.AddSystem<PhysicsWorld>();
  runtime.AddSystem<TweenSystem>();
  runtime.AddSystem<AnimationSystem>(runtime);
  runtime.AddSystem<LocalAdvertising>(runtime);
  runtime.AddSystem<SimulationSpeed>();
  // Only a window a player sees may buzz a device in their hand.
  runtime.AddSystem<Haptics>(window && !window->headless() ? OpenHapticDevice() : nullptr);
  if (!graphics) return;

  runtime.AddSystem<WindowBinding>(*window, input);
  graphics->AddScreenLayer(ui);
}

}  // namespace engine

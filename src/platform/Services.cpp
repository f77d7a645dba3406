#include "platform/Services.h"

#include "platform/Runtime.h"
#include "platform/ads/LocalAdvertising.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void InstallServices(Runtime& runtime, Window* window, AudioOutput audio) {
  Graphics* graphics = window ? &runtime.AddSystem<Graphics>(runtime, *window) : nullptr;
  Input& input = runtime.AddSystem<Input>();
  UiSystem& ui = runtime.AddSystem<UiSystem>(runtime);
  runtime.AddSystem<AudioSystem>(runtime, audio);
  runtime.AddSystem<PhysicsWorld>();
  runtime.AddSystem<TweenSystem>();
  runtime.AddSystem<AnimationSystem>(runtime);
  runtime.AddSystem<LocalAdvertising>(runtime);
  if (!graphics) return;

  window->AddEventHandler([&input](const SDL_Event& event) { input.HandleEvent(event); });
  auto follow_size = [&input](const Window& resized) {
    if (!resized.empty())
      input.SetScreenSize(resized.pixel_width(), resized.pixel_height(), resized.window_width(),
                          resized.window_height());
  };
  window->AddResizeHandler(follow_size);
  follow_size(*window);
  graphics->AddScreenLayer(ui);
}

}  // namespace engine

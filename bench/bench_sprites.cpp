// "Bunnymark": N moving, tinted, alpha-blended sprites of one 32 x 32 picture in a 1280 x 720
// frame, drawn by our Sprite components and a Camera through a Runtime with the Graphics system,
// against the same drawing done by a bare SDL2 loop on the same renderer. With a display
// (DISPLAY set) the window's accelerated renderer is used (under Xvfb its OpenGL runs in
// software), with SDL's render batching on; without one, the software renderer off-screen.
// Then the same sprites turned, mirrored and squashed as the battle draws its enemies (a sway of
// up to 10 degrees, every other one mirrored, a few percent of squash), which the bare loop draws
// with SDL_RenderCopyExF; the bare loop again with every bunny in one SDL_RenderGeometry call,
// the floor for drawing in few calls on this renderer; text labels that change every frame, to
// values seen before and to new ones; and heap allocations per frame in steady state.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/FontLocator.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/graphics/Window.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBunnyPixels = 32;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kRounds = 11;
constexpr int kTextLabels = 40;
constexpr int kTextValues = 100;  // the labels' values cycle through this many strings

constexpr const char* kBunnySvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<ellipse cx="11" cy="8" rx="3" ry="7" fill="#ffffff"/>
<ellipse cx="21" cy="8" rx="3" ry="7" fill="#ffffff"/>
<ellipse cx="11" cy="8" rx="1.3" ry="5" fill="#f4b6c6"/>
<ellipse cx="21" cy="8" rx="1.3" ry="5" fill="#f4b6c6"/>
<ellipse cx="16" cy="21" rx="11" ry="10" fill="#ffffff" fill-opacity="0.9"/>
<circle cx="12" cy="19" r="1.6" fill="#202020"/>
<circle cx="20" cy="19" r="1.6" fill="#202020"/>
<ellipse cx="16" cy="24" rx="2" ry="1.3" fill="#e07090"/>
</svg>)";

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// One bunny's motion, the same on both sides: positions of the lower left corner in pixels
// with y up, bouncing off the frame's edges.
struct Bunny {
  float x = 0.0f;
  float y = 0.0f;
  float vx = 0.0f;
  float vy = 0.0f;
  engine::Color tint;
  float phase = 0.0f;  // of its sway and squash, when posed
};

// How a posed bunny stands at game time `t`: turned, mirrored every other one, squashed.
struct Pose {
  float degrees = 0.0f;  // counter-clockwise
  bool mirrored = false;
  float squash = 1.0f;  // height over its resting height
};

Pose PoseAt(const Bunny& bunny, size_t index, double t) {
  auto wave = static_cast<float>(std::sin(t * 6.0 + bunny.phase));
  return {10.0f * wave, index % 2 == 1, 0.97f + 0.03f * wave};
}

void Move(Bunny& bunny, float delta) {
  bunny.x += bunny.vx * delta;
  bunny.y += bunny.vy * delta;
  constexpr float kRight = static_cast<float>(kWidth - kBunnyPixels);
  constexpr float kTop = static_cast<float>(kHeight - kBunnyPixels);
  if (bunny.x < 0.0f || bunny.x > kRight) {
    bunny.vx = -bunny.vx;
    bunny.x = std::clamp(bunny.x, 0.0f, kRight);
  }
  if (bunny.y < 0.0f || bunny.y > kTop) {
    bunny.vy = -bunny.vy;
    bunny.y = std::clamp(bunny.y, 0.0f, kTop);
  }
}

std::vector<Bunny> MakeBunnies(int count) {
  engine::Random random(7);
  std::vector<Bunny> bunnies(static_cast<size_t>(count));
  for (Bunny& bunny : bunnies) {
    bunny.x = random.Range(0.0f, static_cast<float>(kWidth - kBunnyPixels));
    bunny.y = random.Range(0.0f, static_cast<float>(kHeight - kBunnyPixels));
    bunny.vx = random.Range(-240.0f, 240.0f);
    bunny.vy = random.Range(-240.0f, 240.0f);
    bunny.tint = {random.Range(0.3f, 1.0f), random.Range(0.3f, 1.0f), random.Range(0.3f, 1.0f),
                  random.Range(0.5f, 1.0f)};
    bunny.phase = random.Range(0.0f, 6.28f);
  }
  return bunnies;
}

// Moves every bunny object of our scene; one component, so the comparison is about drawing.
class Flock : public engine::Component {
 public:
  std::vector<Bunny> bunnies;
  std::vector<engine::SceneObject*> objects;
  std::vector<engine::Sprite*> sprites;
  bool posed = false;

  void OnFrame() override {
    float delta = runtime().clock().delta_time();
    double t = runtime().clock().time();
    for (size_t i = 0; i < bunnies.size(); ++i) {
      Move(bunnies[i], delta);
      objects[i]->set_position({bunnies[i].x, bunnies[i].y});
      if (!posed) continue;
      Pose pose = PoseAt(bunnies[i], i, t);
      objects[i]->set_rotation(pose.degrees);
      objects[i]->set_local_scale({1.0f, pose.squash});
      sprites[i]->flip_x = pose.mirrored;
    }
  }
};

// Our side: a camera whose world units are pixels (origin lower left) and a sprite per bunny,
// pivoted on its lower left corner.
struct OurScene {
  engine::Runtime runtime;
  engine::Graphics* graphics = nullptr;

  OurScene(engine::Window& window, const std::string& assets, int count, bool posed = false) {
    graphics = &runtime.AddSystem<engine::Graphics>(runtime, window);
    graphics->SetAssetDirectory(assets);
    engine::SceneObject& eye = runtime.CreateObject("Camera");
    eye.set_position({kWidth * 0.5f, kHeight * 0.5f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic_size = kHeight * 0.5f;
    camera.background = {0.1f, 0.12f, 0.16f, 1.0f};
    if (count == 0) return;
    auto& flock = runtime.CreateObject("Flock").AddComponent<Flock>();
    flock.bunnies = MakeBunnies(count);
    flock.posed = posed;
    for (const Bunny& bunny : flock.bunnies) {
      engine::SceneObject& object = runtime.CreateObject("Bunny");
      object.set_position({bunny.x, bunny.y});
      auto& sprite = object.AddComponent<engine::Sprite>("bunny.svg", float(kBunnyPixels));
      sprite.pivot = {0.0f, 0.0f};
      sprite.color = bunny.tint;
      flock.objects.push_back(&object);
      flock.sprites.push_back(&sprite);
    }
  }
  void Frame() { runtime.Frame(kFrameSeconds); }
};

// The bare side: the same bunnies, the same texture size, straight SDL calls.
struct BareScene {
  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  std::vector<Bunny> bunnies;
  bool posed = false;
  double t = 0.0;

  BareScene(SDL_Renderer* target, int count, bool posed_bunnies = false)
      : renderer(target), bunnies(MakeBunnies(count)), posed(posed_bunnies) {
    SDL_RWops* stream = SDL_RWFromConstMem(kBunnySvg, static_cast<int>(std::strlen(kBunnySvg)));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, kBunnyPixels, 0);
    SDL_RWclose(stream);
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  ~BareScene() { SDL_DestroyTexture(texture); }
  BareScene(const BareScene&) = delete;
  BareScene& operator=(const BareScene&) = delete;

  void Frame() {
    float delta = static_cast<float>(kFrameSeconds);
    SDL_SetRenderDrawColor(renderer, 26, 31, 41, 255);
    SDL_RenderClear(renderer);
    t += kFrameSeconds;
    for (size_t i = 0; i < bunnies.size(); ++i) {
      Bunny& bunny = bunnies[i];
      Move(bunny, delta);
      SDL_SetTextureColorMod(texture, engine::ToChannel(bunny.tint.r),
                             engine::ToChannel(bunny.tint.g), engine::ToChannel(bunny.tint.b));
      SDL_SetTextureAlphaMod(texture, engine::ToChannel(bunny.tint.a));
      if (!posed) {
        SDL_FRect where{bunny.x, kHeight - bunny.y - kBunnyPixels, float(kBunnyPixels),
                        float(kBunnyPixels)};
        SDL_RenderCopyF(renderer, texture, nullptr, &where);
        continue;
      }
      Pose pose = PoseAt(bunny, i, t);
      float height = kBunnyPixels * pose.squash;
      SDL_FRect where{bunny.x, kHeight - bunny.y - height, float(kBunnyPixels), height};
      SDL_FPoint corner{0.0f, height};  // turned about its lower left corner, as ours
      SDL_RenderCopyExF(renderer, texture, nullptr, &where, -pose.degrees, &corner,
                        pose.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
};

// The same bunnies as one SDL_RenderGeometry call a frame, tinted per vertex: what any drawing in
// few calls could at best reach on this renderer.
struct BareGeometryScene {
  BareScene copies;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  BareGeometryScene(SDL_Renderer* target, int count) : copies(target, count) {
    for (int i = 0; i < count; ++i)
      for (int corner : {0, 1, 2, 2, 3, 0}) indices.push_back(i * 4 + corner);
  }
  void Frame() {
    float delta = static_cast<float>(kFrameSeconds);
    SDL_SetRenderDrawColor(copies.renderer, 26, 31, 41, 255);
    SDL_RenderClear(copies.renderer);
    vertices.clear();
    for (Bunny& bunny : copies.bunnies) {
      Move(bunny, delta);
      SDL_Color tint{engine::ToChannel(bunny.tint.r), engine::ToChannel(bunny.tint.g),
                     engine::ToChannel(bunny.tint.b), engine::ToChannel(bunny.tint.a)};
      float left = bunny.x;
      float top = kHeight - bunny.y - kBunnyPixels;
      float right = left + kBunnyPixels;
      float bottom = top + kBunnyPixels;
      vertices.push_back({{left, top}, tint, {0.0f, 0.0f}});
      vertices.push_back({{right, top}, tint, {1.0f, 0.0f}});
      vertices.push_back({{right, bottom}, tint, {1.0f, 1.0f}});
      vertices.push_back({{left, bottom}, tint, {0.0f, 1.0f}});
    }
    SDL_RenderGeometry(copies.renderer, copies.texture, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_RenderPresent(copies.renderer);
  }
};

// Milliseconds per frame over `frames` frames.
template <typename Scene>
double TimeFrames(Scene& scene, int frames) {
  Clock::time_point start = Clock::now();
  for (int i = 0; i < frames; ++i) scene.Frame();
  return Milliseconds(Clock::now() - start) / frames;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Pair {
  double ours = 0.0;
  double bare = 0.0;
};

// Rounds of ours and bare in turn on the same renderer, so drift on a noisy machine hits both.
template <typename Ours, typename Bare>
Pair Compare(Ours& ours, Bare& bare) {
  for (int i = 0; i < 20; ++i) ours.Frame();
  for (int i = 0; i < 20; ++i) bare.Frame();
  double estimate = std::max(TimeFrames(ours, 3), TimeFrames(bare, 3));
  // Blocks of about 150 ms each, in turn, and the median of each side's blocks.
  int frames = std::clamp(static_cast<int>(150.0 / std::max(estimate, 0.01)), 5, 2000);
  std::vector<double> our_times;
  std::vector<double> bare_times;
  for (int round = 0; round < kRounds; ++round) {
    our_times.push_back(TimeFrames(ours, frames));
    bare_times.push_back(TimeFrames(bare, frames));
  }
  return {Median(our_times), Median(bare_times)};
}

// A label's value in a frame: cycling through kTextValues, or (a score that counts up) never
// the same twice, always of five digits.
long LabelValue(long frame, int label, bool repeating) {
  return repeating ? (frame * 7 + label) % kTextValues : 10000 + frame * kTextLabels + label;
}

// Labels whose text changes every frame, drawn over the world as the interface would.
class Labels : public engine::ScreenLayer {
 public:
  explicit Labels(bool repeating) : repeating_(repeating) {}
  void DrawScreen(engine::DrawContext& screen) override {
    ++frame_;
    for (int i = 0; i < kTextLabels; ++i) {
      char text[32] = "Gold ";
      auto end =
          std::to_chars(text + 5, text + sizeof(text), LabelValue(frame_, i, repeating_)).ptr;
      engine::PixelRect box{20.0f + (i % 4) * 300.0f, 20.0f + (i / 4) * 64.0f, 280.0f, 48.0f};
      screen.DrawText(std::string_view(text, static_cast<size_t>(end - text)), box, 28.0f,
                      engine::TextAlign::kLeft, {1.0f, 0.85f, 0.3f, 1.0f});
    }
  }

 private:
  bool repeating_;
  long frame_ = 0;
};

struct TextScene {
  OurScene scene;
  Labels labels;
  TextScene(engine::Window& window, const std::string& assets, bool repeating = true)
      : scene(window, assets, 0), labels(repeating) {
    scene.graphics->AddScreenLayer(labels);
  }
  ~TextScene() { scene.graphics->RemoveScreenLayer(labels); }
  void Frame() { scene.Frame(); }
};

// What the cache saves: every label rendered by SDL_ttf afresh each frame.
struct BareTextScene {
  SDL_Renderer* renderer;
  bool repeating;
  TTF_Font* font = nullptr;
  long frame = 0;
  explicit BareTextScene(SDL_Renderer* target, bool repeating_values = true)
      : renderer(target), repeating(repeating_values) {
    TTF_Init();
    if (auto file = engine::FindFont(engine::DefaultFontFolders(), "DejaVuSans-Bold.ttf"))
      font = TTF_OpenFont(file->c_str(), 28);
  }
  ~BareTextScene() {
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
  BareTextScene(const BareTextScene&) = delete;
  BareTextScene& operator=(const BareTextScene&) = delete;
  void Frame() {
    ++frame;
    SDL_SetRenderDrawColor(renderer, 26, 31, 41, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; font && i < kTextLabels; ++i) {
      char text[32] = "Gold ";
      *std::to_chars(text + 5, text + sizeof(text) - 1, LabelValue(frame, i, repeating)).ptr = 0;
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
      if (!surface) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
      SDL_SetTextureColorMod(texture, 255, 217, 77);
      SDL_FRect where{20.0f + (i % 4) * 300.0f, float(kHeight - 68 - (i / 4) * 64),
                      float(surface->w), float(surface->h)};
      SDL_RenderCopyF(renderer, texture, nullptr, &where);
      SDL_DestroyTexture(texture);
      SDL_FreeSurface(surface);
    }
    SDL_RenderPresent(renderer);
  }
};

// Reports the allocations of `frames` frames after `warm_frames`; false when there were any.
template <typename Scene>
bool SteadyAllocations(std::string_view what, Scene& scene, int warm_frames, int frames) {
  for (int i = 0; i < warm_frames; ++i) scene.Frame();
  engine_bench::TraceAllocations(true);
  long long before = engine_bench::AllocationCount();
  for (int i = 0; i < frames; ++i) scene.Frame();
  long long allocations = engine_bench::AllocationCount() - before;
  engine_bench::TraceAllocations(false);
  return engine_bench::ReportSteadyAllocations(what, allocations, frames);
}

std::unique_ptr<engine::Window> OpenWindow(std::string& described) {
  const char* display = std::getenv("DISPLAY");
  engine::WindowOptions options;
  options.title = "Gatehold bunnymark";
  options.width = kWidth;
  options.height = kHeight;
  options.resizable = false;
  options.vsync = false;
  options.high_dpi = false;
  options.target_fps = 0;  // unlimited: we measure the frame, not the limiter
  if (display && *display) {
    if (auto window = engine::Window::Open(options)) {
      described = window->renderer_name() + ", window on display " + display;
      return window;
    }
  }
  options.headless = true;
  auto window = engine::Window::Open(options);
  if (window) described = window->renderer_name() + ", off-screen";
  return window;
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  std::string folder_pattern = (fs::temp_directory_path() / "gatehold-bunnymark-XXXXXX").string();
  if (!mkdtemp(folder_pattern.data())) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  const std::string assets = folder_pattern;
  std::ofstream(fs::path(assets) / "bunny.svg") << kBunnySvg;

  std::string renderer;
  std::unique_ptr<engine::Window> window = OpenWindow(renderer);
  if (!window) {
    std::fprintf(stderr, "no window and no off-screen surface could be made\n");
    return 1;
  }
  bool software = window->renderer_name() == "software";
  std::printf("bunnymark: %dx%d, one %dx%d picture, tinted and alpha-blended%s\n", kWidth, kHeight,
              kBunnyPixels, kBunnyPixels,
              software                                                  ? ""
              : SDL_GetHintBoolean(SDL_HINT_RENDER_BATCHING, SDL_FALSE) ? ", batching on"
                                                                        : ", batching off");

  double ratio_at[2] = {0.0, 0.0};
  const int counts[2] = {1000, 10000};
  for (int i = 0; i < 2; ++i) {
    OurScene ours(*window, assets, counts[i]);
    BareScene bare(window->renderer(), counts[i]);
    Pair times = Compare(ours, bare);
    ratio_at[i] = times.ours / times.bare;
    std::printf(
        "sprites N=%5d: ours %7.3f ms/frame, bare SDL2 %7.3f ms/frame, ratio %.2f  [renderer: "
        "%s]\n",
        counts[i], times.ours, times.bare, ratio_at[i], renderer.c_str());
    std::fflush(stdout);
  }

  double floor_ratio = 0.0;
  {
    constexpr int kMany = 10000;
    BareGeometryScene geometry(window->renderer(), kMany);
    BareScene bare(window->renderer(), kMany);
    Pair times = Compare(geometry, bare);
    floor_ratio = times.ours / times.bare;
    std::printf(
        "sprites N=%5d: bare SDL2 in one geometry call %7.3f ms/frame, bare SDL2 copy loop %7.3f "
        "ms/frame, ratio %.2f  [renderer: %s]\n",
        kMany, times.ours, times.bare, floor_ratio, renderer.c_str());
    std::fflush(stdout);
  }

  double posed_ratio = 0.0;
  {
    constexpr int kPosed = 1000;
    OurScene ours(*window, assets, kPosed, /*posed=*/true);
    BareScene bare(window->renderer(), kPosed, /*posed=*/true);
    Pair times = Compare(ours, bare);
    posed_ratio = times.ours / times.bare;
    std::printf(
        "sprites N=%5d turned, mirrored, squashed: ours %7.3f ms/frame, bare SDL2 (copy with "
        "turn and flip) %7.3f ms/frame, ratio %.2f  [renderer: %s]\n",
        kPosed, times.ours, times.bare, posed_ratio, renderer.c_str());
    std::fflush(stdout);
  }

  {
    TextScene text(*window, assets);
    BareTextScene bare_text(window->renderer());
    Pair times = Compare(text, bare_text);
    std::printf(
        "text: %d labels changing every frame: ours %.3f ms/frame (cached strings), SDL_ttf "
        "rendering each afresh %.3f ms/frame  [renderer: %s]\n",
        kTextLabels, times.ours, times.bare, renderer.c_str());
  }
  {
    // Values never seen before: each label's string rendered afresh, into the texture of the
    // string it pushes out of the cache when that is of its size.
    TextScene text(*window, assets, /*repeating=*/false);
    BareTextScene bare_text(window->renderer(), /*repeating=*/false);
    engine::TextRenderer& strings = text.scene.graphics->text();
    Pair times = Compare(text, bare_text);
    unsigned long long rendered = strings.render_count();
    unsigned long long made = strings.textures_made();
    for (int i = 0; i < 60; ++i) text.Frame();
    std::printf(
        "text: %d labels whose numbers never repeat: ours %.3f ms/frame (%.1f%% of the strings "
        "refilled a texture of their size), SDL_ttf rendering each afresh %.3f ms/frame  "
        "[renderer: %s]\n",
        kTextLabels, times.ours,
        100.0 * (1.0 - static_cast<double>(strings.textures_made() - made) /
                           static_cast<double>(std::max(1ull, strings.render_count() - rendered))),
        times.bare, renderer.c_str());
  }

  bool steady = true;
  {
    OurScene ours(*window, assets, 10000);
    steady &= SteadyAllocations("sprites N=10000", ours, 20, 30);
  }
  {
    // Warm for a whole sway, so that every turned copy has been made.
    OurScene ours(*window, assets, 1000, /*posed=*/true);
    steady &= SteadyAllocations("posed sprites N=1000", ours, 120, 60);
  }
  {
    TextScene text(*window, assets);
    // Warm until every label value has been seen, so the strings are all cached.
    steady &= SteadyAllocations("text labels", text, kTextValues + 20, 300);
  }
  {
    TextScene text(*window, assets, /*repeating=*/false);
    // Warm until the cache is full, so every string takes the place of an older one.
    steady &=
        SteadyAllocations("text labels never repeating", text,
                          static_cast<int>(engine::TextRenderer::kCapacity) / kTextLabels + 2, 300);
  }
  std::printf("sprites ratio vs bare SDL2 at 1000: %.2f  [renderer: %s]\n", ratio_at[0],
              renderer.c_str());
  std::printf("sprites ratio vs bare SDL2 at 10000: %.2f  [renderer: %s]\n", ratio_at[1],
              renderer.c_str());
  std::printf("posed sprites ratio vs bare SDL2 at 1000: %.2f  [renderer: %s]\n", posed_ratio,
              renderer.c_str());
  std::printf(
      "bare one-call geometry ratio vs bare SDL2 copy loop at 10000: %.2f  [renderer: %s]\n",
      floor_ratio, renderer.c_str());

  std::error_code ignored;
  fs::remove_all(assets, ignored);
  return steady ? 0 : 1;
}

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"

// What the four screens of the menu share: the heroes' pictures, the click sounds, and the
// small builders of their parts. Sizes are pixels of the 1280 x 720 reference canvas; every
// screen keeps its content inside 1080 x 620 so that it fits from 4:3 to 20:9.
namespace gatehold::content::menu {

// Picture names of the heroes, by hero index.
inline constexpr std::array<std::string_view, 6> kHeroArt = {"olaf",    "odi",     "fiona",
                                                             "morgana", "maximus", "boom_boom"};

inline std::string HeroPicture(int hero, int level) {
  return "heroes/" + std::string(kHeroArt[hero]) + "_" + std::to_string(level) + ".svg";
}
inline std::string HeroIcon(int hero) {
  return "ui/icon_" + std::string(kHeroArt[hero]) + ".svg";
}
inline std::string WeaponPicture(int hero) {
  return "projectiles/" + std::string(kHeroArt[hero]) + ".svg";
}

std::shared_ptr<const engine::AudioClip> Clip(engine::Runtime& runtime, std::string_view name);

// Runs `handler` on a live component when the button is clicked.
template <typename T, typename Handler>
void OnClick(engine::Button& button, T& target, Handler handler) {
  engine::Handle<T> handle = engine::HandleOf(target);
  button.AddClickHandler([handle, handler] {
    if (T* live = handle.get()) handler(*live);
  });
}

}  // namespace gatehold::content::menu

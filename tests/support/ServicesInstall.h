/*
 * Puts together a runtime with a player record, input, interface and local game-services client,
 * so that a test can act as one installed game. Two of these built over the same folder with
 * different ids stand for two installs that share a cloud. Tests drive it by running frames and
 * tapping buttons by name, then look at the record, the client or the folder.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Runtime.h"
#include "platform/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/GameServiceFiles.h"
#include "support/TapButton.h"

namespace gatehold::testing {

// One install of the game for the game-services tests: a headless runtime with input, the
// interface and the local game-services client over a service folder that other installs may
// share, and its own player record in memory. Touches reach the panels as a player's would.
class ServicesInstall {
 public:
  // The id is copied into install_id_ first, because the parameter itself is moved into the
  // client's options below; folder() needs it later.
  ServicesInstall(const std::filesystem::path& cloud, std::string install_id,
                  std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {},
                  engine::SignInMode sign_in = engine::SignInMode::kAccept,
                  std::unique_ptr<engine::ServiceAccount> account = nullptr)
      : runtime_(std::make_unique<engine::Runtime>()), cloud_(cloud), install_id_(install_id) {
    engine::log::SetConsoleEnabled(false);
    auto store = std::make_unique<engine::MemoryPreferenceStore>(record);
    // The pointer is taken before the move, which leaves `store` empty.
    store_ = store.get();
    runtime_->SetPreferences(std::move(store));
    input_ = &runtime_->AddSystem<engine::Input>();
    // Buttons are laid out against this size when a tap looks for its target.
    input_->SetScreenSize(1280, 720);
    ui_ = &runtime_->AddSystem<engine::UiSystem>(*runtime_);
    // The player name is the same for each install, so installs on one folder differ by their id.
    // `account` is null unless the test passes one.
    services_ = &runtime_->AddSystem<engine::LocalGameServices>(
        *runtime_,
        engine::LocalGameServicesOptions{.folder = cloud,
                                         .install_id = std::move(install_id),
                                         .player_name = "Ada",
                                         .file_format = GameServiceFiles(),
                                         .player_picture = "",
                                         .sign_in = sign_in,
                                         .latency_frames = 2,
                                         .server_account = nullptr},
        std::move(account));
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::MemoryPreferenceStore& record() { return *store_; }
  engine::LocalGameServices& services() { return *services_; }
  engine::Input& input() { return *input_; }
  engine::UiSystem& ui() { return *ui_; }
  // The service folder as this install's client keeps it.
  engine::ServiceFolder folder() const { return GameServiceFolder(cloud_, install_id_); }

  void Frames(int count) { runtime_->RunFrames(count); }

  // Qualified because this member hides the free function of the same name.
  engine::Button* FindButton(std::string_view name) { return testing::FindButton(*runtime_, name); }
  // With the default, seven frames run: one between finger down and up, six after. A missing
  // button fails the test inside TapButton, but the caller carries on.
  void Tap(std::string_view name, int frames_after = 6) {
    TapButton(*runtime_, name, frames_after);
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  std::filesystem::path cloud_;
  std::string install_id_;
  // This and the pointers below refer to objects held by runtime_ and are valid only as long as it
  // lives.
  engine::MemoryPreferenceStore* store_ = nullptr;
  engine::Input* input_ = nullptr;
  engine::UiSystem* ui_ = nullptr;
  engine::LocalGameServices* services_ = nullptr;
};

}  // namespace gatehold::testing

#pragma once

#include <initializer_list>
#include <memory>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Runtime.h"

namespace gatehold::testing {

// A fresh launch of the program for one test: a headless runtime with fixed frames of 1/60 s,
// an in-memory player record (optionally preloaded), a seeded random source and the captured
// log.
class TestLaunch {
 public:
  explicit TestLaunch(std::initializer_list<engine::MemoryPreferenceStore::Entry> record = {},
                      uint64_t seed = 1)
      : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = seed})) {
    engine::log::SetConsoleEnabled(false);
    auto store = std::make_unique<engine::MemoryPreferenceStore>(record);
    store_ = store.get();
    runtime_->SetPreferences(std::move(store));
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::MemoryPreferenceStore& record() { return *store_; }
  engine::log::Capture& log() { return log_; }

  void Frames(int count) { runtime_->RunFrames(count); }
  void Seconds(double seconds) { runtime_->RunSeconds(seconds); }

 private:
  engine::log::Capture log_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::MemoryPreferenceStore* store_ = nullptr;  // owned by the runtime
};

}  // namespace gatehold::testing

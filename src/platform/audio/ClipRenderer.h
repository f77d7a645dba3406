#pragma once

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

// Renders clips that were made before their samples, so that starting the game never waits
// for the synthesiser. Where there are threads, one worker renders them in the order given;
// where there are none (a browser build without them), each Poll renders the next one on the
// main thread. Either way Poll, on the main thread, hands over the clips finished since.
//
// Besides the sound device's opening (MixerAudioBackend) and the pictures' rasteriser workers
// (RasterWorkers), this is the only place where the engine starts a thread of its own.
class ClipRenderer {
 public:
  ClipRenderer();
  // Waits for the clip being rendered, if any; the rest are left unrendered.
  ~ClipRenderer();
  ClipRenderer(const ClipRenderer&) = delete;
  ClipRenderer& operator=(const ClipRenderer&) = delete;

  void Enqueue(std::shared_ptr<AudioClip> clip);
  // Adds the clips that became ready since the last call to `finished`.
  void Poll(std::vector<std::shared_ptr<const AudioClip>>& finished);
  // Clips still to render or to hand over.
  bool busy() const;
  // Renders (or waits for) everything queued; for benchmarks and tests that want every sound.
  void Finish(std::vector<std::shared_ptr<const AudioClip>>& finished);
  // Forgets the clips not yet begun, without waiting: nobody will hear them.
  void Drop();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine

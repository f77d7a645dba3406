#include <fmt/format.h>

#include "platform/StateHash.h"

namespace engine {

// Apart from the state hash itself, so that readers of recordings need not link the runtime.
std::string HashText(uint64_t hash) {
  return fmt::format("{:016x}", hash);
}

}  // namespace engine

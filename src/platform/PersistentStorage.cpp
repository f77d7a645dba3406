#include "platform/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistWrittenFiles() {
#ifdef __EMSCRIPTEN__
  // The page's start-up script mounts the data folder on the browser's storage and provides this.
  EM_ASM({
    if (Module.persistStorage) Module.persistStorage();
  });
#endif
}

}  // namespace engine

#pragma once

namespace engine {

// Hands the pages of freed memory back to the system. A scene change frees the old scene's
// pictures while the new one's are being made, and the allocator would otherwise keep the holes
// resident for good, a step up in memory at each change. Does nothing where the allocator
// offers no such call.
void ReturnFreedMemory();

}  // namespace engine

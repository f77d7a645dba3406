#pragma once

namespace engine {

// Makes what the program has just written under its data folder last beyond this session.
// Files on a desktop's disk already do once written; in the browser the folder lives in memory
// and is copied to the browser's storage from here, in the background.
void PersistWrittenFiles();

}  // namespace engine

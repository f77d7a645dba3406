#pragma once

namespace engine {

// Whether every file of the program is there. A web page may start the program before all of
// its files have come (it fetches the ones it needs later in the background) and writes them
// into the file system when they arrive; asking also tells the page that they are awaited, so
// that it shows how far they are. Elsewhere every file is there from the start.
bool LateFilesArrived();

}  // namespace engine

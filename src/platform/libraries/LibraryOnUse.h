#pragma once

#include <string>

namespace engine {

// A shared library loaded when one of its functions is first called rather than at the
// program's start, and kept for the life of the process as a linked library is. The program
// then pays for loading it (and the libraries it brings) only on the runs that use it.
class LibraryOnUse {
 public:
  // `file` is the name the system knows the library by, such as "libz.so.1", or a path.
  explicit LibraryOnUse(std::string file);

  // The function of that name; null, with SDL's error set and one log line, where the library
  // or the function is missing.
  void* Function(const char* name) const;

 private:
  std::string file_;
  void* handle_;
};

}  // namespace engine

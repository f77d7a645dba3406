#pragma once

#include <cstdlib>

namespace gatehold::testing {

// How much a harness test does: `short_form` in `make test`, the positive number in
// `variable` where `make soak` sets it for the long form.
inline int LongFormCount(const char* variable, int short_form) {
  const char* text = std::getenv(variable);
  int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : short_form;
}

}  // namespace gatehold::testing

#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A stored preference: a 32-bit integer or a string.
using PreferenceValue = std::variant<int, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine

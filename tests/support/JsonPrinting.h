#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

// GoogleTest prints a value it compares through a long chain of templates (a value that is also
// a container is tried as each kind of printer in turn), instantiated again in every test that
// compares json. This overload, found by argument-dependent look-up, prints the json's text once,
// from one unit. Every test that compares json includes it (the tests' precompiled header too),
// so all units agree on how json prints.
namespace nlohmann {
void PrintTo(const json& value, std::ostream* os);
}  // namespace nlohmann

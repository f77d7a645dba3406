#pragma once

#include <gtest/gtest-printers.h>

#include <iosfwd>

#include <nlohmann/json.hpp>

// GoogleTest prints a value it compares through a chain of templates that tries json against
// every printer and every overload of PrintTo (each try instantiating json's conversions), again
// in every test that compares json. This printer prints the json's text, compiled once. Every
// test that compares json includes it (the tests' precompiled header too), so all units agree on
// how json prints.
namespace testing::internal {
template <>
class UniversalPrinter<nlohmann::json> {
 public:
  static void Print(const nlohmann::json& value, std::ostream* os);
};
}  // namespace testing::internal

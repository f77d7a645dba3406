#include "support/JsonPrinting.h"

#include <ostream>

namespace testing::internal {

void UniversalPrinter<nlohmann::json>::Print(const nlohmann::json& value, std::ostream* os) {
  // Replaced rather than thrown: a failure message must not fail on text that is not UTF-8.
  *os << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace testing::internal

/*
 * Finds the root tag by plain text search, without an XML parser, and reads a size from its
 * attributes. Width and height are used only if both are valid pixel lengths; otherwise the view
 * box decides.
 */
#include "platform/graphics/SvgSize.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The value of `name="..."` (or single quotes) within the root element's tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t from = 0;
  while (true) {
    size_t found = tag.find(name, from);
    if (found == std::string_view::npos) return std::nullopt;
    // Moving past the match before testing it ensures that each retry advances.
    from = found + name.size();
    // A whole attribute name: preceded by a space, followed by optional spaces and '='.
    bool starts_word = found > 0 && (tag[found - 1] == ' ' || tag[found - 1] == '\n' ||
                                     tag[found - 1] == '\t' || tag[found - 1] == '\r');
    size_t at = from;
    while (at < tag.size() && tag[at] == ' ') ++at;
    // Skips names that merely contain the one sought, such as the "width" in "stroke-width".
    if (!starts_word || at >= tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && tag[at] == ' ') ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    char quote = tag[at];
    size_t end = tag.find(quote, at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(at + 1, end - at - 1);
  }
}

// A length in pixels ("173", "173px", "12.5"); empty for other units and percentages.
std::optional<float> PixelLength(std::string_view text) {
  // strtof needs a terminated string, which a view into the document does not provide.
  std::string copy(text);
  char* end = nullptr;
  float value = std::strtof(copy.c_str(), &end);
  if (end == copy.c_str()) return std::nullopt;
  std::string_view unit(end);
  // Whatever follows the number must be exactly "px" or nothing, so "100%", "10mm" and "12 px" are
  // all refused.
  if (!unit.empty() && unit != "px") return std::nullopt;
  if (!(value > 0.0f)) return std::nullopt;
  return value;
}

std::optional<Vec2> ViewBoxSize(std::string_view text) {
  std::string copy(text);
  // strtof skips spaces but stops at commas, so "0,0,24,48" is read as "0 0 24 48" and yields 24
  // by 48.
  for (char& c : copy)
    if (c == ',') c = ' ';
  const char* at = copy.c_str();
  float numbers[4] = {};
  for (float& number : numbers) {
    char* end = nullptr;
    number = std::strtof(at, &end);
    if (end == at) return std::nullopt;
    at = end;
  }
  if (!(numbers[2] > 0.0f) || !(numbers[3] > 0.0f)) return std::nullopt;
  return Vec2{numbers[2], numbers[3]};
}

}  // namespace

std::optional<Vec2> ReadSvgSize(std::string_view document) {
  size_t start = document.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = document.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = document.substr(start, end - start);

  auto width = Attribute(tag, "width");
  auto height = Attribute(tag, "height");
  if (width && height) {
    auto w = PixelLength(*width);
    auto h = PixelLength(*height);
    // One unusable length discards both: width="100%" with height="50" falls through to the view
    // box.
    if (w && h) return Vec2{*w, *h};
  }
  if (auto view_box = Attribute(tag, "viewBox")) return ViewBoxSize(*view_box);
  return std::nullopt;
}

}  // namespace engine

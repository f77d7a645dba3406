#pragma once

#include <optional>
#include <string_view>

#include "platform/Vec2.h"

namespace engine {

// The natural size of an SVG document as its root element gives it: the width and height
// attributes in pixels, else the view box. Empty when the document gives neither (or gives
// them in units other than pixels), so the caller can measure a rasterised copy instead.
std::optional<Vec2> ReadSvgSize(std::string_view document);

}  // namespace engine

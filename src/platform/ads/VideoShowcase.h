#pragma once

#include <string>
#include <vector>

namespace engine {

// What the local video shows: slides of pictures (resource paths) with a caption each, over a
// backdrop picture, under a title, with a Skip button.
struct VideoShowcase {
  struct Slide {
    std::string picture;
    std::string caption;
  };
  std::string title;
  std::string backdrop;
  std::string button_picture;  // the Skip button's; a plain dark box without one
  std::vector<Slide> slides;
};

}  // namespace engine

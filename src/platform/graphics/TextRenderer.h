#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Vec2.h"
#include "platform/graphics/FontLocator.h"
#include "platform/graphics/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

// Strings rendered in the game's font (DejaVu Sans Bold, else DejaVu Sans) as white textures,
// which the drawer tints. Font sizes are bucketed and drawn scaled; rendered strings are kept
// in a small least-recently-used cache looked up without allocating, so a label whose text
// changes every frame costs nothing on the heap once its values repeat. The cache is bounded by
// its count and, after each draw, by its textures' pixels (a few paragraphs weigh as much as
// hundreds of numbers), never dropping what that draw used. A string rendered afresh goes into
// a texture of its size that the cache gives up, where there is one. Without any font, one
// error is logged and text draws as nothing.
//
// The font found may be cut down to the game's own characters (the web page's first download
// is); its whole self may lie beside it as `<name>.whole.ttf`, there from the start or written
// later. A string with a character the font lacks is drawn in the whole font once that is
// there; until then it is drawn as it can be and drawn again when the whole font comes.
class TextRenderer {
 public:
  static constexpr size_t kCapacity = 256;
  // Pixels of the kept textures, at four bytes each (one draw's strings alone may be more).
  static constexpr size_t kByteBudget = size_t{4} << 20;

  // A rendered string at the size asked for. `texture` is null when there is nothing to draw;
  // it stays valid until the next Render, Measure or DrawEnded.
  struct Line {
    const Texture* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
  };

  explicit TextRenderer(SDL_Renderer* renderer,
                        std::vector<std::string> font_folders = DefaultFontFolders());
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  Line Render(std::string_view text, float font_pixels);
  Vec2 Measure(std::string_view text, float font_pixels);
  // A frame was drawn: the least recently used strings that it did not draw go while the
  // textures exceed the budget.
  void DrawEnded();

  // False once the search for a font has failed.
  bool has_font();
  // Whether strings are drawn in the whole font beside a cut one (see above).
  bool whole_font_open() const { return whole_font_.ready(); }
  // How many draws pass between two looks for the whole font while a string waits for it.
  static constexpr int kWholeFontLookEvery = 30;
  // How many strings were rendered afresh (cache misses), for checking the cache.
  unsigned long long render_count() const { return render_count_; }
  // How many of them needed a texture made (the others refilled one of their size).
  unsigned long long textures_made() const { return textures_made_; }
  // The pixels of the textures kept, in bytes.
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string text;
    int font_size = 0;
    size_t hash = 0;
    std::unique_ptr<Texture> texture;  // always there; empty when the entry holds no pixels
    int width = 0;
    int height = 0;
    size_t bytes = 0;
    unsigned long long last_used = 0;
    bool used = false;
    bool lacks_glyphs = false;  // drawn without some character, for want of the whole font
  };

  // A font file read into memory and opened at the sizes asked for.
  struct Face {
    std::string file;
    std::string data;  // the whole file, which every open size reads; outlives them
    std::vector<std::pair<int, _TTF_Font*>> sizes;
    bool ready() const { return !data.empty(); }
    void Close();
  };

  bool ReadFont(Face& face);
  _TTF_Font* FontFor(int size);
  _TTF_Font* Open(Face& face, int size);
  // The font to draw `text` in: the whole font where the first lacks one of its characters and
  // the whole one is there; `*lacks` says whether the one returned lacks any.
  _TTF_Font* FontForText(std::string_view text, int size, _TTF_Font* first, bool* lacks);
  // Opens the whole font if it is there now; true once it is open.
  bool LookForWholeFont();
  Entry* Find(std::string_view text, int font_size, size_t hash);
  Entry& Evict();
  void Drop(Entry& entry);
  void Fill(Entry& entry, std::string_view text, int font_size, size_t hash, _TTF_Font* font);
  // Gives `entry` (which holds no pixels) the texture of the least recently used string of this
  // size that the last draw did not use; that string leaves the cache, as the budget would have
  // it leave after this draw.
  void Adopt(Entry& entry, int width, int height);
  // Puts the surface's pixels in `texture` when it is of the same size and format.
  static bool Refill(Texture& texture, SDL_Surface& surface);

  SDL_Renderer* renderer_;
  std::vector<std::string> font_folders_;
  bool ttf_ready_ = false;
  bool searched_ = false;
  Face font_;
  Face whole_font_;
  int draws_since_look_ = 0;
  std::vector<Entry> entries_;
  unsigned long long use_clock_ = 0;
  unsigned long long render_count_ = 0;
  unsigned long long textures_made_ = 0;
  size_t bytes_ = 0;
  unsigned long long drawn_before_ = 0;  // the use clock when the last draw began
};

}  // namespace engine

#include "platform/graphics/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"
#include "platform/graphics/SizeBucket.h"

namespace engine {

namespace {

constexpr const char* kFontFiles[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};

size_t HashOf(std::string_view text, int font_size) {
  return std::hash<std::string_view>{}(text)*31u + static_cast<size_t>(font_size);
}

// The whole font beside a cut one: "DejaVuSans-Bold.ttf" -> "DejaVuSans-Bold.whole.ttf".
std::string WholeFontFile(const std::string& file) {
  std::filesystem::path path(file);
  return (path.parent_path() / (path.stem().string() + ".whole" + path.extension().string()))
      .string();
}

// Calls `each` with the code points of UTF-8 text until it returns false; a malformed sequence
// counts as U+FFFD.
template <typename Each>
void ForEachCodePoint(std::string_view text, Each each) {
  constexpr char32_t kReplacement = 0xFFFD;
  for (size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    char32_t point = length == 1   ? lead
                     : length == 2 ? lead & 0x1Fu
                     : length == 3 ? lead & 0x0Fu
                                   : lead & 0x07u;
    bool whole = length > 0 && at + static_cast<size_t>(length) <= text.size();
    for (int i = 1; whole && i < length; ++i) {
      auto next = static_cast<unsigned char>(text[at + static_cast<size_t>(i)]);
      whole = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3Fu);
    }
    if (!each(whole ? point : kReplacement)) return;
    at += whole ? static_cast<size_t>(length) : 1;
  }
}

int StartTtf() {
  auto lock = LockSdlGlobals();
  return TTF_Init();
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<std::string> font_folders)
    : renderer_(renderer), font_folders_(std::move(font_folders)), entries_(kCapacity) {
  // Every entry has its texture object and room for a label's text from the start: a string
  // seen for the first time in the middle of a battle costs its pixels, not the heap.
  constexpr size_t kTextRoom = 32;
  for (Entry& entry : entries_) {
    entry.text.reserve(kTextRoom);
    entry.texture = std::make_unique<Texture>(nullptr, 0, 0);
  }
}

TextRenderer::~TextRenderer() {
  entries_.clear();
  auto lock = LockSdlGlobals();
  font_.Close();
  whole_font_.Close();
  if (ttf_ready_) TTF_Quit();
}

void TextRenderer::Face::Close() {
  for (auto& [size, font] : sizes) TTF_CloseFont(font);
  sizes.clear();
}

bool TextRenderer::has_font() {
  if (!searched_) {
    searched_ = true;
    for (const char* name : kFontFiles) {
      if (auto found = FindFont(font_folders_, name)) {
        font_.file = *found;
        break;
      }
    }
    if (font_.file.empty()) {
      log::Error(
          "Text: no font found (DejaVuSans-Bold.ttf or DejaVuSans.ttf from fonts-dejavu-core); "
          "text is not drawn");
    } else if (!ReadFont(font_)) {
      log::Error("Text: cannot read {}; text is not drawn", font_.file);
      font_.file.clear();
    } else if (StartTtf() != 0) {
      log::Error("Text: cannot start SDL_ttf ({}); text is not drawn", TTF_GetError());
      font_.file.clear();
    } else {
      ttf_ready_ = true;
    }
  }
  return !font_.file.empty();
}

bool TextRenderer::ReadFont(Face& face) {
  std::ifstream file(face.file, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  if (!file || contents.str().empty()) return false;
  face.data = std::move(contents).str();
  return true;
}

_TTF_Font* TextRenderer::Open(Face& face, int size) {
  for (auto& [open_size, font] : face.sizes)
    if (open_size == size) return font;
  // Every size reads the one copy in memory: no file stays open per size, and nothing is read
  // from the disk again.
  SDL_RWops* stream = SDL_RWFromConstMem(face.data.data(), static_cast<int>(face.data.size()));
  TTF_Font* font = nullptr;
  if (stream) {
    auto lock = LockSdlGlobals();
    font = TTF_OpenFontRW(stream, 1, size);
  }
  if (font) face.sizes.emplace_back(size, font);
  return font;
}

_TTF_Font* TextRenderer::FontFor(int size) {
  if (!has_font()) return nullptr;
  TTF_Font* font = Open(font_, size);
  if (!font) {
    log::Error("Text: cannot open {} at {} px ({}); text is not drawn", font_.file, size,
               TTF_GetError());
    font_.file.clear();
  }
  return font;
}

bool TextRenderer::LookForWholeFont() {
  if (whole_font_.ready()) return true;
  std::error_code error;
  std::string file = WholeFontFile(font_.file);
  if (!std::filesystem::is_regular_file(file, error)) return false;
  whole_font_.file = file;
  if (!ReadFont(whole_font_)) {
    log::Warning("Text: cannot read {}; drawing with {}", file, font_.file);
    return false;
  }
  log::Info("Text: the whole font {} is here", file);
  return true;
}

_TTF_Font* TextRenderer::FontForText(std::string_view text, int size, _TTF_Font* first,
                                     bool* lacks) {
  auto lacks_in = [text](_TTF_Font* font) {
    bool lacking = false;
    ForEachCodePoint(text, [&](char32_t point) {
      lacking = point >= 0x20 && TTF_GlyphIsProvided32(font, point) == 0;
      return !lacking;
    });
    return lacking;
  };
  *lacks = lacks_in(first);
  if (!*lacks || !LookForWholeFont()) return first;
  // What the whole font lacks too is no font's: drawn as it is, and not again.
  *lacks = false;
  TTF_Font* whole = Open(whole_font_, size);
  return whole ? whole : first;
}

TextRenderer::Entry* TextRenderer::Find(std::string_view text, int font_size, size_t hash) {
  for (Entry& entry : entries_)
    if (entry.used && entry.hash == hash && entry.font_size == font_size && entry.text == text)
      return &entry;
  return nullptr;
}

TextRenderer::Entry& TextRenderer::Evict() {
  Entry* oldest = &entries_.front();
  for (Entry& entry : entries_) {
    if (!entry.used) return entry;
    if (entry.last_used < oldest->last_used) oldest = &entry;
  }
  return *oldest;
}

void TextRenderer::Drop(Entry& entry) {
  bytes_ -= entry.bytes;
  entry.bytes = 0;
  // The texture's memory goes; the object stays for the next string this entry takes.
  entry.texture->Release();
  entry.used = false;
}

void TextRenderer::Adopt(Entry& entry, int width, int height) {
  Entry* donor = nullptr;
  for (Entry& other : entries_) {
    if (&other == &entry || !other.used || !other.texture->get() || other.width != width ||
        other.height != height || other.last_used > drawn_before_)
      continue;
    if (!donor || other.last_used < donor->last_used) donor = &other;
  }
  if (!donor) return;
  std::swap(entry.texture, donor->texture);
  bytes_ -= donor->bytes;
  donor->bytes = 0;
  donor->used = false;
}

bool TextRenderer::Refill(Texture& texture, SDL_Surface& surface) {
  Uint32 format = 0;
  int width = 0;
  int height = 0;
  if (!texture.get() || texture.on_atlas_page() ||
      SDL_QueryTexture(texture.get(), &format, nullptr, &width, &height) != 0)
    return false;
  if (width != surface.w || height != surface.h || format != surface.format->format) return false;
  return SDL_UpdateTexture(texture.get(), nullptr, surface.pixels, surface.pitch) == 0;
}

void TextRenderer::Fill(Entry& entry, std::string_view text, int font_size, size_t hash,
                        _TTF_Font* font) {
  ++render_count_;
  bytes_ -= entry.bytes;
  entry.bytes = 0;
  entry.used = true;
  entry.text.assign(text);  // reuses the entry's storage when it is long enough
  entry.font_size = font_size;
  entry.hash = hash;
  entry.width = 0;
  entry.lacks_glyphs = false;
  entry.height = TTF_FontHeight(font);
  auto nothing = [&] { entry.texture->Release(); };
  if (text.empty()) return nothing();
  font = FontForText(text, font_size, font, &entry.lacks_glyphs);
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  // Lines break only where the text says so (a wrap length of 0).
  SDL_Surface* surface = text.find('\n') == std::string_view::npos
                             ? TTF_RenderUTF8_Blended(font, entry.text.c_str(), kWhite)
                             : TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), kWhite, 0);
  if (!surface) {
    log::Warning("Text: cannot render \"{}\" ({})", entry.text, TTF_GetError());
    return nothing();
  }
  int width = surface->w;
  int height = surface->h;
  // A number that changes mostly keeps its size (the font's digits are all as wide): the
  // texture the entry had takes the new pixels; one without, when its pixels would put the
  // cache over its budget, takes the texture of the string of its size the budget would let go
  // next.
  size_t bytes = size_t{4} * static_cast<size_t>(width) * static_cast<size_t>(height);
  if (!entry.texture->get() && bytes_ + bytes > kByteBudget) Adopt(entry, width, height);
  if (!Refill(*entry.texture, *surface)) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) {
      log::Warning("Text: cannot make a texture for \"{}\" ({})", entry.text, SDL_GetError());
      SDL_FreeSurface(surface);
      return nothing();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.texture->Replace(texture, width, height);
    ++textures_made_;
  }
  SDL_FreeSurface(surface);
  entry.width = width;
  entry.height = height;
  entry.bytes = bytes;
  bytes_ += entry.bytes;
}

TextRenderer::Line TextRenderer::Render(std::string_view text, float font_pixels) {
  if (!(font_pixels > 0.0f)) return {};
  int font_size = size_bucket::ForFont(font_pixels);
  TTF_Font* font = FontFor(font_size);
  if (!font) return {nullptr, 0.0f, font_pixels};
  size_t hash = HashOf(text, font_size);
  Entry* entry = Find(text, font_size, hash);
  if (!entry) {
    entry = &Evict();
    Fill(*entry, text, font_size, hash, font);
  } else if (entry->lacks_glyphs && whole_font_.ready()) {
    Fill(*entry, text, font_size, hash, font);
  }
  entry->last_used = ++use_clock_;
  float scale = font_pixels / static_cast<float>(font_size);
  const Texture* texture = entry->texture->get() ? entry->texture.get() : nullptr;
  return {texture, static_cast<float>(entry->width) * scale,
          static_cast<float>(entry->height) * scale};
}

void TextRenderer::DrawEnded() {
  // A string drawn without some of its characters is drawn again once the whole font is here.
  if (!whole_font_.ready() && ++draws_since_look_ >= kWholeFontLookEvery) {
    draws_since_look_ = 0;
    if (std::any_of(entries_.begin(), entries_.end(),
                    [](const Entry& entry) { return entry.used && entry.lacks_glyphs; }))
      LookForWholeFont();
  }
  while (bytes_ > kByteBudget) {
    Entry* oldest = nullptr;
    for (Entry& entry : entries_)
      if (entry.used && entry.bytes > 0 && entry.last_used <= drawn_before_ &&
          (!oldest || entry.last_used < oldest->last_used))
        oldest = &entry;
    if (!oldest) break;
    Drop(*oldest);
  }
  drawn_before_ = use_clock_;
}

Vec2 TextRenderer::Measure(std::string_view text, float font_pixels) {
  Line line = Render(text, font_pixels);
  return {line.width, line.height};
}

}  // namespace engine

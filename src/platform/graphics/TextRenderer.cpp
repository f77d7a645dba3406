#include "platform/graphics/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Log.h"
#include "platform/SdlGlobals.h"
#include "platform/graphics/SizeBucket.h"

namespace engine {

namespace {

constexpr const char* kFontFiles[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};

size_t HashOf(std::string_view text, int font_size) {
  return std::hash<std::string_view>{}(text)*31u + static_cast<size_t>(font_size);
}

int StartTtf() {
  auto lock = LockSdlGlobals();
  return TTF_Init();
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<std::string> font_folders)
    : renderer_(renderer), font_folders_(std::move(font_folders)), entries_(kCapacity) {}

TextRenderer::~TextRenderer() {
  entries_.clear();
  auto lock = LockSdlGlobals();
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

bool TextRenderer::has_font() {
  if (!searched_) {
    searched_ = true;
    for (const char* name : kFontFiles) {
      if (auto found = FindFont(font_folders_, name)) {
        font_file_ = *found;
        break;
      }
    }
    if (font_file_.empty()) {
      log::Error(
          "Text: no font found (DejaVuSans-Bold.ttf or DejaVuSans.ttf from fonts-dejavu-core); "
          "text is not drawn");
    } else if (!ReadFont()) {
      font_file_.clear();
    } else if (StartTtf() != 0) {
      log::Error("Text: cannot start SDL_ttf ({}); text is not drawn", TTF_GetError());
      font_file_.clear();
    } else {
      ttf_ready_ = true;
    }
  }
  return !font_file_.empty();
}

bool TextRenderer::ReadFont() {
  std::ifstream file(font_file_, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  if (!file || contents.str().empty()) {
    log::Error("Text: cannot read {}; text is not drawn", font_file_);
    return false;
  }
  font_data_ = std::move(contents).str();
  return true;
}

_TTF_Font* TextRenderer::FontFor(int size) {
  for (auto& [open_size, font] : fonts_)
    if (open_size == size) return font;
  if (!has_font()) return nullptr;
  // Every size reads the one copy in memory: no file stays open per size, and nothing is read
  // from the disk again.
  SDL_RWops* stream = SDL_RWFromConstMem(font_data_.data(), static_cast<int>(font_data_.size()));
  TTF_Font* font = nullptr;
  if (stream) {
    auto lock = LockSdlGlobals();
    font = TTF_OpenFontRW(stream, 1, size);
  }
  if (!font) {
    log::Error("Text: cannot open {} at {} px ({}); text is not drawn", font_file_, size,
               TTF_GetError());
    font_file_.clear();
    return nullptr;
  }
  fonts_.emplace_back(size, font);
  return font;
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
  entry.texture.reset();
  entry.used = false;
}

void TextRenderer::Fill(Entry& entry, std::string_view text, int font_size, size_t hash,
                        _TTF_Font* font) {
  ++render_count_;
  Drop(entry);
  entry.used = true;
  entry.text.assign(text);  // reuses the entry's storage when it is long enough
  entry.font_size = font_size;
  entry.hash = hash;
  entry.width = 0;
  entry.height = TTF_FontHeight(font);
  if (text.empty()) return;
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  // Lines break only where the text says so (a wrap length of 0).
  SDL_Surface* surface = text.find('\n') == std::string_view::npos
                             ? TTF_RenderUTF8_Blended(font, entry.text.c_str(), kWhite)
                             : TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), kWhite, 0);
  if (!surface) {
    log::Warning("Text: cannot render \"{}\" ({})", entry.text, TTF_GetError());
    return;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) {
    log::Warning("Text: cannot make a texture for \"{}\" ({})", entry.text, SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  entry.texture = std::make_unique<Texture>(texture, entry.width, entry.height);
  entry.bytes = size_t{4} * static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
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
  }
  entry->last_used = ++use_clock_;
  float scale = font_pixels / static_cast<float>(font_size);
  return {entry->texture.get(), static_cast<float>(entry->width) * scale,
          static_cast<float>(entry->height) * scale};
}

void TextRenderer::DrawEnded() {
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

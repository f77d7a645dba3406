#include "app/Recording.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/StateHash.h"
#include "platform/input/SyntheticEvents.h"

namespace gatehold::app {

namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "gatehold-recording";
// Far more than any run: a bound so that a damaged file cannot ask for absurd sizes.
constexpr unsigned long long kMaxFrames = 60ull * 60 * 60 * 24;
constexpr int kMaxSide = 16384;
constexpr double kMaxFrameSeconds = 10.0;

// Floats go out with nine significant digits and doubles with seventeen: both read back bit
// for bit.
std::string Float(float value) {
  return fmt::format("{:.9g}", value);
}

struct Kind {
  Uint32 type;
  const char* name;
};
constexpr Kind kKinds[] = {
    {SDL_FINGERDOWN, "finger_down"}, {SDL_FINGERMOTION, "finger_motion"},
    {SDL_FINGERUP, "finger_up"},     {SDL_MOUSEBUTTONDOWN, "mouse_down"},
    {SDL_MOUSEBUTTONUP, "mouse_up"}, {SDL_MOUSEMOTION, "mouse_motion"},
    {SDL_KEYDOWN, "key_down"},       {SDL_KEYUP, "key_up"},
    {SDL_WINDOWEVENT, "window"},     {SDL_APP_WILLENTERBACKGROUND, "background"}};

const char* KindName(Uint32 type) {
  for (const Kind& kind : kKinds)
    if (kind.type == type) return kind.name;
  return nullptr;
}

std::optional<Uint32> KindType(const std::string& name) {
  for (const Kind& kind : kKinds)
    if (name == kind.name) return kind.type;
  return std::nullopt;
}

template <typename T>
bool Read(const json& line, const char* key, T& out) {
  auto found = line.find(key);
  if (found == line.end()) return false;
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) return false;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!found->is_number()) return false;
  } else {
    if (!found->is_number_integer()) return false;
  }
  out = found->get<T>();
  return true;
}

bool FiniteIn(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

std::optional<SDL_Event> EventBodyFrom(const json& line) {
  std::string kind = line.value("event", "");
  std::optional<Uint32> type = KindType(kind);
  if (!type) return std::nullopt;
  switch (*type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      long long touch = 0;
      long long finger = 0;
      float x = 0, y = 0, dx = 0, dy = 0;
      if (!Read(line, "touch", touch) || !Read(line, "finger", finger) || !Read(line, "x", x) ||
          !Read(line, "y", y) || !Read(line, "dx", dx) || !Read(line, "dy", dy))
        return std::nullopt;
      // Slightly outside 0..1 is a finger dragged off the window; far outside is damage.
      if (!FiniteIn(x, -4, 5) || !FiniteIn(y, -4, 5) || !FiniteIn(dx, -5, 5) ||
          !FiniteIn(dy, -5, 5))
        return std::nullopt;
      return engine::synthetic_events::Finger(*type, touch, finger, x, y, dx, dy);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int x = 0, y = 0;
      if (!Read(line, "x", x) || !Read(line, "y", y)) return std::nullopt;
      return engine::synthetic_events::MouseButton(*type == SDL_MOUSEBUTTONDOWN, x, y);
    }
    case SDL_MOUSEMOTION: {
      int x = 0, y = 0;
      bool held = false;
      if (!Read(line, "x", x) || !Read(line, "y", y) || !Read(line, "held", held))
        return std::nullopt;
      return engine::synthetic_events::MouseMotion(x, y, held);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int key = 0;
      bool repeat = false;
      if (!Read(line, "key", key) || !Read(line, "repeat", repeat)) return std::nullopt;
      return engine::synthetic_events::KeyEvent(static_cast<engine::Key>(key), *type == SDL_KEYDOWN,
                                                repeat);
    }
    case SDL_WINDOWEVENT: {
      int which = 0;
      if (!Read(line, "window", which) || which < 0 || which > 255) return std::nullopt;
      return engine::synthetic_events::Window(static_cast<Uint8>(which));
    }
    default: {
      SDL_Event event{};
      event.type = *type;
      return event;
    }
  }
}

// Pointer events may carry the platform's time of the event ("ms"; older recordings have none),
// which decides how long a swipe took.
std::optional<SDL_Event> EventFrom(const json& line) {
  std::optional<SDL_Event> event = EventBodyFrom(line);
  if (!event || !line.contains("ms")) return event;
  long long ms = 0;
  if (!Read(line, "ms", ms) || ms < 0 || ms > UINT32_MAX) return std::nullopt;
  event->common.timestamp = static_cast<Uint32>(ms);
  return event;
}

std::optional<uint64_t> HashFrom(const json& line, const char* key) {
  auto found = line.find(key);
  if (found == line.end() || !found->is_string()) return std::nullopt;
  const std::string& text = found->get_ref<const std::string&>();
  if (text.size() != 16) return std::nullopt;
  uint64_t hash = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    hash = hash << 4 | static_cast<uint64_t>(digit);
  }
  return hash;
}

bool HeaderFrom(const json& line, RecordingHeader& header) {
  if (line.value("format", "") != kFormat) return false;
  int version = 0;
  if (!Read(line, "version", version) || version != RecordingHeader::kVersion) return false;
  if (!Read(line, "seed", header.seed) || !Read(line, "scene", header.scene) ||
      !Read(line, "width", header.width) || !Read(line, "height", header.height) ||
      !Read(line, "autoplay", header.autoplay))
    return false;
  if (line.contains("device_scale") && (!Read(line, "device_scale", header.device_scale) ||
                                        !FiniteIn(header.device_scale, 1.0, 4.0)))
    return false;
  if (header.scene < 0 || header.scene > 1 || header.width < 1 || header.width > kMaxSide ||
      header.height < 1 || header.height > kMaxSide)
    return false;
  auto record = line.find("record");
  if (record == line.end() || !record->is_object()) return false;
  for (const auto& [key, value] : record->items()) {
    if (value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
        value.get<long long>() <= INT32_MAX) {
      header.record.insert_or_assign(key, value.get<int>());
    } else if (value.is_string()) {
      header.record.insert_or_assign(key, value.get<std::string>());
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string HeaderLine(const RecordingHeader& header) {
  json record = json::object();
  for (const auto& [key, value] : header.record) {
    if (const int* number = std::get_if<int>(&value)) {
      record[key] = *number;
    } else {
      record[key] = std::get<std::string>(value);
    }
  }
  json line = {{"format", kFormat},           {"version", RecordingHeader::kVersion},
               {"seed", header.seed},         {"scene", header.scene},
               {"width", header.width},       {"height", header.height},
               {"autoplay", header.autoplay}, {"record", record}};
  if (header.device_scale != 1.0f) line["device_scale"] = header.device_scale;
  return line.dump();
}

std::string InputLine(const RecordedInput& input) {
  if (!input.event) {
    return fmt::format(R"({{"poll":{},"screen":[{},{},{},{}]}})", input.poll, input.screen[0],
                       input.screen[1], input.screen[2], input.screen[3]);
  }
  const SDL_Event& event = *input.event;
  const char* kind = KindName(event.type);
  if (!kind) return {};
  std::string head = fmt::format(R"({{"poll":{},"event":"{}")", input.poll, kind);
  bool pointer = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                 event.type == SDL_FINGERUP || event.type == SDL_MOUSEBUTTONDOWN ||
                 event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION;
  if (pointer && event.common.timestamp != 0)
    head += fmt::format(R"(,"ms":{})", event.common.timestamp);
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      return head + fmt::format(R"(,"touch":{},"finger":{},"x":{},"y":{},"dx":{},"dy":{}}})",
                                f.touchId, f.fingerId, Float(f.x), Float(f.y), Float(f.dx),
                                Float(f.dy));
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return head + fmt::format(R"(,"x":{},"y":{}}})", event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
      return head + fmt::format(R"(,"x":{},"y":{},"held":{}}})", event.motion.x, event.motion.y,
                                (event.motion.state & SDL_BUTTON_LMASK) != 0);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return head +
             fmt::format(R"(,"key":{},"repeat":{}}})", event.key.keysym.sym, event.key.repeat != 0);
    case SDL_WINDOWEVENT:
      return head + fmt::format(R"(,"window":{}}})", event.window.event);
    default:
      return head + "}";
  }
}

std::string FrameLine(unsigned long long frame, const RecordedFrame& recorded) {
  return fmt::format(R"({{"frame":{},"seconds":{:.17g},"hash":"{}"}})", frame, recorded.seconds,
                     engine::HashText(recorded.hash));
}

std::string EndLine(unsigned long long frames, uint64_t final_hash) {
  return fmt::format(R"({{"end":{},"final_hash":"{}"}})", frames, engine::HashText(final_hash));
}

std::optional<Recording> ReadRecording(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::log::Error("Cannot read the recording {}", path);
    return std::nullopt;
  }
  Recording recording;
  std::string text;
  int number = 0;
  auto refuse = [&](std::string_view why) {
    engine::log::Error("Recording {} line {}: {}", path, number, why);
    return std::nullopt;
  };
  bool ended = false;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    json line = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!line.is_object()) return refuse("not a JSON object");
    if (number == 1) {
      if (!HeaderFrom(line, recording.header))
        return refuse("not a header of a version 1 recording with sound values");
      continue;
    }
    if (ended) return refuse("lines after the end");
    unsigned long long value = 0;
    if (Read(line, "poll", value)) {
      if (value > kMaxFrames) return refuse("input poll out of range");
      RecordedInput input;
      input.poll = value;
      if (auto screen = line.find("screen"); screen != line.end()) {
        if (!screen->is_array() || screen->size() != 4) return refuse("a bad screen size");
        for (size_t i = 0; i < 4; ++i) {
          if (!(*screen)[i].is_number_integer()) return refuse("a bad screen size");
          int side = (*screen)[i].get<int>();
          if (side < 1 || side > kMaxSide) return refuse("a screen size out of range");
          input.screen[i] = side;
        }
      } else {
        input.event = EventFrom(line);
        if (!input.event) return refuse("an input event that cannot be read");
      }
      if (!recording.inputs.empty() && recording.inputs.back().poll > input.poll)
        return refuse("input out of order");
      recording.inputs.push_back(input);
    } else if (Read(line, "frame", value)) {
      RecordedFrame frame;
      std::optional<uint64_t> hash = HashFrom(line, "hash");
      if (value != recording.frames.size() + 1) return refuse("frames out of order");
      if (!hash || !Read(line, "seconds", frame.seconds) ||
          !FiniteIn(frame.seconds, 0.0, kMaxFrameSeconds))
        return refuse("a frame without sound time and hash");
      if (recording.frames.size() >= kMaxFrames) return refuse("too many frames");
      frame.hash = *hash;
      recording.frames.push_back(frame);
    } else if (Read(line, "end", value)) {
      recording.final_hash = HashFrom(line, "final_hash");
      if (value != recording.frames.size() || !recording.final_hash)
        return refuse("an end that does not match the frames");
      ended = true;
    } else {
      return refuse("a line of no known kind");
    }
  }
  if (number == 0) return refuse("empty");
  if (!ended) engine::log::Warning("Recording {} has no end line; it was cut short", path);
  return recording;
}

}  // namespace gatehold::app

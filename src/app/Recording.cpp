/*
 * Writes a run as lines of JSON and reads such lines back into a Recording, refusing values out of
 * bounds. The writers return or append one line without its newline: a header first, then inputs,
 * frames and perhaps a run line, and an end line that counts the frames. Reading from a path or a
 * stream ends in one shared Parse, which takes its lines from LineReader and checks them with the
 * small readers before it. Recordings and journals differ there in one flag, which decides whether
 * a last line cut short is forgiven. Writers and readers share the key names, so they must change
 * together.
 */
#include "app/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <utility>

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
// Bounds a width or height in points. Two such sides multiply to 2^28, so ScreenFits can form the
// product without overflow.
constexpr int kMaxSide = 16384;
// An input line is under 200 bytes and a header under a few kilobytes; a file beyond these is
// damaged, and is refused before its lines are held in memory.
constexpr size_t kMaxLineBytes = 4096;
// The header has a larger limit than other lines because it carries the whole player record on one
// line.
constexpr size_t kMaxHeaderBytes = 1 << 20;
constexpr unsigned long long kMaxFileBytes = 1ull << 30;
constexpr size_t kMaxInputs = 1 << 22;
constexpr double kMaxFrameSeconds = 10.0;

// Floats go out with nine significant digits and doubles with seventeen: both read back bit
// for bit.
std::string Float(float value) {
  // "-0" would read back as the integer 0: the sign of a zero goes with a decimal point.
  if (value == 0.0f && std::signbit(value)) return "-0.0";
  // 0.1f goes out as 0.100000001. A whole value such as 1.0f goes out as "1", which JSON reads as
  // an integer, so ReadValue takes any JSON number for a floating-point field.
  return fmt::format("{:.9g}", value);
}

struct Kind {
  Uint32 type;
  const char* name;
};
// The one table behind both directions, KindName for writing and KindType for reading. The names
// are part of the file format: renaming one makes existing recordings unreadable. An event type
// that is absent here is not recorded.
constexpr Kind kKinds[] = {
    {SDL_FINGERDOWN, "finger_down"}, {SDL_FINGERMOTION, "finger_motion"},
    {SDL_FINGERUP, "finger_up"},     {SDL_MOUSEBUTTONDOWN, "mouse_down"},
    {SDL_MOUSEBUTTONUP, "mouse_up"}, {SDL_MOUSEMOTION, "mouse_motion"},
    {SDL_KEYDOWN, "key_down"},       {SDL_KEYUP, "key_up"},
    {SDL_WINDOWEVENT, "window"},     {SDL_APP_WILLENTERBACKGROUND, "background"}};

// Null tells InputLine that this type of event has no place in a recording.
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

// A whole number that fits T, a boolean, or a finite number: a value of another type or out
// of T's range is refused, never wrapped.
template <typename T>
bool ReadValue(const json& found, T& out) {
  // Booleans come first because std::in_range does not accept bool as its target. On false, out
  // keeps its old value.
  if constexpr (std::is_same_v<T, bool>) {
    if (!found.is_boolean()) return false;
    out = found.get<bool>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!found.is_number()) return false;
    // The range is checked as a double before the cast, since converting a double beyond float's
    // range is undefined.
    double value = found.get<double>();
    if (!std::isfinite(value) || value < std::numeric_limits<T>::lowest() ||
        value > std::numeric_limits<T>::max())
      return false;
    out = static_cast<T>(value);
  } else if (found.is_number_unsigned()) {
    // The JSON library also counts unsigned numbers as integers, so they are taken first: a seed
    // of 2^64-1 read as int64_t would turn into -1.
    uint64_t value = found.get<uint64_t>();
    if (!std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
  } else if (found.is_number_integer()) {
    int64_t value = found.get<int64_t>();
    if (!std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
  } else {
    // A fraction ends here when T is whole: 1.0 is refused for an int, as are strings and null.
    return false;
  }
  return true;
}

template <typename T>
bool Read(const json& line, const char* key, T& out) {
  // A missing key and an unfit value give the same false, so callers treat required fields in one
  // test.
  auto found = line.find(key);
  return found != line.end() && ReadValue(*found, out);
}

// Gives an empty string for a missing key or another type, which matches neither the format name
// nor a kind of event.
std::string StringOf(const json& line, const char* key) {
  auto found = line.find(key);
  return found != line.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool FiniteIn(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}

// Builds the event from the fields its kind requires, and gives nothing when the kind is unknown
// or a field is missing or out of range. The time of the event is left to EventFrom.
std::optional<SDL_Event> EventBodyFrom(const json& line) {
  std::string kind = StringOf(line, "event");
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
      // The range is checked on the int, before the cast to Uint8 would turn 256 into 0.
      if (!Read(line, "window", which) || which < 0 || which > 255) return std::nullopt;
      return engine::synthetic_events::Window(static_cast<Uint8>(which));
    }
    default: {
      // Of the kinds in the table only "background" arrives here; it carries nothing beyond its
      // type.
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
  // SDL keeps event times in 32 bits. A time that does not fit refuses the whole event, since
  // dropping the time alone would change how long a swipe seems to take.
  if (!Read(line, "ms", ms) || ms < 0 || ms > UINT32_MAX) return std::nullopt;
  event->common.timestamp = static_cast<Uint32>(ms);
  return event;
}

// Accepts exactly sixteen lower-case hex digits: "00000000000000ff" gives 255, while "ff" or
// upper-case digits give nothing.
std::optional<uint64_t> HashFrom(const json& line, const char* key) {
  auto found = line.find(key);
  if (found == line.end() || !found->is_string()) return std::nullopt;
  const std::string& text = found->get_ref<const std::string&>();
  if (text.size() != 16) return std::nullopt;
  uint64_t hash = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    // Each digit moves the earlier ones up four bits; sixteen of them fill the 64 bits, so none is
    // pushed out.
    hash = hash << 4 | static_cast<uint64_t>(digit);
  }
  return hash;
}

// A screen in points; the off-screen surface has the device's pixels, the points times the
// scale squared.
bool ScreenFits(long long width, long long height, double scale = 1.0) {
  // The sides are tested before the product is formed, so huge values from a file cannot overflow
  // it. For 844 x 390 points at scale 3 the surface counts 329160 * 9 = 2962440 pixels.
  return width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide &&
         static_cast<double>(width * height) * scale * scale <= kMaxScreenPixels;
}

// Fills the header field by field, so after false it may be half filled and must not be used.
// Parse refuses the recording in that case.
bool HeaderFrom(const json& line, RecordingHeader& header) {
  if (StringOf(line, "format") != kFormat) return false;
  int version = 0;
  if (!Read(line, "version", version) || version != RecordingHeader::kVersion) return false;
  if (!Read(line, "seed", header.seed) || !Read(line, "scene", header.scene) ||
      !Read(line, "width", header.width) || !Read(line, "height", header.height) ||
      !Read(line, "autoplay", header.autoplay))
    return false;
  // The scale is optional because HeaderLine leaves out 1.0; when the key is absent the header
  // keeps its own default.
  if (line.contains("device_scale") && (!Read(line, "device_scale", header.device_scale) ||
                                        !FiniteIn(header.device_scale, 1.0, 4.0)))
    return false;
  // Seed 0 asks for a seed from the clock: no recorded run has it.
  if (header.seed == 0 || header.scene < 0 || header.scene > 1 ||
      !ScreenFits(header.width, header.height, header.device_scale))
    return false;
  auto record = line.find("record");
  if (record == line.end() || !record->is_object()) return false;
  for (const auto& [key, value] : record->items()) {
    // Record values are ints or strings. A fraction, a boolean or a number too large for int
    // refuses the header, so the record is never taken up in part.
    int number = 0;
    if (ReadValue(value, number)) {
      header.record.insert_or_assign(key, number);
    } else if (value.is_string()) {
      header.record.insert_or_assign(key, value.get<std::string>());
    } else {
      return false;
    }
  }
  return true;
}

// Reads one line at a time without ever holding more than `limit` bytes of it: a damaged file
// with a line of gigabytes is refused at its first bytes beyond the limit.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  enum class Result { kLine, kEnd, kTooLong, kTooBig };
  // Gathers a line from as many buffer fills as it spans. Fill also fails once the byte bound is
  // passed, which looks like the end of the input from here, so the caller must ask too_big()
  // before it believes kEnd or kLine.
  Result Next(std::string& line, size_t limit) {
    line.clear();
    complete_ = false;
    while (true) {
      // With the input used up, text already gathered is still a line: "abc" without a newline
      // comes back as kLine with line_complete() false, and the call after it gives kEnd.
      if (next_ == filled_ && !Fill()) return line.empty() ? Result::kEnd : Result::kLine;
      const char* begin = buffer_.data() + next_;
      const char* end = buffer_.data() + filled_;
      const char* newline = std::find(begin, end, '\n');
      size_t taken = static_cast<size_t>(newline - begin);
      // Tested before the append, so line never grows past the limit; a line of exactly limit
      // bytes passes.
      if (line.size() + taken > limit) return Result::kTooLong;
      line.append(begin, taken);
      next_ += taken;
      if (newline != end) {
        ++next_;
        complete_ = true;
        return Result::kLine;
      }
    }
  }
  bool too_big() const { return total_ > kMaxFileBytes; }
  // Whether the last line read ended with a newline, as every line written whole does.
  bool line_complete() const { return complete_; }

 private:
  // Called when the buffer is used up, as it overwrites it from the start. The last chunk is
  // usually short and puts the stream in a failed state, but gcount still tells its size; the next
  // read then yields 0.
  bool Fill() {
    if (too_big()) return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    filled_ = static_cast<size_t>(in_.gcount());
    next_ = 0;
    total_ += filled_;
    return filled_ > 0 && !too_big();
  }

  std::istream& in_;
  std::array<char, 1 << 16> buffer_{};
  size_t next_ = 0;
  size_t filled_ = 0;
  unsigned long long total_ = 0;
  bool complete_ = false;
};

}  // namespace

std::string HeaderLine(const RecordingHeader& header) {
  // Starts as an object so that an empty record is written as {} and not null, which HeaderFrom
  // would refuse.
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

// Writes either a change of screen, as two width and height pairs, or an event. An event of a kind
// outside the table gives an empty string, meaning there is no line to write.
std::string InputLine(const RecordedInput& input) {
  if (!input.event) {
    return fmt::format(R"({{"poll":{},"screen":[{},{},{},{}]}})", input.poll, input.screen[0],
                       input.screen[1], input.screen[2], input.screen[3]);
  }
  const SDL_Event& event = *input.event;
  const char* kind = KindName(event.type);
  if (!kind) return {};
  // Doubled braces stand for one in a format string. The head leaves its object open, and each
  // case below adds its fields and the closing brace.
  std::string head = fmt::format(R"({{"poll":{},"event":"{}")", input.poll, kind);
  bool pointer = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                 event.type == SDL_FINGERUP || event.type == SDL_MOUSEBUTTONDOWN ||
                 event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION;
  // A time of 0 is left out, and EventFrom then keeps the time the rebuilt event was made with.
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
      // Of the mouse buttons only the left one counts as held.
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
  std::string line;
  AppendFrameLine(line, frame, recorded);
  return line;
}

// Keeps the text of the last value, so a run of equal frame times is formatted once: headless
// frames of 1/60 s reuse "0.016666666666666666". The view points into this object and holds until
// a call with a different value.
std::string_view SecondsText::Of(double seconds) {
  // By the bits: -0 and NaN are texts of their own.
  uint64_t bits = std::bit_cast<uint64_t>(seconds);
  // known_ covers the first call, when bits_ does not stand for a value yet.
  if (!known_ || bits != bits_) {
    text_.clear();
    fmt::format_to(std::back_inserter(text_), "{:.17g}", seconds);
    bits_ = bits;
    known_ = true;
  }
  return text_;
}

void AppendFrameLine(std::string& out, unsigned long long frame, const RecordedFrame& recorded) {
  // A fresh cache formats the seconds anew on each call; a caller that writes many frames can pass
  // its own to the overload below.
  SecondsText seconds_text;
  AppendFrameLine(out, frame, recorded, seconds_text);
}

// Adds to out without clearing it, so several lines can be gathered in one string. Parse expects
// frame to start at 1 and rise by one.
void AppendFrameLine(std::string& out, unsigned long long frame, const RecordedFrame& recorded,
                     SecondsText& seconds_text) {
  out.append(R"({"frame":)");
  fmt::format_int number(frame);
  out.append(number.data(), number.size());
  out.append(R"(,"seconds":)");
  out.append(seconds_text.Of(recorded.seconds));
  // A frame may go without a hash. One that has it is padded to the sixteen digits HashFrom
  // insists on.
  if (recorded.hash)
    fmt::format_to(std::back_inserter(out), R"(,"hash":"{:016x}")", *recorded.hash);
  out.push_back('}');
}

// In the last piece the first closing brace ends a placeholder, and the two doubled ones after it
// close the inner object and the line.
std::string RunLine(const RecordedRun& run) {
  return fmt::format(
      R"({{"run":{{"battle":{},"banked":{},"diamonds_collected":{},"points_collected":{},)"
      R"("minutes":{},"record_diamonds":{}}}}})",
      run.battle, run.banked, run.diamonds_collected, run.points_collected, run.minutes,
      run.record_diamonds);
}

// Parse refuses the end line unless frames equals the number of frame lines before it.
std::string EndLine(unsigned long long frames, uint64_t final_hash) {
  return fmt::format(R"({{"end":{},"final_hash":"{}"}})", frames, engine::HashText(final_hash));
}

std::optional<Recording> ReadRecording(const std::string& path) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) {
    engine::log::Error("Cannot read the recording {}", path);
    return std::nullopt;
  }
  // Refuses by size before a byte is read. LineReader counts the bytes again, as a stream given
  // straight to ParseRecording has no known size.
  if (size > kMaxFileBytes) {
    engine::log::Error("Recording {} is {} bytes, more than the {} a recording may have", path,
                       size, kMaxFileBytes);
    return std::nullopt;
  }
  return ParseRecording(in, path);
}

namespace {

// Reads the header from the first line and sorts the rest by the key they contain: poll, frame,
// run or end. A line that fails its checks goes to refuse, whose answer ends the reading. With
// torn_tail a line without its newline may fail and what came before is kept: a header, five
// frames and then {"frame":6,"sec gives the five frames.
std::optional<Recording> Parse(std::istream& in, const std::string& name, bool torn_tail) {
  Recording recording;
  std::string text;
  int number = 0;
  LineReader reader(in);
  auto refuse = [&](std::string_view why) -> std::optional<Recording> {
    if (torn_tail && number > 1 && !reader.line_complete()) {
      // The write that a kill interrupted: everything before it stands.
      engine::log::Warning("Journal {} line {} was cut short; read up to the line before", name,
                           number);
      return std::optional<Recording>(std::move(recording));
    }
    engine::log::Error("Recording {} line {}: {}", name, number, why);
    return std::nullopt;
  };
  bool ended = false;
  try {
    while (true) {
      // number is still 0 before the first line, which therefore gets the header's larger limit.
      LineReader::Result result = reader.Next(text, number == 0 ? kMaxHeaderBytes : kMaxLineBytes);
      ++number;
      if (result == LineReader::Result::kTooLong) return refuse("a line too long");
      // Must come before the test for the end, because passing the byte bound shows up as an end
      // or as a shortened line.
      if (reader.too_big()) return refuse("more bytes than a recording may have");
      if (result == LineReader::Result::kEnd) break;
      // Later blank lines are skipped but still counted; a blank first line goes on and fails as
      // not being an object.
      if (text.empty() && number > 1) continue;
      // Without exceptions a syntax error gives a discarded value, which is not an object and so
      // is refused just below.
      json line = json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!line.is_object()) return refuse("not a JSON object");
      if (number == 1) {
        if (!HeaderFrom(line, recording.header))
          return refuse("not a header of a version 1 recording with sound values");
        continue;
      }
      if (ended) return refuse("lines after the end");
      unsigned long long value = 0;
      if (line.contains("poll")) {
        if (!Read(line, "poll", value) || value > kMaxFrames)
          return refuse("input poll out of range");
        if (recording.inputs.size() >= kMaxInputs) return refuse("too many inputs");
        RecordedInput input;
        input.poll = value;
        if (auto screen = line.find("screen"); screen != line.end()) {
          if (!screen->is_array() || screen->size() != 4) return refuse("a bad screen size");
          for (size_t i = 0; i < 4; ++i)
            if (!ReadValue((*screen)[i], input.screen[i])) return refuse("a bad screen size");
          if (!ScreenFits(input.screen[0], input.screen[1]) ||
              !ScreenFits(input.screen[2], input.screen[3]))
            return refuse("a screen size out of range");
        } else {
          input.event = EventFrom(line);
          if (!input.event) return refuse("an input event that cannot be read");
        }
        // Equal polls are fine, since several inputs may arrive in one poll; only a step back is
        // refused.
        if (!recording.inputs.empty() && recording.inputs.back().poll > input.poll)
          return refuse("input out of order");
        recording.inputs.push_back(input);
      } else if (line.contains("frame")) {
        RecordedFrame frame;
        if (line.contains("hash")) {
          // A hash may be absent, but one that is present and unreadable refuses the line instead
          // of passing as absent.
          frame.hash = HashFrom(line, "hash");
          if (!frame.hash) return refuse("a frame with a bad hash");
        }
        // Frames count from 1 without gaps: after two frames the next line must say 3.
        if (!Read(line, "frame", value) || value != recording.frames.size() + 1)
          return refuse("frames out of order");
        if (!Read(line, "seconds", frame.seconds) ||
            !FiniteIn(frame.seconds, 0.0, kMaxFrameSeconds))
          return refuse("a frame without a sound time");
        // -0 equals 0 and so passes the range check above; adding 0.0 turns it into +0 and leaves
        // other values as they are.
        frame.seconds += 0.0;  // no clock gives -0, and it would not write back as itself
        if (recording.frames.size() >= kMaxFrames) return refuse("too many frames");
        recording.frames.push_back(frame);
      } else if (auto run = line.find("run"); run != line.end()) {
        // Filled apart from the recording, which takes it over only when every field is sound. A
        // later run line replaces an earlier one.
        RecordedRun noted;
        if (!run->is_object() || !Read(*run, "battle", noted.battle) ||
            !Read(*run, "banked", noted.banked) ||
            !Read(*run, "diamonds_collected", noted.diamonds_collected) ||
            !Read(*run, "points_collected", noted.points_collected) ||
            !Read(*run, "minutes", noted.minutes) ||
            !Read(*run, "record_diamonds", noted.record_diamonds) || noted.diamonds_collected < 0 ||
            noted.points_collected < 0 || noted.minutes < 0)
          return refuse("a run line without sound values");
        recording.run = noted;
      } else if (line.contains("end")) {
        recording.final_hash = HashFrom(line, "final_hash");
        // After three frame lines the end must say 3, so a frame line lost at the tail is noticed.
        if (!Read(line, "end", value) || value != recording.frames.size() || !recording.final_hash)
          return refuse("an end that does not match the frames");
        ended = true;
      } else {
        return refuse("a line of no known kind");
      }
    }
  } catch (const std::exception& failure) {
    // The checks above leave nothing to throw; a library surprise still refuses the file alone.
    return refuse(failure.what());
  }
  // The first read already met the end, so there was no header at all; this is an error for a
  // journal as well.
  if (number == 1) return refuse("empty");
  // A recording without its end is still returned with the frames it has and no final hash. For a
  // journal that is the expected state, so nothing is logged.
  if (!ended && !torn_tail)
    engine::log::Warning("Recording {} has no end line; it was cut short", name);
  return recording;
}

}  // namespace

std::optional<Recording> ParseRecording(std::istream& in, const std::string& name) {
  return Parse(in, name, /*torn_tail=*/false);
}

// Does not ask for the file's size first; the count in LineReader stops the reading at the same
// bound.
std::optional<Recording> ReadJournal(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::log::Error("Cannot read the journal {}", path);
    return std::nullopt;
  }
  return ParseJournal(in, path);
}

std::optional<Recording> ParseJournal(std::istream& in, const std::string& name) {
  return Parse(in, name, /*torn_tail=*/true);
}

}  // namespace gatehold::app

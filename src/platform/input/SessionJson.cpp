/*
 * Converts between parsed JSON lines and SessionEvent or SessionHeader, checking everything it
 * reads. The readers return the text of the first problem, or an empty string on success, and may
 * leave the output partly filled when they fail. ReadEvent settles the time, the kind and the
 * permitted fields before ReadKind looks at the values. The writers use the same field names and
 * tables, so a change to the format has to be made on both sides.
 */
#include "platform/input/SessionJson.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace lancers {
namespace {

// Names longer than one character; letters and digits are handled by range in IsKeyName. KeyNames
// lists this table in error messages, so an added name shows up there too.
constexpr std::array<const char*, 9> kNamedKeys = {"LeftArrow", "RightArrow", "UpArrow",
                                                   "DownArrow", "Space",      "Escape",
                                                   "Return",    "Backspace",  "F11"};

// The order must match enum TouchPhase, because the index is cast to the enum when reading and
// back when writing: "ended" is index 3, which is TouchPhase::Ended.
constexpr std::array<const char*, 5> kTouchPhases = {"began", "moved", "stationary", "ended",
                                                     "canceled"};

// The fields each kind of line may carry besides "t" and its kind field.
bool AllowedField(SessionEventKind kind, const std::string& field) {
  switch (kind) {
    case SessionEventKind::Pointer:
      return field == "world" || field == "screen";
    case SessionEventKind::Touch:
      return field == "world" || field == "screen" || field == "finger";
    case SessionEventKind::Key:
      return field == "action";
    case SessionEventKind::Call:
      return field == "arg";
    case SessionEventKind::Click:
    case SessionEventKind::Quit:
      return false;
  }
  return false;
}

std::string MaxSecondsText() {
  // The cast to long keeps the text short: to_string of the double would print 86400.000000.
  return std::to_string(static_cast<long>(SessionJson::kMaxRunSeconds));
}

// The bounds are tested as int64_t, so a side that passes also fits the int that ReadHeader
// stores.
bool IsWindowSide(const Json& v) {
  return v.is_number_integer() && v.get<int64_t>() >= 1 &&
         v.get<int64_t>() <= SessionJson::kMaxWindowSide;
}

std::string ReadPoint(const Json& value, const char* field, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    return std::string("\"") + field + "\" must be an array of two numbers [x, y]";
  const float x = static_cast<float>(value[0].get<double>());
  const float y = static_cast<float>(value[1].get<double>());
  // Tested after narrowing, because a number such as 1e39 is finite as a double but beyond the
  // largest float, about 3.4e38. On failure the output point is left as it was.
  if (!std::isfinite(x) || !std::isfinite(y))
    return std::string("\"") + field + "\" must hold numbers within the float range";
  out = {x, y};
  return {};
}

// Reads "world" or "screen" (at most one). `required` says whether one must be there.
std::string ReadPosition(const Json& line, SessionEvent& out, bool required) {
  const bool world = line.contains("world"), screen = line.contains("screen");
  if (world && screen) return "give either \"world\" or \"screen\", not both";
  if (!world && !screen) {
    if (required) return "needs a position: \"world\": [x, y] or \"screen\": [x, y]";
    // Reached by a pointer release alone, since the other callers require a position.
    // SessionPlayer::Apply then releases the pointer where it already is.
    out.space = CoordinateSpace::None;
    return {};
  }
  out.space = world ? CoordinateSpace::World : CoordinateSpace::Screen;
  return ReadPoint(line[world ? "world" : "screen"], world ? "world" : "screen", out.position);
}

std::string ReadCall(const Json& line, SessionEvent& out) {
  if (!line["call"].is_string()) return "\"call\" must be a string \"Type.Operation\"";
  out.text = line["call"].get<std::string>();
  const size_t dot = out.text.find('.');
  // Demands exactly one dot with text on both sides: "A.B" passes, while ".B", "A." and "A.B.C"
  // are refused. The player splits the text at that dot without checking again.
  if (dot == std::string::npos || dot == 0 || dot + 1 == out.text.size() ||
      out.text.find('.', dot + 1) != std::string::npos)
    return "\"call\" must name \"Type.Operation\", got \"" + out.text + "\"";
  // A call without "arg" keeps this empty alternative, and WriteEvent leaves the field out for it.
  out.arg = std::monostate{};
  if (!line.contains("arg")) return {};
  const Json& arg = line["arg"];
  if (arg.is_boolean())
    out.arg = arg.get<bool>();
  else if (arg.is_number_integer()) {
    // Large unsigned values need their own comparison. Read as int64_t, 18446744073709551615 would
    // become -1 and seem to fit.
    const bool fits = arg.is_number_unsigned()
                          ? arg.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                          : arg.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                arg.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return "\"arg\" is an integer out of the int range";
    out.arg = arg.get<int>();
  } else if (arg.is_number_float()) {
    const float number = static_cast<float>(arg.get<double>());
    if (!std::isfinite(number)) return "\"arg\" is a number out of the float range";
    out.arg = number;
  } else if (arg.is_string())
    out.arg = arg.get<std::string>();
  else
    return "\"arg\" must be a boolean, a number or a string";
  return {};
}

// Reads the values for out.kind, which ReadEvent must have set from a field that is present:
// indexing a const Json object with a missing key is undefined. This is why the kind's own field
// is read here without a contains check.
std::string ReadKind(const Json& line, SessionEvent& out) {
  switch (out.kind) {
    case SessionEventKind::Pointer: {
      const Json& v = line["pointer"];
      if (v == "down")
        out.pointer = PointerAction::Down;
      else if (v == "move")
        out.pointer = PointerAction::Move;
      else if (v == "up")
        out.pointer = PointerAction::Up;
      else
        return "\"pointer\" must be \"down\", \"move\" or \"up\"";
      // Down and move need a position; a release may leave it out.
      return ReadPosition(line, out, out.pointer != PointerAction::Up);
    }
    case SessionEventKind::Touch: {
      const Json& v = line["touch"];
      bool found = false;
      for (size_t i = 0; i < kTouchPhases.size(); ++i)
        if (v == kTouchPhases[i]) {
          out.touchPhase = static_cast<TouchPhase>(i);
          found = true;
        }
      if (!found)
        return "\"touch\" must be \"began\", \"moved\", \"stationary\", \"ended\" or \"canceled\"";
      // The presence test has to come first, for the same reason as above: the const lookup must
      // not meet a missing key.
      if (!line.contains("finger") || !line["finger"].is_number_integer())
        return "a touch needs \"finger\": an integer id";
      out.finger = line["finger"].get<int64_t>();
      return ReadPosition(line, out, true);
    }
    case SessionEventKind::Click:
      if (!line["click"].is_string() || line["click"].get<std::string>().empty())
        return "\"click\" must be the path of an object, e.g. \"Canvas/Button\"";
      out.text = line["click"].get<std::string>();
      return {};
    case SessionEventKind::Key: {
      if (!line["key"].is_string()) return "\"key\" must be a key name";
      out.text = line["key"].get<std::string>();
      // A misspelt name is refused while reading; otherwise it would be queued as a key that no
      // getter asks for.
      if (!SessionJson::IsKeyName(out.text))
        return "unknown key \"" + out.text + "\" (known keys: " + SessionJson::KeyNames() + ")";
      // A missing "action" becomes null, which equals neither string and so ends in the same error
      // as a wrong value.
      const Json action = line.value("action", Json());
      if (action == "down")
        out.keyDown = true;
      else if (action == "up")
        out.keyDown = false;
      else
        return "a key needs \"action\": \"down\" or \"up\"";
      return {};
    }
    case SessionEventKind::Call:
      return ReadCall(line, out);
    case SessionEventKind::Quit:
      // Compared with the boolean itself, so false, 1 and "true" are all refused.
      if (line["quit"] != true) return "\"quit\" must be true";
      return {};
  }
  return {};
}

// The one place that ties a kind to its JSON field for reading. ReadEvent uses it to detect the
// kind, to skip that field in the stray-field check and to word the error. WriteEvent spells the
// same names itself.
const char* KindField(SessionEventKind kind) {
  switch (kind) {
    case SessionEventKind::Pointer:
      return "pointer";
    case SessionEventKind::Touch:
      return "touch";
    case SessionEventKind::Click:
      return "click";
    case SessionEventKind::Key:
      return "key";
    case SessionEventKind::Call:
      return "call";
    case SessionEventKind::Quit:
      return "quit";
  }
  return "quit";
}

// Widening a float to double is exact, so narrowing it again in ReadPoint restores the same value.
Json PointJson(Vector2 p) {
  return Json::array({static_cast<double>(p.x), static_cast<double>(p.y)});
}

}  // namespace

// Checks run from general to specific, and the first failure is the one reported. Later steps rely
// on earlier ones: the field check needs a single known kind, and ReadKind needs that kind's field
// to exist.
std::string SessionJson::ReadEvent(const Json& line, SessionEvent& out) {
  if (!line.is_object()) return "a line must be a JSON object";
  if (!line.contains("t")) return "missing \"t\" (seconds since the start)";
  if (!line["t"].is_number()) return "\"t\" must be a number of seconds";
  out.t = line["t"].get<double>();
  if (!std::isfinite(out.t) || out.t < 0) return "\"t\" must not be negative";
  if (out.t > kMaxRunSeconds) return "\"t\" must be at most " + MaxSecondsText() + " (a day)";

  constexpr std::array<SessionEventKind, 6> kinds = {
      SessionEventKind::Pointer, SessionEventKind::Touch, SessionEventKind::Click,
      SessionEventKind::Key,     SessionEventKind::Call,  SessionEventKind::Quit};
  // With several kinds on a line out.kind holds the last match, but the count then rejects the
  // line before it is used.
  int found = 0;
  for (SessionEventKind kind : kinds)
    if (line.contains(KindField(kind))) {
      out.kind = kind;
      ++found;
    }
  if (found == 0)
    return "no event: expected one of \"pointer\", \"touch\", \"click\", \"key\", \"call\", "
           "\"quit\"";
  if (found > 1) return "more than one event on the line";

  // Stray fields are errors, not ignored: {"t": 1, "key": "Space", "finger": 2} reports unknown
  // field "finger" for a key event.
  for (auto it = line.begin(); it != line.end(); ++it) {
    if (it.key() == "t" || it.key() == KindField(out.kind)) continue;
    if (!AllowedField(out.kind, it.key()))
      return "unknown field \"" + it.key() + "\" for a " + KindField(out.kind) + " event";
  }
  return ReadKind(line, out);
}

// Each field is optional and sets its member only when present, so an empty object succeeds and
// leaves the output unchanged. The loop follows the keys found, which lets the last branch refuse
// unknown ones.
std::string SessionJson::ReadHeader(const Json& session, SessionHeader& out) {
  if (!session.is_object()) return "\"session\" must be an object";
  for (auto it = session.begin(); it != session.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "seed") {
      // Refuses negative numbers and fractions while keeping the whole uint64_t range.
      if (!v.is_number_unsigned()) return "\"seed\" must be a non-negative integer";
      out.seed = v.get<uint64_t>();
    } else if (key == "scene") {
      if (!v.is_string() || v.get<std::string>().empty()) return "\"scene\" must be a name";
      out.scene = v.get<std::string>();
    } else if (key == "frame-dt") {
      if (!v.is_number()) return "\"frame-dt\" must be a number";
      const float dt = static_cast<float>(v.get<double>());
      // Compared as a float on purpose. A step of 1/3 is written as about 0.33333334, which is
      // above 1/3 as a double but equals kMaxFrameDt once narrowed. The negated test also refuses
      // NaN, and tiny values that narrow to 0.
      if (!(dt > 0) || dt > kMaxFrameDt) return "\"frame-dt\" must be above 0 and at most 1/3";
      out.frameDt = dt;
    } else if (key == "seconds") {
      if (!v.is_number() || !(v.get<double>() >= 0) || v.get<double>() > kMaxRunSeconds)
        return "\"seconds\" must be a number from 0 to " + MaxSecondsText() + " (a day)";
      out.seconds = v.get<double>();
    } else if (key == "frames") {
      if (!v.is_number_integer() || v.get<long>() < 0) return "\"frames\" must be an integer >= 0";
      out.frames = v.get<long>();
    } else if (key == "window") {
      // Both sides are checked before either is stored, so width and height are set together.
      if (!v.is_array() || v.size() != 2 || !IsWindowSide(v[0]) || !IsWindowSide(v[1]))
        return "\"window\" must be [width, height] in pixels, each from 1 to " +
               std::to_string(kMaxWindowSide);
      out.width = v[0].get<int>();
      out.height = v[1].get<int>();
    } else if (key == "ads") {
      if (v != "reward" && v != "decline" && v != "interactive")
        return "\"ads\" must be \"reward\", \"decline\" or \"interactive\"";
      out.ads = v.get<std::string>();
    } else {
      return "unknown field \"" + key + "\" in \"session\"";
    }
  }
  // Has to wait until the loop ends, since the two fields may come in either order.
  if (out.seconds && out.frames) return "\"session\" gives both \"seconds\" and \"frames\"";
  return {};
}

// Writes the given time in place of event.t. The pump passes its frame time, so a script event set
// for 1.0 and applied on the frame at 1.01 is recorded at 1.01.
Json SessionJson::WriteEvent(const SessionEvent& event, double t) {
  Json j;
  j["t"] = t;
  switch (event.kind) {
    case SessionEventKind::Pointer:
      j["pointer"] = event.pointer == PointerAction::Down   ? "down"
                     : event.pointer == PointerAction::Move ? "move"
                                                            : "up";
      break;
    case SessionEventKind::Touch:
      j["touch"] = kTouchPhases[static_cast<size_t>(event.touchPhase)];
      j["finger"] = event.finger;
      break;
    case SessionEventKind::Click:
      j["click"] = event.text;
      break;
    case SessionEventKind::Key:
      j["key"] = event.text;
      j["action"] = event.keyDown ? "down" : "up";
      break;
    case SessionEventKind::Call:
      j["call"] = event.text;
      std::visit(
          [&](const auto& a) {
            // The check is made at compile time because the empty alternative has no JSON form to
            // assign; the field is then omitted.
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) {
              if constexpr (std::is_same_v<std::decay_t<decltype(a)>, float>)
                j["arg"] = static_cast<double>(a);
              else
                j["arg"] = a;
            }
          },
          event.arg);
      break;
    case SessionEventKind::Quit:
      j["quit"] = true;
      break;
  }
  if (event.kind == SessionEventKind::Pointer || event.kind == SessionEventKind::Touch) {
    // With no coordinate space neither field is written, which ReadEvent accepts for a pointer
    // release.
    if (event.space == CoordinateSpace::Screen) j["screen"] = PointJson(event.position);
    if (event.space == CoordinateSpace::World) j["world"] = PointJson(event.position);
  }
  return j;
}

Json SessionJson::WriteHeader(const SessionHeader& header) {
  // Starting from an object matters for a header with nothing set: it gives {"session": {}},
  // whereas a default Json would be null and ReadHeader would refuse it.
  Json s = Json::object();
  if (header.seed) s["seed"] = *header.seed;
  if (header.scene) s["scene"] = *header.scene;
  if (header.frameDt) s["frame-dt"] = static_cast<double>(*header.frameDt);
  if (header.seconds) s["seconds"] = *header.seconds;
  if (header.frames) s["frames"] = *header.frames;
  // Half a size cannot be expressed in "window", so it is left out unless both sides are known.
  if (header.width && header.height) s["window"] = Json::array({*header.width, *header.height});
  if (header.ads) s["ads"] = *header.ads;
  Json line;
  line["session"] = s;
  return line;
}

bool SessionJson::IsKeyName(std::string_view key) {
  for (const char* name : kNamedKeys)
    if (key == name) return true;
  // Single characters are case-sensitive: "A" and "7" are keys, "a" is not.
  if (key.size() != 1) return false;
  return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
}

std::string SessionJson::KeyNames() {
  std::string names;
  // The separator after the last name is wanted, as the ranges follow it.
  for (const char* name : kNamedKeys) names += std::string(name) + ", ";
  return names + "A..Z, 0..9";
}

}  // namespace lancers

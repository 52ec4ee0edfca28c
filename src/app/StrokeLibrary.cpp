/*
 * Turns a JSON library of cart drawings into checked entries, and works out the finger path and
 * blueprint number for drawing one. Load reads a bounded amount of the file and hands the text to
 * Parse, which gathers the top-level members and then passes each cart down through ReadEntry,
 * ReadStrokes and ReadPoint. These readers share one Checker: a reader that finds a problem
 * records it and returns false, its callers stop, and Parse returns the recorded message instead
 * of a library. FingerPath and BlueprintIndex keep no state and work on plain values.
 */
#include "app/StrokeLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string_view>

#include "platform/core/Json.h"

namespace lancers {
namespace {

// Far beyond any cart, but small enough that a typo in a coordinate is caught.
constexpr double kMaxCoordinate = 100;
// ReadEntry's message spells this limit out as text, so change both together.
constexpr int kMaxInkLevel = 1000;
// A library is a few hundred kilobytes; anything past this is no library (or /dev/zero).
constexpr std::streamsize kMaxFileBytes = 16 * 1024 * 1024;
// Per entry, far above any cart the ink allows (the longest real entry is under 15 units and
// 30 points), so that drawing an entry is a bounded number of frames.
constexpr size_t kMaxEntryPoints = 4096;
// ReadStrokes repeats this number, and the point limit above, in its messages.
constexpr double kMaxEntryLength = 4096;

// Collects the first problem as "FILE: /json/path: message".
class Checker {
 public:
  explicit Checker(std::string file) : file_(std::move(file)) {}
  // Returns false in every case, so a reader can record a problem and leave in one statement.
  // Later messages are dropped, and an empty `where` stands for the document root, shown as "/".
  bool Fail(const std::string& where, const std::string& message) {
    if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "/" : where) + ": " + message;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string file_;
  std::string error_;
};

std::string TypeName(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// A template name becomes a file name: no folders, nothing hidden, nothing odd.
bool IsFileSafe(const std::string& name) {
  // Refusing a leading dot also rules out "." and "..". The ranges below are ASCII, so accented
  // letters fail too.
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.' || c == ' ' || c == '(' || c == ')';
    if (!ok) return false;
  }
  return true;
}

bool ReadString(const Json& j, const std::string& where, Checker& check, std::string& out) {
  if (!j.is_string()) return check.Fail(where, "expected a string, found " + TypeName(j));
  out = j.get<std::string>();
  return true;
}

bool ReadPoint(const Json& j, const std::string& where, Checker& check, Vector2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    return check.Fail(where, "expected a point [x, y] of two numbers");
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // The check is made on the doubles, before narrowing: 1e300 is refused here and never reaches
  // the cast to float.
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > kMaxCoordinate ||
      std::abs(y) > kMaxCoordinate)
    return check.Fail(where, "a point's coordinates must lie within ±100 world units");
  out = Vector2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

// Appends the strokes to `entry`. The point count and the length run over the whole entry, not
// over one stroke. After a failure the entry may hold the strokes read so far, so the caller has
// to drop it.
bool ReadStrokes(const Json& j, const std::string& where, Checker& check, StrokeEntry& entry) {
  if (!j.is_array() || j.empty())
    return check.Fail(where, "expected a non-empty array of strokes, found " + TypeName(j));
  size_t pointCount = 0;
  double length = 0;
  for (size_t s = 0; s < j.size(); ++s) {
    const std::string strokeAt = where + "/" + std::to_string(s);
    const Json& stroke = j[s];
    if (!stroke.is_array() || stroke.size() < 2)
      return check.Fail(strokeAt, "a stroke is an array of at least two points [x, y]");
    std::vector<Vector2> points;
    for (size_t p = 0; p < stroke.size(); ++p) {
      Vector2 point{0, 0};
      if (!ReadPoint(stroke[p], strokeAt + "/" + std::to_string(p), check, point)) return false;
      // `points` starts empty for each stroke, so the jump from the end of one stroke to the start
      // of the next adds no length.
      if (!points.empty())
        length += std::hypot(point.x - points.back().x, point.y - points.back().y);
      points.push_back(point);
      // Counted point by point, so a huge stroke is given up at point 4097 instead of being copied
      // whole.
      if (++pointCount > kMaxEntryPoints)
        return check.Fail(strokeAt, "the entry's strokes have more than 4096 points in all");
    }
    if (length > kMaxEntryLength)
      return check.Fail(strokeAt, "the entry's strokes are longer than 4096 world units in all");
    entry.strokes.push_back(std::move(points));
  }
  return true;
}

// Takes the members in whatever order they come, and looks for missing ones only after the loop.
bool ReadEntry(const Json& j, const std::string& where, const std::string& fallbackBlueprint,
               Checker& check, StrokeEntry& entry) {
  if (!j.is_object())
    return check.Fail(where, "expected a cart entry object, found " + TypeName(j));
  entry.where = where;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string at = where + "/" + it.key();
    if (it.key() == "name") {
      if (!ReadString(*it, at, check, entry.name)) return false;
      if (!IsFileSafe(entry.name))
        return check.Fail(at, "\"" + entry.name +
                                  "\" cannot name a template file (letters, digits, space, "
                                  "_ - . ( ) only, not starting with a dot)");
    } else if (it.key() == "blueprint") {
      if (!ReadString(*it, at, check, entry.blueprint)) return false;
    } else if (it.key() == "shape") {
      if (!ReadString(*it, at, check, entry.shape)) return false;
    } else if (it.key() == "inkLevel") {
      // The range is tested as long long before narrowing, so 4294967297 is refused rather than
      // wrapping to 1 as an int. A number written 2.0 is not an integer to the JSON library and is
      // refused as well.
      if (!it->is_number_integer() || it->get<long long>() < 1 ||
          it->get<long long>() > kMaxInkLevel)
        return check.Fail(at, "expected an integer ink level from 1 to 1000");
      entry.inkLevel = it->get<int>();
    } else if (it.key() == "strokes") {
      if (!ReadStrokes(*it, at, check, entry)) return false;
    } else {
      // Unknown members are errors, so a misspelt "inklevel" is reported instead of quietly
      // leaving the level at 1.
      return check.Fail(at, "unknown member \"" + it.key() + "\"");
    }
  }
  if (entry.name.empty()) return check.Fail(where, "the entry has no \"name\"");
  if (entry.strokes.empty()) return check.Fail(where, "the entry has no \"strokes\"");
  // An explicit "blueprint": "" counts as none and takes the fallback as well.
  if (entry.blueprint.empty()) entry.blueprint = fallbackBlueprint;
  if (entry.blueprint.empty())
    return check.Fail(where, "no blueprint for \"" + entry.name +
                                 "\": give the entry a \"blueprint\", the file a default one, "
                                 "or --blueprint");
  return true;
}

}  // namespace

std::optional<StrokeLibrary> StrokeLibrary::Load(const std::string& file,
                                                 const std::string& blueprintOverride,
                                                 std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be read (no such file, or no permission)";
    return std::nullopt;
  }
  // One byte more than the limit tells a file of exactly 16 MiB, which passes, from a larger one.
  // A shorter file ends the read with eof and fail set but not bad, so only bad() is treated as an
  // error below.
  std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  in.read(text.data(), kMaxFileBytes + 1);
  if (in.bad()) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  if (in.gcount() > kMaxFileBytes) {
    error = file + ": larger than 16 MiB; no stroke library is that big";
    return std::nullopt;
  }
  // Cuts off the unused zero bytes, which the parser would otherwise meet as text after the
  // document.
  text.resize(static_cast<size_t>(in.gcount()));
  return Parse(text, file, blueprintOverride, error);
}

// `file` serves only to begin the messages; nothing is opened here.
std::optional<StrokeLibrary> StrokeLibrary::Parse(const std::string& text, const std::string& file,
                                                  const std::string& blueprintOverride,
                                                  std::string& error) {
  Checker check(file);
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::out_of_range&) {
    error = file + ": /: a number is beyond the range of a double (e.g. 1e400)";
    return std::nullopt;
  } catch (const Json::parse_error& e) {
    // nlohmann reports the byte; people look for lines.
    const size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = file + ": /: JSON syntax error at line " + std::to_string(line) + ", column " +
            std::to_string(column);
    return std::nullopt;
  }
  if (!doc.is_object()) {
    check.Fail("", "expected an object with \"carts\", found " + TypeName(doc));
    error = check.error();
    return std::nullopt;
  }
  std::string fileBlueprint;
  // Points into `doc`. The entries are read after the loop because they need the file's default
  // blueprint, whichever member comes first.
  const Json* carts = nullptr;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string at = "/" + it.key();
    if (it.key() == "blueprint") {
      if (!ReadString(*it, at, check, fileBlueprint)) break;
    } else if (it.key() == "carts") {
      carts = &*it;
    } else {
      check.Fail(at, "unknown member \"" + it.key() + "\"");
      break;
    }
  }
  if (check.error().empty() && !carts) check.Fail("", "no \"carts\" array");
  // A missing "carts" has already recorded an error above, so the first test keeps the null
  // pointer from being followed.
  if (check.error().empty() && (!carts->is_array() || carts->empty()))
    check.Fail("/carts", "expected a non-empty array of cart entries, found " + TypeName(*carts));
  // The override replaces only the file's default; a blueprint named by the entry itself still
  // wins in ReadEntry.
  const std::string fallback = blueprintOverride.empty() ? fileBlueprint : blueprintOverride;
  StrokeLibrary library;
  std::set<std::string> names;
  if (check.error().empty()) {
    for (size_t i = 0; i < carts->size(); ++i) {
      StrokeEntry entry;
      const std::string where = "/carts/" + std::to_string(i);
      if (!ReadEntry((*carts)[i], where, fallback, check, entry)) break;
      // Names become file names, so a second entry of the same name would write to the same
      // template.
      if (!names.insert(entry.name).second) {
        check.Fail(where + "/name", "\"" + entry.name + "\" is named by an earlier entry too");
        break;
      }
      library.carts.push_back(std::move(entry));
    }
  }
  // One bad entry fails the whole library; the entries already read are discarded.
  if (!check.error().empty()) {
    error = check.error();
    return std::nullopt;
  }
  return library;
}

// `stroke` must hold at least one point, since front() is taken unchecked; ReadStrokes accepts no
// stroke with fewer than two.
std::vector<Vector2> FingerPath(const std::vector<Vector2>& stroke, Vector2 origin) {
  constexpr float kMoveStep = 0.4f;
  std::vector<Vector2> path{stroke.front()};
  for (size_t i = 1; i < stroke.size(); ++i) {
    const Vector2 a = stroke[i - 1], b = stroke[i];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Rounding up keeps the steps equal and within the limit: a length of 1.0 gives 3 steps of
    // about 0.33. The minimum of 1 keeps a repeated corner in the path, as one frame without
    // movement.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kMoveStep)));
    // Starts at 1 because the segment's first corner is already in the path; the last step, with t
    // = 1, adds its end.
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      path.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  for (Vector2& p : path) p = {p.x + origin.x, p.y + origin.y};
  return path;
}

int BlueprintIndex(const std::string& blueprint) {
  constexpr std::string_view prefix = "Prefabs/Players/PlayerCart_";
  constexpr std::string_view base = "Prefabs/Bases/OpponentBase_";
  // An opponent base is looked up as the player cart of the same number:
  // "Prefabs/Bases/OpponentBase_3" becomes "Prefabs/Players/PlayerCart_3" and gives 3. The new
  // name no longer starts with `base`, so this recurses only once.
  if (blueprint.rfind(base, 0) == 0)
    return BlueprintIndex(std::string(prefix) + blueprint.substr(base.size()));
  // Without the size test, a bare prefix with no number would pass the loop and come out as
  // blueprint 0.
  if (blueprint.rfind(prefix, 0) != 0 || blueprint.size() == prefix.size()) return -1;
  int index = 0;
  for (char c : blueprint.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    // Builds the number digit by digit: "12" gives 1, then 12. Leading zeros make no difference.
    index = index * 10 + (c - '0');
  }
  return index;
}

}  // namespace lancers

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace lancers {

// One cart to author: the blueprint to draw on and the strokes to draw, each a polyline in
// world units measured from the blueprint's origin on the drawing stage.
struct StrokeEntry {
  std::string name;       // the template written, "<name>.json", and its root object
  std::string blueprint;  // resource path of the cart template drawn on
  std::string shape;      // free description, for people reading the library
  int inkLevel = 1;       // the ink upgrade level the drawing runs with
  std::vector<std::vector<Vector2>> strokes;
  std::string where;  // JSON path of the entry in its file, for messages
};

// The number of the match scene's blueprint an entry is drawn on: the player templates
// "Prefabs/Players/PlayerCart_N" in order, and "Prefabs/Bases/OpponentBase_N", blueprint N with
// the opponents' lance; -1 for any other template.
int BlueprintIndex(const std::string& blueprint);

// A JSON file of carts to author:
//   {"blueprint": "Prefabs/Players/PlayerCart_0",
//    "carts": [{"name": "EnemyCart_0", "blueprint": "...", "shape": "low sledge",
//               "inkLevel": 1, "strokes": [[[x, y], [x, y], ...], ...]}, ...]}
// The top-level "blueprint" is the default of entries that name none.
class StrokeLibrary {
 public:
  std::vector<StrokeEntry> carts;

  // Reads and checks the whole file. An entry without a blueprint of its own takes
  // `blueprintOverride` when that is not empty, else the file's default. On failure returns
  // nullopt with `error` naming the file and the JSON path of the problem.
  static std::optional<StrokeLibrary> Load(const std::string& file,
                                           const std::string& blueprintOverride,
                                           std::string& error);
  static std::optional<StrokeLibrary> Parse(const std::string& text, const std::string& file,
                                            const std::string& blueprintOverride,
                                            std::string& error);
};

// The finger's path along a stroke drawn from `origin`: the stroke's corners, and points between
// them at most 0.4 apart. Played one point a frame, each move is long enough to lay a line point
// of its own (the line takes moves above 0.25) and short enough that none needs filling in.
std::vector<Vector2> FingerPath(const std::vector<Vector2>& stroke, Vector2 origin);

}  // namespace lancers

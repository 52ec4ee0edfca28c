#pragma once
// Small helpers shared by the content generators: a fixed random source, readable JSON output
// and builders for the object shapes the scene format takes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/SceneWriter.h"

namespace content {

using Json = nlohmann::ordered_json;

// splitmix64: the same numbers on every platform and compiler, unlike std's distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

// Three decimals are plenty for authored positions and colours, and keep the files short.
inline double R3(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;
}

// A rounded number, written without a fraction when it has none.
inline Json Num(double v) {
  const double r = R3(v);
  if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<int64_t>(r);
  return r;
}

inline Json Vec(double x, double y) {
  return Json::array({Num(x), Num(y)});
}
inline Json Vec(double x, double y, double z) {
  return Json::array({Num(x), Num(y), Num(z)});
}

struct Rgb {
  double r, g, b;
};

inline Json Colour(Rgb c, double a = 1) {
  if (a == 1) return Json::array({Num(c.r), Num(c.g), Num(c.b)});
  return Json::array({Num(c.r), Num(c.g), Num(c.b), Num(a)});
}

inline Rgb Hsv(double h, double s, double v) {
  h = std::fmod(h, 1.0) * 6;
  const int i = static_cast<int>(h);
  const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i % 6) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}

inline Json Component(const std::string& type, Json fields = Json::object()) {
  Json c = Json::object();
  c["type"] = type;
  for (auto& [k, v] : fields.items()) c[k] = v;
  return c;
}

inline Json Object(const std::string& name) {
  Json o = Json::object();
  o["name"] = name;
  return o;
}

inline void AddComponent(Json& object, Json component) {
  object["components"].push_back(std::move(component));
}
inline void AddChild(Json& object, Json child) {
  object["children"].push_back(std::move(child));
}

// A lit mesh with its own colour.
inline Json Mesh(const std::string& name, const std::string& mesh, Rgb colour, Json position,
                 Json scale = nullptr, Json rotation = nullptr) {
  Json o = Object(name);
  o["position"] = std::move(position);
  if (!rotation.is_null()) o["rotation"] = std::move(rotation);
  if (!scale.is_null()) o["scale"] = std::move(scale);
  AddComponent(
      o, Component("MeshRenderer", {{"mesh", mesh}, {"material", {{"color", Colour(colour)}}}}));
  return o;
}

// Every float rounded, whole numbers without a fraction.
inline Json Tidy(const Json& j) {
  if (j.is_number_float()) return Num(j.get<double>());
  if (j.is_object()) {
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = Tidy(it.value());
    return out;
  }
  if (j.is_array()) {
    Json out = Json::array();
    for (const Json& v : j) out.push_back(Tidy(v));
    return out;
  }
  return j;
}

inline bool WriteJson(const std::filesystem::path& file, const Json& j) {
  std::filesystem::create_directories(file.parent_path());
  const std::string text = lancers::SceneWriter::DumpPacked(Tidy(j));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
  return static_cast<bool>(out);
}

// A point in a cart's plane.
struct P2 {
  double x, y;
};

inline double Dist(P2 a, P2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Points one `step` of length apart along a polyline, after its start: where the drawing lays
// pieces on a stroke.
inline std::vector<P2> PointsAlong(const std::vector<P2>& line, double step) {
  std::vector<P2> out;
  double carried = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    const P2 a = line[i - 1], b = line[i];
    const double len = Dist(a, b);
    double t = step - carried;
    while (t <= len) {
      out.push_back({a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len});
      t += step;
    }
    carried = len - (t - step);
  }
  return out;
}

}  // namespace content

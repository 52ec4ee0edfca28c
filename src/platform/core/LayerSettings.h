#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lancers {

// Layer names and which layer pairs collide, from assets/settings/layers.json:
//   {"layers": {"Default": 0, "EnemyLayer": 10, ...},
//    "ignoreCollisions": [["DeadParts", "DeadParts"], ...]}
class LayerSettings {
 public:
  LayerSettings();  // the built-in names, every pair colliding
  // Reads the file; on failure returns false with a message naming file and JSON path.
  bool LoadFile(const std::string& file, std::string& error);

  int NameToLayer(std::string_view name) const;  // −1 when unknown
  const std::string& LayerToName(int layer) const;
  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collide);
  // Row i: bit j set when layer i collides with layer j.
  const std::array<uint32_t, 32>& matrix() const { return matrix_; }

 private:
  std::array<std::string, 32> names_;
  std::array<uint32_t, 32> matrix_;
};

namespace LayerMask {
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
int GetMask(std::string_view name);
}  // namespace LayerMask

}  // namespace lancers

#pragma once

namespace lancers {

class Random;
class SettingsStore;
class WallClock;

// What the system faces (Prefs, Clock, Rand) stand on: the settings store, the wall clock and the
// seeded random source of the running game. The engine installs itself here while it is current,
// so this floor reaches nothing above it. With none installed the faces answer their defaults.
class SystemServices {
 public:
  virtual SettingsStore& settings() = 0;
  virtual WallClock& clock() = 0;
  virtual Random& random() = 0;

  static SystemServices* Current();
  static void SetCurrent(SystemServices* services);

 protected:
  ~SystemServices() = default;
};

}  // namespace lancers

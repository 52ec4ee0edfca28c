/*
 * Counts ticks in game state: Start schedules repeated calls of "Tick" by that name, with `period`
 * as both first delay and interval.
 */
#pragma once
#include "platform/core/Engine.h"

namespace lancers {

// Counts a repeating call by name.
class Ticker : public Behaviour {
 public:
  float period = 0.25f;
  int ticks = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("period", &Ticker::period).Field("ticks", &Ticker::ticks).Op("Tick", &Ticker::Tick);
  }
  void Start() override { InvokeRepeating("Tick", period, period); }
  void Tick() { ++ticks; }
};

}  // namespace lancers

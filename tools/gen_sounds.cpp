// Writes the game's small effect sounds to assets/sounds/ (mono, 22050 Hz, 16-bit). Not built by
// CMake; run once by hand after changing a sound:
//   c++ -std=c++20 -Isrc tools/gen_sounds.cpp build/dev/liblancers_platform.a -lsndfile \
//       -o /tmp/gen_sounds && /tmp/gen_sounds assets/sounds
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/system_backend/Random.h"

namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

// `seconds` of the signal f(t) in [-1, 1], scaled to 16 bits.
std::vector<int16_t> Render(double seconds, const std::function<double(double)>& f) {
  std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double v = std::clamp(f(static_cast<double>(i) / kRate), -1.0, 1.0);
    out[i] = static_cast<int16_t>(std::lround(v * 32000));
  }
  return out;
}

bool Write(const std::string& dir, const std::string& name, std::vector<int16_t> samples) {
  auto made = lancers::AudioClip::FromSamples(name, 1, kRate, std::move(samples));
  std::string error;
  if (!made.ok() || !lancers::WriteWav(dir + "/" + name + ".wav", *made.clip, error)) {
    std::fprintf(stderr, "%s\n", made.ok() ? error.c_str() : made.error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "assets/sounds";
  lancers::Random rng(2026);
  bool ok = true;
  // A short bright tick for buttons.
  ok &= Write(dir, "click", Render(0.04, [](double t) {
                return 0.6 * std::sin(kTwoPi * 2200 * t) * std::exp(-t * 120);
              }));
  // A dull knock with some grit, for pieces hitting each other.
  ok &= Write(dir, "hit", Render(0.15, [&rng](double t) {
                const double body = std::sin(kTwoPi * (140 - 300 * t) * t);
                return (0.7 * body + 0.3 * rng.Range(-1.0f, 1.0f)) * std::exp(-t * 28);
              }));
  // Two rising notes for a coin pick-up.
  ok &=
      Write(dir, "coin", Render(0.22, [](double t) {
              const double freq = t < 0.07 ? 988 : 1319;
              const double local = t < 0.07 ? t : t - 0.07;
              return 0.5 * (std::sin(kTwoPi * freq * t) > 0 ? 1 : -1) * 0.5 * std::exp(-local * 14);
            }));
  // An eight-second loop for the match: a plucked tune over a walking bass, 120 beats a minute.
  ok &= Write(
      dir, "bgm", Render(8.0, [](double t) {
        static const int tune[16] = {0, 4, 7, 9, 7, 4, 2, 4, 0, 4, 7, 12, 9, 7, 4, 2};
        static const int bass[4] = {0, 5, 7, 5};
        const auto note = [](int semis, double base) { return base * std::pow(2.0, semis / 12.0); };
        const double step = 0.25, local = std::fmod(t, step);
        const int i = static_cast<int>(t / step) % 16;
        const double pluck = std::sin(kTwoPi * note(tune[i], 523.25) * t) * std::exp(-local * 9);
        const double barLocal = std::fmod(t, 2.0);
        const int b = static_cast<int>(t / 2.0) % 4;
        const double low = std::sin(kTwoPi * note(bass[b], 130.81) * t) *
                           (0.6 + 0.4 * std::exp(-std::fmod(barLocal, 0.5) * 6));
        return 0.28 * pluck + 0.22 * low;
      }));
  return ok ? 0 : 1;
}

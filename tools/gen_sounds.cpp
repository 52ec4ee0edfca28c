// Writes the game's sounds to assets/sounds/ (mono, 22050 Hz, 16-bit) and prints peak, RMS and,
// for the music, the loop seam of each. Every sound is synthesised from a fixed seed, so a run
// writes the same files byte for byte. Rebuild them with:
//   cmake --build --preset debug --target gen_sounds && build/debug/gen_sounds assets/sounds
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

using Buffer = std::vector<double>;
using Voice = std::function<double(double t)>;

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

size_t Samples(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

// Adds `seconds` of `voice` at `start`. With `wrap` the part past the end comes round to the
// beginning, so a loop's tails ring on into its own start and the seam is like any other point.
void Add(Buffer& out, double start, double seconds, const Voice& voice, bool wrap = false) {
  const size_t first = Samples(start), count = Samples(seconds);
  for (size_t i = 0; i < count; ++i) {
    size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) return;
      at %= out.size();
    }
    out[at] += voice(static_cast<double>(i) / kRate);
  }
}

// A short linear rise so no note starts with a step.
double Attack(double t, double rise) {
  return t < rise ? t / rise : 1.0;
}

// A soft bell: a sine with a fading touch of frequency modulation.
Voice Bell(double freq, double decay, double brightness = 0.9) {
  return [=](double t) {
    const double mod = brightness * std::exp(-t * 7) * std::sin(kTwoPi * 2 * freq * t);
    return std::sin(kTwoPi * freq * t + mod) * std::exp(-t * decay) * Attack(t, 0.004);
  };
}

// A warm held chord tone: two slightly detuned sines with slow edges.
Voice Pad(double freq, double seconds) {
  return [=](double t) {
    const double env = std::min({1.0, t / 0.35, (seconds - t) / 0.45});
    const double tone = std::sin(kTwoPi * freq * t) + std::sin(kTwoPi * freq * 1.004 * t) +
                        0.25 * std::sin(kTwoPi * freq * 2 * t);
    return std::max(env, 0.0) * tone / 2.25;
  };
}

Voice Bass(double freq, double seconds) {
  return [=](double t) {
    const double env = (0.55 + 0.45 * std::exp(-t * 6)) * std::min(1.0, (seconds - t) / 0.04);
    const double tone = std::sin(kTwoPi * freq * t) + 0.3 * std::sin(kTwoPi * 2 * freq * t);
    return std::max(env, 0.0) * tone * Attack(t, 0.008);
  };
}

Voice Kick() {
  return [](double t) {
    const double phase = kTwoPi * (45 * t + 65 * (1 - std::exp(-t * 30)) / 30);
    return std::sin(phase) * std::exp(-t * 14) * Attack(t, 0.002);
  };
}

// White noise from the fixed seed; LowPass and HighPass below shape it.
Buffer Noise(lancers::Random& rng, double seconds) {
  Buffer out(Samples(seconds));
  for (double& v : out) v = rng.Range(-1.0f, 1.0f);
  return out;
}
void LowPass(Buffer& b, double cutoff) {
  const double a = 1 - std::exp(-kTwoPi * cutoff / kRate);
  double y = 0;
  for (double& v : b) v = y += a * (v - y);
}
void HighPass(Buffer& b, double cutoff) {
  Buffer low = b;
  LowPass(low, cutoff);
  for (size_t i = 0; i < b.size(); ++i) b[i] -= low[i];
}
Voice Play(const Buffer& b) {
  return [&b](double t) {
    const size_t i = Samples(t);
    return i < b.size() ? b[i] : 0.0;
  };
}

void Normalise(Buffer& b, double peak) {
  double top = 0;
  for (double v : b) top = std::max(top, std::abs(v));
  if (top > 0)
    for (double& v : b) v *= peak / top;
}

// Fades the last `seconds` to silence so an effect never ends on a step.
void FadeOut(Buffer& b, double seconds) {
  const size_t n = std::min(b.size(), Samples(seconds));
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / n;
}

bool Write(const std::string& dir, const std::string& name, const Buffer& b, bool loop) {
  std::vector<int16_t> samples(b.size());
  double sumSquares = 0, peak = 0, largestStep = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
    sumSquares += b[i] * b[i];
    peak = std::max(peak, std::abs(b[i]));
    if (i > 0) largestStep = std::max(largestStep, std::abs(b[i] - b[i - 1]));
  }
  const double rms = std::sqrt(sumSquares / static_cast<double>(b.size()));
  std::printf("%-10s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS", name.c_str(),
              static_cast<double>(b.size()) / kRate, 20 * std::log10(peak), 20 * std::log10(rms));
  if (loop)
    std::printf("  seam step %.4f (largest step %.4f)", std::abs(b.front() - b.back()),
                largestStep);
  std::printf("\n");
  if (peak > 0.99) {
    std::fprintf(stderr, "%s clips (peak %.3f)\n", name.c_str(), peak);
    return false;
  }
  auto made = lancers::AudioClip::FromSamples(name, 1, kRate, std::move(samples));
  std::string error;
  if (!made.ok() || !lancers::WriteWav(dir + "/" + name + ".wav", *made.clip, error)) {
    std::fprintf(stderr, "%s\n", made.ok() ? error.c_str() : made.error.c_str());
    return false;
  }
  return true;
}

// ---- The music ------------------------------------------------------------------------------

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr int kBars = 16;      // four sections of four bars: 32 s
constexpr double kBar = 4 * kBeat;

struct Chord {
  int bass;
  int tones[3];
};
// I vi IV V twice, then IV V iii vi and ii V I V, which leads back round to the start.
const Chord kChords[kBars] = {
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}},
    {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {55, 59, 64}}, {45, {57, 60, 64}},
    {38, {57, 62, 65}}, {43, {55, 59, 62}}, {48, {60, 64, 67}}, {43, {55, 59, 62}},
};

struct Note {
  int bar;
  double beat, beats;
  int pitch;
};
// The tune: a theme, its answer an octave up, a calm middle and a return that varies the theme.
const Note kMelody[] = {
    {0, 0, 1, 76},     {0, 1, .5, 79},   {0, 1.5, .5, 76},  {0, 2, 1, 74},    {0, 3, 1, 72},
    {1, 0, 1, 69},     {1, 1, .5, 72},   {1, 1.5, 1.5, 76}, {1, 3, .5, 74},   {1, 3.5, .5, 72},
    {2, 0, 1.5, 69},   {2, 1.5, .5, 72}, {2, 2, 1, 77},     {2, 3, 1, 76},    {3, 0, 2, 74},
    {3, 2, 1, 71},     {3, 3, 1, 67},    {4, 0, 1, 76},     {4, 1, .5, 79},   {4, 1.5, 1.5, 84},
    {4, 3, .5, 83},    {4, 3.5, .5, 79}, {5, 0, 1.5, 81},   {5, 1.5, .5, 79}, {5, 2, 1, 76},
    {5, 3, 1, 72},     {6, 0, 1, 77},    {6, 1, 1, 81},     {6, 2, .5, 79},   {6, 2.5, .5, 77},
    {6, 3, 1, 76},     {7, 0, 1, 74},    {7, 1, .5, 76},    {7, 1.5, .5, 74}, {7, 2, 2, 71},
    {8, 0, 2, 72},     {8, 2, 1, 69},    {8, 3, 1, 72},     {9, 0, 2, 74},    {9, 2, 1, 71},
    {9, 3, 1, 74},     {10, 0, 1.5, 76}, {10, 1.5, .5, 79}, {10, 2, 1, 83},   {10, 3, 1, 79},
    {11, 0, 3, 81},    {11, 3, 1, 76},   {12, 0, 1, 77},    {12, 1, .5, 76},  {12, 1.5, .5, 74},
    {12, 2, 1, 69},    {12, 3, 1, 74},   {13, 0, 1, 71},    {13, 1, .5, 74},  {13, 1.5, 1.5, 79},
    {13, 3, 1, 77},    {14, 0, 1.5, 76}, {14, 1.5, .5, 74}, {14, 2, 1, 72},   {14, 3, .5, 76},
    {14, 3.5, .5, 79}, {15, 0, 3, 74},   {15, 3, 1, 71},
};

Buffer Music(lancers::Random& rng) {
  const double length = kBars * kBar;
  Buffer pads(Samples(length)), bass(Samples(length)), lead(Samples(length)),
      drums(Samples(length));
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar];
    const double at = bar * kBar;
    for (int tone : chord.tones) Add(pads, at, kBar + 0.3, Pad(Midi(tone), kBar + 0.3), true);
    // Root, a pushed root, the fifth and an octave pick-up; the middle section walks in quarters.
    const bool middle = bar >= 8 && bar < 12;
    const struct {
      double beat, beats;
      int step;
    } pattern[] = {{0, .9, 0}, {1.5, .45, 0}, {2, .9, 7}, {3.5, .45, 12}},
      walk[] = {{0, .9, 0}, {1, .9, 7}, {2, .9, 12}, {3, .9, 7}};
    for (const auto& n : middle ? walk : pattern)
      Add(bass, at + n.beat * kBeat, n.beats * kBeat,
          Bass(Midi(chord.bass + n.step), n.beats * kBeat), true);
    // A quiet eighth-note arpeggio in the second half keeps it moving without the tune.
    if (bar >= 8)
      for (int e = 0; e < 8; ++e) {
        const int tone = chord.tones[(e % 4 == 3) ? 1 : e % 4 % 3] + 12;
        Add(
            lead, at + e * kBeat / 2, 0.6,
            [f = Midi(tone)](double t) { return 0.16 * Bell(f, 9, 0.4)(t); }, true);
      }
    // Soft kick on one and three after the first section; a brushed tick on the off-beats.
    for (int beat = 0; beat < 4; ++beat) {
      if (bar >= 4 && beat % 2 == 0) Add(drums, at + beat * kBeat, 0.35, Kick(), true);
      Buffer tick = Noise(rng, 0.06);
      HighPass(tick, 4000);
      for (size_t i = 0; i < tick.size(); ++i)
        tick[i] *= std::exp(-static_cast<double>(i) / kRate * 60) * 0.6;
      Add(drums, at + (beat + 0.5) * kBeat, 0.06, Play(tick), true);
    }
  }
  for (const Note& n : kMelody)
    Add(
        lead, n.bar * kBar + n.beat * kBeat, n.beats * kBeat + 0.8,
        [&n](double t) {
          const double hold = n.beats * kBeat;
          const double release = t < hold ? 1.0 : std::exp(-(t - hold) * 8);
          return Bell(Midi(n.pitch), 2.2)(t) * release;
        },
        true);
  // A faint echo of the lead three eighths later, read round the loop so the seam stays whole.
  Buffer echoed = lead;
  const size_t delay = Samples(1.5 * kBeat);
  for (int tap = 1; tap <= 3; ++tap)
    for (size_t i = 0; i < lead.size(); ++i)
      echoed[i] += std::pow(0.3, tap) * lead[(i + lead.size() * tap - delay * tap) % lead.size()];
  Buffer mix(pads.size());
  for (size_t i = 0; i < mix.size(); ++i)
    mix[i] = 0.16 * pads[i] + 0.3 * bass[i] + 0.3 * echoed[i] + 0.22 * drums[i];
  Normalise(mix, 0.7);
  return mix;
}

// ---- The effects ----------------------------------------------------------------------------

Buffer Effect(double seconds) {
  return Buffer(Samples(seconds));
}

Buffer Click(lancers::Random& rng) {
  Buffer out = Effect(0.05), snap = Noise(rng, 0.05);
  HighPass(snap, 3000);
  Add(out, 0, 0.05, [&snap](double t) {
    const double tone = std::sin(kTwoPi * 1750 * t) * std::exp(-t * 110);
    return (tone + 0.5 * Play(snap)(t) * std::exp(-t * 500)) * Attack(t, 0.001);
  });
  FadeOut(out, 0.005);
  Normalise(out, 0.55);
  return out;
}

// A pencil scratch short enough to follow the stroke: cued at every new point of a stroke, it
// starts again only once it has ended (AudioManager::Play), so its soft edges join the next one.
Buffer Ink(lancers::Random& rng) {
  const double seconds = 0.28;
  Buffer grain = Noise(rng, seconds);
  HighPass(grain, 1800);
  LowPass(grain, 5200);
  Buffer out = Effect(seconds);
  Add(out, 0, seconds, [&grain, seconds](double t) {
    const double edge = std::min({1.0, t / 0.03, (seconds - t) / 0.03});
    const double flutter = 0.65 + 0.35 * std::abs(std::sin(kTwoPi * 17 * t));
    return Play(grain)(t) * std::max(edge, 0.0) * flutter;
  });
  Normalise(out, 0.32);
  return out;
}

Buffer HitLight(lancers::Random& rng) {
  Buffer out = Effect(0.18), tap = Noise(rng, 0.18);
  LowPass(tap, 2500);
  Add(out, 0, 0.18, [&tap](double t) {
    const double wood = std::sin(kTwoPi * (230 - 120 * t) * t) + 0.5 * std::sin(kTwoPi * 590 * t);
    return (0.7 * wood * std::exp(-t * 30) + 0.6 * Play(tap)(t) * std::exp(-t * 90)) *
           Attack(t, 0.002);
  });
  FadeOut(out, 0.02);
  Normalise(out, 0.6);
  return out;
}

Buffer HitHeavy(lancers::Random& rng) {
  Buffer out = Effect(0.45), crunch = Noise(rng, 0.45);
  LowPass(crunch, 1400);
  Add(out, 0, 0.45, [&crunch](double t) {
    const double thud = std::sin(kTwoPi * (55 * t + 45 * (1 - std::exp(-t * 12)) / 12));
    const double knock = 0.4 * std::sin(kTwoPi * 170 * t) * std::exp(-t * 25);
    return (thud * std::exp(-t * 9) + knock + 1.2 * Play(crunch)(t) * std::exp(-t * 16)) *
           Attack(t, 0.002);
  });
  FadeOut(out, 0.05);
  Normalise(out, 0.85);
  return out;
}

// A lance on a rider: a ringing metal strike over a short thump.
Buffer Spear(lancers::Random& rng) {
  Buffer out = Effect(0.7), scrape = Noise(rng, 0.7);
  HighPass(scrape, 2500);
  Add(out, 0, 0.7, [&scrape](double t) {
    const double partials[][3] = {{620, 1, 5}, {1660, .6, 7}, {2390, .4, 10}, {3310, .25, 14}};
    double ring = 0;
    for (const auto& p : partials) ring += p[1] * std::sin(kTwoPi * p[0] * t) * std::exp(-t * p[2]);
    const double thump = std::sin(kTwoPi * 110 * t) * std::exp(-t * 20);
    return (0.5 * ring + 0.8 * thump + 0.5 * Play(scrape)(t) * std::exp(-t * 45)) *
           Attack(t, 0.002);
  });
  FadeOut(out, 0.1);
  Normalise(out, 0.8);
  return out;
}

Buffer Coin() {
  Buffer out = Effect(0.4);
  Add(out, 0, 0.08, Bell(Midi(83), 10, 0.5));
  Add(out, 0.08, 0.32, Bell(Midi(88), 9, 0.5));
  FadeOut(out, 0.05);
  Normalise(out, 0.55);
  return out;
}

Buffer Win() {
  Buffer out = Effect(1.9);
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) Add(out, i * 0.12, 0.4, Bell(Midi(run[i]), 5));
  for (int tone : {72, 76, 79, 84}) Add(out, 0.36, 1.54, Bell(Midi(tone), 2.4));
  Add(out, 0.36, 1.54, Bass(Midi(48), 1.5));
  FadeOut(out, 0.3);
  Normalise(out, 0.75);
  return out;
}

// Three steps down to a long low note that sags a little: a shrug more than a dirge.
Buffer Lose() {
  Buffer out = Effect(1.9);
  const int steps[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) Add(out, i * 0.3, 0.4, Bell(Midi(steps[i]), 4, 0.4));
  Add(out, 0.9, 1.0, [f = Midi(64)](double t) {
    const double sag = f * (1 - 0.03 * t) + 3 * std::sin(kTwoPi * 5 * t) * t;
    return std::sin(kTwoPi * sag * t) * std::exp(-t * 2.5) * Attack(t, 0.01);
  });
  Add(out, 0.9, 1.0, Bass(Midi(40), 1.0));
  FadeOut(out, 0.3);
  Normalise(out, 0.7);
  return out;
}

Buffer Cannon(lancers::Random& rng) {
  Buffer out = Effect(0.9), blast = Noise(rng, 0.9), crack = blast;
  LowPass(blast, 500);
  HighPass(crack, 2000);
  Add(out, 0, 0.9, [&blast, &crack](double t) {
    const double boom = std::sin(kTwoPi * (38 * t + 100 * (1 - std::exp(-t * 9)) / 9));
    return (boom * std::exp(-t * 5) + 2.5 * Play(blast)(t) * std::exp(-t * 8) +
            0.6 * Play(crack)(t) * std::exp(-t * 70)) *
           Attack(t, 0.002);
  });
  FadeOut(out, 0.15);
  Normalise(out, 0.9);
  return out;
}

Buffer Upgrade() {
  Buffer out = Effect(0.8);
  const int run[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) Add(out, i * 0.07, 0.8 - i * 0.07, Bell(Midi(run[i]), 5, 1.2));
  FadeOut(out, 0.15);
  Normalise(out, 0.6);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "assets/sounds";
  lancers::Random rng(2026);
  bool ok = true;
  ok &= Write(dir, "click", Click(rng), false);
  ok &= Write(dir, "ink", Ink(rng), false);
  ok &= Write(dir, "hit_light", HitLight(rng), false);
  ok &= Write(dir, "hit_heavy", HitHeavy(rng), false);
  ok &= Write(dir, "spear", Spear(rng), false);
  ok &= Write(dir, "coin", Coin(), false);
  ok &= Write(dir, "win", Win(), false);
  ok &= Write(dir, "lose", Lose(), false);
  ok &= Write(dir, "cannon", Cannon(rng), false);
  ok &= Write(dir, "upgrade", Upgrade(), false);
  ok &= Write(dir, "bgm", Music(rng), true);
  return ok ? 0 : 1;
}

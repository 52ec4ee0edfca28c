#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ParticleSystemOptions.h"
#include "platform/render/ParticleSystemParticle.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace lancers {

// A simple emitter of short-lived quads: a steady rate and timed bursts per cycle, a cone of
// directions, gravity, and size and colour that change linearly over each particle's life.
//
// The simulation runs in Update on game time (or real time with `unscaledTime`), headless too,
// so game logic and tests can count particles. Every random draw comes from the engine's random
// source, so a seeded run repeats exactly.
//
// Play semantics: Play starts a cycle (a no-op while already emitting); Stop ends emission but
// lets the live particles finish; isPlaying stays true until the last of them has died after a
// Stop or at the end of a one-shot cycle. Clear removes the live particles at once. Play, Stop
// and Clear also reach the particle systems on active children, so one call drives a nested
// effect. A system with playOnAwake plays every time its object is shown; hiding it stops and
// clears it.
//
// Local particles move in the object's frame: they follow its moves, turns and scale, and
// gravity is turned into that frame so it still pulls down the world. World particles leave
// in the direction the object's turn and mirroring give, at startSpeed in world units.
//
// Each particle draws as one quad in the world x-y plane, which faces the side-view cameras of
// the game; its size is in world units.
class ParticleSystem : public Renderer {
 public:
  // One cycle's length in seconds; bursts are timed within it (a burst timed after the end of
  // the cycle never fires).
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  // Fractions (0..1) by which a particle's speed and size may fall below the start values.
  float speedVariation = 0;
  float sizeVariation = 0;
  float startSize = 1;
  Color startColor = Color::White();
  // Multiples of the standard gravity (9.81 units/s² down the world y axis).
  float gravityModifier = 0;
  // Particles per second while emitting.
  float emissionRate = 10;
  std::vector<ParticleBurst> bursts;
  ParticleEmitAxis emitAxis = ParticleEmitAxis::Up;
  // Full opening angle of the emission cone in degrees; 0 emits straight along the axis.
  float spreadAngle = 25;
  // Size at the end of life as a multiple of the start size (linear in between).
  float endSizeFactor = 1;
  // The colour at the end of life multiplies the start colour, blending from white; the default
  // changes nothing and [1, 1, 1, 0] fades the particles out.
  Color endColor = Color::White();
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  bool unscaledTime = false;
  // A texture for the quads (a round one: "builtin:Circle"); null draws plain colour quads.
  std::shared_ptr<Sprite> texture;
  int sortingOrder = 0;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("duration", &ParticleSystem::duration, Positive{"the duration"})
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime, NotNegative{"the lifetime"})
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("speedVariation", &ParticleSystem::speedVariation, Fraction{"speedVariation"})
        .Field("sizeVariation", &ParticleSystem::sizeVariation, Fraction{"sizeVariation"})
        .Field("startSize", &ParticleSystem::startSize, NotNegative{"the size"})
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("emissionRate", &ParticleSystem::emissionRate, NotNegative{"the emission rate"})
        .Field("bursts", &ParticleSystem::bursts)
        .Field("emitAxis", &ParticleSystem::emitAxis)
        .Field("spreadAngle", &ParticleSystem::spreadAngle, &ParticleSystem::CheckSpread)
        .Field("endSizeFactor", &ParticleSystem::endSizeFactor, NotNegative{"endSizeFactor"})
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles, &ParticleSystem::CheckMax)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("unscaledTime", &ParticleSystem::unscaledTime)
        .Field("texture", &ParticleSystem::texture)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear)
        .Op("Emit", &ParticleSystem::Emit);
  }

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now, whether or not the system is playing (up to maxParticles).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<ParticleSystemParticle>& particles() const { return particles_; }
  // Where a particle is in the world, whatever the simulation space.
  Vector3 WorldPosition(const ParticleSystemParticle& p) const;
  Color ColorOf(const ParticleSystemParticle& p) const;
  float SizeOf(const ParticleSystemParticle& p) const;
  // The world box around the live particles' quads; an empty box at the object without any.
  Bounds bounds() const override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CollectDraw(render_backend::DrawList& list, RenderContext& context) override;

 private:
  static std::string CheckSpread(const float& degrees);
  static std::string CheckMax(const int& count);
  struct Positive {
    const char* what;
    std::string operator()(const float& v) const;
  };
  struct NotNegative {
    const char* what;
    std::string operator()(const float& v) const;
  };
  struct Fraction {
    const char* what;
    std::string operator()(const float& v) const;
  };

  void PlaySelf();
  void StopSelf();
  void ClearSelf();
  void Simulate(float dt);
  void AdvanceCycle(float dt);
  void FireBursts(float lived, float along);
  // `lived`: how much of this frame the particle has already flown; `along`: where between the
  // emitter's place last frame (0) and now (1) it left, so a moving emitter leaves a trail
  // instead of one clump per frame.
  void EmitOne(float lived, float along);
  Vector3 DrawDirection();
  Vector3 WorldDirection(Vector3 local) const;

  std::vector<ParticleSystemParticle> particles_;
  std::vector<bool> burstFired_;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  Vector3 lastEmitterPosition_{0, 0, 0};
  bool hasLastEmitterPosition_ = false;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace lancers

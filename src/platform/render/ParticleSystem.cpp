#include "platform/render/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render_backend/DrawList.h"
#include "platform/system_backend/Random.h"

namespace lancers {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
constexpr float kShortestCycle = 0.001f;

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
}  // namespace

std::string ParticleSystem::Positive::operator()(const float& v) const {
  return v > 0 ? std::string() : fmt::format("{} must be above zero", what);
}
std::string ParticleSystem::NotNegative::operator()(const float& v) const {
  return v >= 0 ? std::string() : fmt::format("{} must not be negative", what);
}
std::string ParticleSystem::Fraction::operator()(const float& v) const {
  return v >= 0 && v <= 1 ? std::string() : fmt::format("{} must be between 0 and 1", what);
}
std::string ParticleSystem::CheckSpread(const float& degrees) {
  return degrees >= 0 && degrees <= 360 ? std::string()
                                        : std::string("the spread angle must be 0 to 360 degrees");
}
std::string ParticleSystem::CheckMax(const int& count) {
  return count >= 0 ? std::string() : std::string("maxParticles must not be negative");
}

// This system first, also when its object is hidden, then the systems on active children.
void ParticleSystem::Play() {
  PlaySelf();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (p != this) p->PlaySelf();
}
void ParticleSystem::Stop() {
  StopSelf();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (p != this) p->StopSelf();
}
void ParticleSystem::Clear() {
  ClearSelf();
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (p != this) p->ClearSelf();
}

void ParticleSystem::PlaySelf() {
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  burstFired_.assign(bursts.size(), false);
  hasLastEmitterPosition_ = false;  // no trail from wherever the object was before
}

void ParticleSystem::StopSelf() {
  emitting_ = false;
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(0, 1);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  emitting_ = false;
  ClearSelf();
}

void ParticleSystem::Update() {
  float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (dt <= 0) return;
  // Most systems sit idle (a copy of a hit effect on every piece); they cost nothing.
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    hasLastEmitterPosition_ = false;
    return;
  }
  Simulate(dt);
  if (emitting_) AdvanceCycle(dt);
  lastEmitterPosition_ = transform().position();
  hasLastEmitterPosition_ = true;
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
  Vector3 gravity{0, -kGravity * gravityModifier, 0};
  if (simulationSpace == ParticleSimulationSpace::Local)
    gravity = transform().InverseTransformDirection(gravity);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const ParticleSystemParticle& p) { return p.age >= p.lifetime; });
}

// Moves the cycle clock on and emits what falls due: the steady rate and bursts whose time has
// come. At the end of a cycle a looping system starts the next one; a one-shot system stops
// emitting and lets its particles finish.
void ParticleSystem::AdvanceCycle(float dt) {
  // Scene data cannot hold a cycle of zero length, but code may set one; keep the loop finite.
  const float length = std::max(duration, kShortestCycle);
  float left = dt;
  while (left > 0 && emitting_) {
    float step = std::max(0.0f, std::min(left, length - cycleTime_));
    float start = dt - left;
    left -= step;
    // Landing exactly on the end keeps rounding from leaving a sliver of a cycle.
    cycleTime_ = left > 0 ? length : cycleTime_ + step;
    rateCarry_ += emissionRate * step;
    int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    // Spread the steady emission evenly over the part of the frame it fell in.
    for (int i = 0; i < due; ++i) {
      float at = start + step * static_cast<float>(i + 1) / static_cast<float>(due);
      EmitOne(dt - at, at / dt);
    }
    FireBursts(left, (dt - left) / dt);
    if (cycleTime_ >= length) {
      if (!looping) {
        emitting_ = false;
        break;
      }
      cycleTime_ = 0;
      burstFired_.assign(bursts.size(), false);
    }
  }
}

void ParticleSystem::FireBursts(float lived, float along) {
  burstFired_.resize(bursts.size(), false);
  for (size_t i = 0; i < bursts.size(); ++i) {
    if (burstFired_[i] || bursts[i].time > cycleTime_) continue;
    burstFired_[i] = true;
    for (int k = 0; k < bursts[i].count; ++k) EmitOne(lived, along);
  }
}

// A direction in the object's frame, uniform in angle within the cone around the emit axis.
Vector3 ParticleSystem::DrawDirection() {
  Random& random = gameObject().engine()->random();
  float half = spreadAngle * 0.5f * kPi / 180.0f;
  if (emitAxis == ParticleEmitAxis::Fan) {
    float a = random.Range(-half, half);
    return {-std::sin(a), std::cos(a), 0};
  }
  float polar = random.Range(0.0f, half);
  float around = random.Range(0.0f, 2 * kPi);
  float side = std::sin(polar);
  if (emitAxis == ParticleEmitAxis::Forward)
    return {side * std::cos(around), side * std::sin(around), std::cos(polar)};
  return {side * std::cos(around), std::cos(polar), side * std::sin(around)};
}

// The object's scale takes part, so a mirrored object (an opponent's cart with scale −1 in x)
// sends world particles the mirrored way, as it does its local ones; the speed stays the same.
Vector3 ParticleSystem::WorldDirection(Vector3 local) const {
  const Vector3 through = transform().TransformVector(local);
  const float length = glm::length(through);
  if (length > 1e-6f) return through / length;
  return transform().TransformDirection(local);  // a flattened object: keep the turn alone
}

void ParticleSystem::EmitOne(float lived, float along) {
  if (particleCount() >= maxParticles) return;
  Random& random = gameObject().engine()->random();
  Vector3 direction = DrawDirection();
  float speed = startSpeed * (1 - speedVariation * random.Value());
  ParticleSystemParticle p;
  p.lifetime = startLifetime;
  p.size = startSize * (1 - sizeVariation * random.Value());
  p.velocity = direction * speed;
  if (simulationSpace == ParticleSimulationSpace::World) {
    Vector3 now = transform().position();
    Vector3 before = hasLastEmitterPosition_ ? lastEmitterPosition_ : now;
    p.position = before + (now - before) * along;
    p.velocity = WorldDirection(direction) * speed;
  }
  p.age = lived;
  p.position += p.velocity * lived;
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const ParticleSystemParticle& p) const {
  if (simulationSpace == ParticleSimulationSpace::World) return p.position;
  return transform().TransformPoint(p.position);
}

Color ParticleSystem::ColorOf(const ParticleSystemParticle& p) const {
  return Multiply(startColor, Lerp(Color::White(), endColor, p.lifeFraction()));
}

float ParticleSystem::SizeOf(const ParticleSystemParticle& p) const {
  return p.size * (1 + (endSizeFactor - 1) * p.lifeFraction());
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  Vector3 lo = WorldPosition(particles_.front()), hi = lo;
  for (const auto& p : particles_) {
    const Vector3 at = WorldPosition(p);
    const float half = SizeOf(p) * 0.5f;
    lo = glm::min(lo, at - Vector3(half, half, 0));
    hi = glm::max(hi, at + Vector3(half, half, 0));
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

void ParticleSystem::CollectDraw(render_backend::DrawList& list, RenderContext& context) {
  render_backend::TextureId textureId;
  if (texture) textureId = context.TextureFor(*texture);
  for (const auto& p : particles_) {
    render_backend::SpriteItem item;
    item.texture = textureId;
    float size = SizeOf(p);
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), WorldPosition(p)), {size, size, 1});
    item.colour = ColorOf(p).ToVec4();
    item.sortingOrder = sortingOrder;
    list.blended.emplace_back(item);
  }
}

}  // namespace lancers

/*
 * Plays a list of session events into the engine as real time reaches them. ApplyDue walks the
 * list with next_ and hands each due event to Apply, which maps world positions to pixels and then
 * routes the event to Input, the click hook, a component operation or Engine::Quit. Problems
 * travel back as text, and ApplyDue adds the file and line. Pointer, touch and key events are
 * merely queued in Input, so they take effect at its next BeginFrame.
 */
#include "platform/input/SessionPlayer.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/SessionHooks.h"

namespace lancers {
namespace {

// Writes to the output only for a world position that could be mapped, so the caller must copy the
// event there first.
std::string ToScreen(const SessionHooks& hooks, const SessionEvent& event, SessionEvent& out) {
  if (event.space != CoordinateSpace::World) return {};
  if (!hooks.worldToScreen) return "a \"world\" position needs a camera, and none is bound";
  std::optional<Vector2> screen = hooks.worldToScreen(event.position);
  if (!screen) return "a \"world\" position needs a camera, and the scene has none";
  out.space = CoordinateSpace::Screen;
  out.position = *screen;
  return {};
}

std::string Call(Engine& engine, const SessionEvent& event) {
  // Relies on the single dot that ReadCall enforces: "A.B" splits into "A" and "B".
  const size_t dot = event.text.find('.');
  const std::string typeName = event.text.substr(0, dot), opName = event.text.substr(dot + 1);
  Component* target = engine.activeScene().FindObjectOfTypeName(typeName);
  // Managers kept across scene loads (an SDK's entry object) are reachable too.
  if (!target) target = engine.persistentScene().FindObjectOfTypeName(typeName);
  if (!target) return "the active scene has no active " + typeName + " for " + event.text;
  const OpInfo* op = target->type().FindOp(opName);
  if (!op) return typeName + " has no operation \"" + opName + "\"";
  // False here means the argument was not accepted by the operation.
  if (!CallOp(*op, *target, event.arg)) return "the \"arg\" does not suit " + event.text;
  return {};
}

}  // namespace

SessionPlayer::SessionPlayer(std::vector<SessionEvent> events, std::string file)
    : events_(std::move(events)), file_(std::move(file)) {}

std::string SessionPlayer::ApplyDue(Engine& engine, const SessionHooks& hooks, double now,
                                    std::vector<SessionEvent>& applied) {
  // Stops at the first event not yet due, so the list must be sorted by time. With times 1, 2, 1.5
  // the last one waits until 2.
  while (next_ < events_.size() && events_[next_].t <= now) {
    // The index moves on before the event is applied, so a failed event is not retried; another
    // call would continue after it.
    const SessionEvent& event = events_[next_++];
    SessionEvent asApplied;
    std::string problem = Apply(engine, hooks, event, asApplied);
    if (!problem.empty()) return file_ + ":" + std::to_string(event.line) + ": " + problem;
    applied.push_back(std::move(asApplied));
  }
  return {};
}

std::string SessionPlayer::Apply(Engine& engine, const SessionHooks& hooks,
                                 const SessionEvent& event, SessionEvent& asApplied) {
  asApplied = event;
  // Must precede the switch, because Input takes screen pixels.
  if (std::string problem = ToScreen(hooks, event, asApplied); !problem.empty()) return problem;
  Input& input = engine.input();
  const bool hasPosition = asApplied.space == CoordinateSpace::Screen;
  switch (event.kind) {
    case SessionEventKind::Pointer:
      if (event.pointer == PointerAction::Down)
        input.PointerDown(asApplied.position);
      else if (event.pointer == PointerAction::Move)
        input.PointerMove(asApplied.position);
      else {
        // PointerUp takes no position, so a move is queued first to make the release land at the
        // given point.
        if (hasPosition) input.PointerMove(asApplied.position);
        input.PointerUp();
      }
      return {};
    case SessionEventKind::Touch:
      input.TouchEvent(event.finger, event.touchPhase, asApplied.position);
      return {};
    case SessionEventKind::Key:
      input.KeyEvent(event.text, event.keyDown);
      return {};
    case SessionEventKind::Click:
      if (!hooks.click) return "\"click\" needs the screens, and none are bound";
      return hooks.click(event.text);
    case SessionEventKind::Call:
      return Call(engine, event);
    case SessionEventKind::Quit:
      engine.Quit();
      return {};
  }
  return {};
}

}  // namespace lancers

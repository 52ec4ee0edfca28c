/*
 * Turns recorded strokes into cart templates by playing them through the real match on a headless
 * engine and saving the cart that results. Execute loads the stroke library, picks the entries,
 * makes a scratch folder and checks blueprints and scene, then draws each entry on a Stage of its
 * own and writes it as one JSON file. Stages must not overlap, because they share the process-wide
 * GameData cache and Prefs. An entry that yields no usable cart is reported and passed over, while
 * a failed write ends the run.
 */
#include "app/AuthorCommand.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <system_error>

#include "app/RegisterTypes.h"
#include "app/SessionHookBinding.h"
#include "app/StoreGuard.h"
#include "app/StrokeDriver.h"
#include "app/StrokeLibrary.h"
#include "drawing/Cart.h"
#include "drawing/Draw.h"
#include "drawing/Piece.h"
#include "match/GameController.h"
#include "match/SaveGame.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneWriter.h"
#include "platform/core/Transform.h"
#include "platform/input/SessionPump.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/system/DataDir.h"
#include "platform/system/Log.h"
#include "platform/system/Prefs.h"
#include "services/GameData.h"
#include "services/ServicesSetup.h"

namespace lancers {
namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
// Seed and frame step are the same for every entry, so an entry's result does not hang on its
// place in the run.
constexpr uint64_t kSeed = 1;

// What drawing one entry came to.
struct Outcome {
  bool written = false;
  std::string problem;             // why nothing was written
  std::vector<std::string> notes;  // written, but worth a look
  // Scene objects the cart referred to, written as null (a rider finds its camera again at
  // start, for one).
  std::vector<std::string> dropped;
};

// True when a fixed joint on the part itself leads to a piece in the cart's list. Joints that sit
// on the other piece and point back here are not looked at, and joints without a connected body,
// or to a body with no Piece, are passed over.
bool Holds(const Piece& part, const Cart& cart) {
  for (FixedJoint2D* joint : part.gameObject().GetComponents<FixedJoint2D>()) {
    if (!joint->connectedBody()) continue;
    Piece* other = joint->connectedBody()->gameObject().GetComponent<Piece>();
    if (!other) continue;
    for (const Ref<Piece>& piece : cart.pieces)
      if (piece.get() == other) return true;
  }
  return false;
}

std::string Point(Vector2 p) {
  return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

// Writes beside the target and renames, so a failed write leaves the old file as it was.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text,
                         std::string& error) {
  // The temporary stays in the target's folder, so the rename never has to cross file systems:
  // "a.json" is first written as "a.json.writing".
  std::filesystem::path temporary = path;
  temporary += ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the last buffered bytes, so the stream is tested only afterwards; a full
    // disk may show up no earlier than here.
    out.close();
    if (!out) {
      error = "cannot write " + temporary.string();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    // The message above is built first because this call overwrites ec.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

// The headless engine one entry is drawn on; nothing of one entry reaches the next.
class Stage {
 public:
  // Readies an engine with the types registered but no services, scene or input. That is enough
  // for loading templates, as CheckBlueprints does; Frames on a running match and strokes() need
  // Open first.
  Stage(const AuthorArgs& args, const std::string& dataDir) {
    GameData::ResetCache();
    EngineOptions options;
    options.headless = true;
    options.frameDt = kFrameDt;
    options.seed = kSeed;
    options.assetDir = args.assetDir;
    // The scratch store must exist, or the log would name a store that is never used.
    EnsureDirectory(dataDir);
    options.dataDir = dataDir;
    engine_ = std::make_unique<Engine>(options);
    RegisterAllTypes(engine_->registry());
    engine_->screen() = {540, 960, false};
  }
  ~Stage() {
    // Torn down in reverse order of making: the driver was built on the pump and the engine, and
    // the pump on the engine. The cache is reset last, once no engine is left to use it.
    strokes_.reset();
    pump_.reset();
    engine_.reset();
    GameData::ResetCache();
  }

  Engine& engine() { return *engine_; }

  // Services, the progress record the drawing reads its ink from, the scene and the input.
  std::string Open(const std::string& scene, int inkLevel) {
    if (std::string problem = SetUpServices(*engine_, {AdAnswer::Decline, ""}); !problem.empty())
      return problem;
    // The record has to be saved before the scene loads, so the match starts with this entry's ink
    // level and not that of a fresh save.
    SaveGame record;
    record.lvlInk = inkLevel;
    Prefs::SetString(GameController::kSettingsKey, JsonRecord::ToJson(record));
    Prefs::Save();
    if (auto error = engine_->scenes().LoadSceneNow(scene)) return *error;
    pump_ = std::make_unique<SessionPump>(*engine_);
    BindSessionHooks(*engine_, pump_->hooks());
    pump_->Install();
    // Made last, since the driver works through the installed pump. An empty string from Open
    // means that all of it is ready.
    strokes_ = std::make_unique<StrokeDriver>(*engine_, *pump_, kFrameDt);
    return {};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrameDt);
  }
  StrokeDriver& strokes() { return *strokes_; }

 private:
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SessionPump> pump_;
  std::unique_ptr<StrokeDriver> strokes_;
};

class Author {
 public:
  Author(const AuthorArgs& args, std::ostream& out, std::ostream& err)
      : args_(args), out_(out), err_(err) {}

  // Bad arguments return before a scratch folder exists. From MakeScratch on, each step runs only
  // if the one before it succeeded, while the stderr setting, the log file and the scratch folder
  // are dealt with whatever the status.
  int Execute() {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::optional<StrokeLibrary> library =
        StrokeLibrary::Load(args_.strokesFile, args_.blueprint, error);
    if (!library) return Fail(error);
    // The pointers lead into library, which must stay alive and unchanged until the run ends.
    std::vector<const StrokeEntry*> chosen;
    if (int status = Choose(*library, chosen); status != kAuthorOk) return status;
    if (args_.outDir.empty()) return Fail("--out: no folder given for the templates");
    if (std::string problem = EnsureDirectory(args_.outDir); !problem.empty())
      return Fail("--out: " + problem);
    if (!args_.logFile.empty()) {
      // The log must not be the player's own store file, so the clash is checked before the log is
      // opened.
      const std::string store =
          StoreFileIn(args_.dataDir.empty() ? DefaultDataDir() : args_.dataDir);
      if (std::string clash = StoreClash("--log", args_.logFile, store); !clash.empty())
        return Fail(clash);
      if (!Log::OpenFile(args_.logFile, &error)) return Fail("--log: " + error);
    }

    const bool stderrWas = Log::StderrEnabled();
    Log::SetStderrEnabled(false);
    int status = MakeScratch();
    if (status == kAuthorOk) status = CheckBlueprints(chosen);
    if (status == kAuthorOk) status = AuthorAll(chosen);
    Log::SetStderrEnabled(stderrWas);
    // CloseFile runs even after a failed step, but its own failure replaces the status only when
    // all else went well, so the first cause is kept.
    if (!args_.logFile.empty() && !Log::CloseFile() && status == kAuthorOk) {
      err_ << "author: --log: cannot write " << args_.logFile << "\n";
      status = kAuthorWriteFailed;
    }
    RemoveScratch();
    // Bad input is found before anything is drawn, so there is nothing to sum up. A write failure
    // still prints the summary, as earlier carts may already be in the folder.
    if (status == kAuthorBadInput) return status;

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Summarize(chosen.size(), seconds);
    if (status != kAuthorOk) return status;
    return notWritten_.empty() ? kAuthorOk : kAuthorSomeNotWritten;
  }

 private:
  int Fail(const std::string& message) {
    err_ << "author: " << message << "\n";
    return kAuthorBadInput;
  }

  // With no names given, the whole library is chosen. Otherwise one unknown name fails the run,
  // repeated names count once, and the result follows the library's order: asking for b, a, b
  // gives a, b if the library lists a first.
  int Choose(const StrokeLibrary& library, std::vector<const StrokeEntry*>& chosen) {
    if (args_.only.empty()) {
      for (const StrokeEntry& entry : library.carts) chosen.push_back(&entry);
      return kAuthorOk;
    }
    std::set<std::string> wanted(args_.only.begin(), args_.only.end());
    for (const std::string& name : wanted) {
      const bool known = std::any_of(library.carts.begin(), library.carts.end(),
                                     [&](const StrokeEntry& e) { return e.name == name; });
      if (!known)
        return Fail("--only: " + args_.strokesFile + " has no entry named \"" + name + "\"");
    }
    for (const StrokeEntry& entry : library.carts)
      if (wanted.count(entry.name)) chosen.push_back(&entry);
    return kAuthorOk;
  }

  int MakeScratch() {
    // The match reads and saves progress; it must never touch the player's own saves.
    const auto base = std::filesystem::temp_directory_path();
    for (int n = 0; n < 1000; ++n) {
      std::filesystem::path candidate = base / fmt::format("lancers-author-{}-{}", getpid(), n);
      std::error_code ec;
      // This is true only when the folder was newly made, so one left by another run is never
      // taken over; the next number is tried instead.
      if (std::filesystem::create_directory(candidate, ec)) {
        scratch_ = candidate;
        return kAuthorOk;
      }
    }
    err_ << "author: cannot make a scratch folder under " << base.string() << "\n";
    return kAuthorWriteFailed;
  }

  void RemoveScratch() {
    // The path is empty when MakeScratch failed, and then there is nothing to remove.
    if (scratch_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  // Each entry gets its own store, such as <scratch>/3 for index 3, so progress saved while
  // drawing one cart cannot reach the next.
  std::string DataDirFor(size_t index) const { return (scratch_ / std::to_string(index)).string(); }

  // Every blueprint named, and the scene, before drawing anything: bad input stops the whole
  // run, not the 200th entry.
  int CheckBlueprints(const std::vector<const StrokeEntry*>& chosen) {
    std::set<std::string> seen;
    // The large index keeps the probe's store apart from those of the entries. The probe is gone
    // when this method returns, before AuthorAll makes its first Stage.
    Stage probe(args_, DataDirFor(999999));
    for (const StrokeEntry* entry : chosen) {
      // A blueprint is loaded once, however many entries name it, so an error points at the first
      // entry that uses it.
      if (!seen.insert(entry->blueprint).second) continue;
      std::shared_ptr<Template> tpl = Resources::LoadTemplate(entry->blueprint);
      const std::string where = args_.strokesFile + ": " + entry->where + ": ";
      if (!tpl)
        return Fail(where + "unknown blueprint \"" + entry->blueprint +
                    "\" (no loadable template Resources/" + entry->blueprint + ".json)");
      if (!tpl->root().GetComponent<Cart>())
        return Fail(where + "the blueprint \"" + entry->blueprint +
                    "\" is no cart (its root has no Cart)");
    }
    if (auto error = probe.engine().scenes().LoadSceneNow(args_.scene))
      return Fail("--scene: " + *error);
    return kAuthorOk;
  }

  int AuthorAll(const std::vector<const StrokeEntry*>& chosen) {
    for (size_t i = 0; i < chosen.size(); ++i) {
      const StrokeEntry& entry = *chosen[i];
      ShowProgress(i, chosen.size(), entry.name);
      std::string text;
      // The text is filled only when outcome.written is true; otherwise outcome.problem says why
      // not.
      Outcome outcome = DrawEntry(entry, DataDirFor(i), text);
      if (outcome.written) {
        std::string error;
        if (!WriteFileAtomically(std::filesystem::path(args_.outDir) / (entry.name + ".json"), text,
                                 error)) {
          // The bar is wiped first so that the message starts on an empty line.
          ClearProgress();
          err_ << "author: " << entry.name << ": " << error << "\n";
          return kAuthorWriteFailed;
        }
        ++written_;
      } else {
        ClearProgress();
        err_ << "author: " << entry.name << ": no usable cart (" << outcome.problem
             << "); not written\n";
        notWritten_.push_back(entry.name + " (" + outcome.problem + ")");
      }
      for (const std::string& note : outcome.notes) notes_.push_back(entry.name + ": " + note);
      for (const std::string& path : outcome.dropped) ++dropped_[path];
    }
    ShowProgress(chosen.size(), chosen.size(), "");
    ClearProgress();
    return kAuthorOk;
  }

  Outcome DrawEntry(const StrokeEntry& entry, const std::string& dataDir, std::string& text) {
    Outcome outcome;
    Stage stage(args_, dataDir);
    if (std::string problem = stage.Open(args_.scene, entry.inkLevel); !problem.empty()) {
      outcome.problem = "the scene did not start: " + problem;
      return outcome;
    }
    stage.Frames(2);
    GameController* controller = GameController::inst.get();
    lancers::Draw* draw = controller ? controller->drawSystem.get() : nullptr;
    if (!draw || !controller->levelManager) {
      outcome.problem = "the scene \"" + args_.scene +
                        "\" has no match controller with a drawing and a level setup";
      return outcome;
    }

    // Put the blueprint on the stage in place of the cart the match chose.
    controller->BeforePutPrefab();
    stage.Frames(1);
    std::shared_ptr<Template> blueprint = Resources::LoadTemplate(entry.blueprint);
    GameObject* put =
        blueprint ? Instantiate(*blueprint, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0)) : nullptr;
    Cart* cart = put ? put->GetComponent<Cart>() : nullptr;
    if (!cart) {
      outcome.problem = "the blueprint \"" + entry.blueprint + "\" did not load";
      return outcome;
    }
    // The drawing has to point at the new cart before AfterPutPrefab runs.
    draw->cart = cart;
    controller->AfterPutPrefab();
    stage.Frames(1);
    // Frames run while the strokes are drawn and the cart may be destroyed in one of them. The Ref
    // then reads as null, which the raw pointer would not show, so it is tested before cart is
    // used again.
    Ref<Cart> held = cart;
    const Vector3 at = cart->transform().position();
    // Read once before the first stroke, so all strokes share one origin even if the cart moves
    // while it is drawn.
    const Vector2 origin{at.x, at.y};

    for (size_t s = 0; s < entry.strokes.size(); ++s) {
      if (std::string problem = DrawStroke(stage, *draw, entry.strokes[s], origin, s + 1, outcome);
          !problem.empty()) {
        outcome.problem = problem;
        return outcome;
      }
    }
    if (!held) {
      outcome.problem = "the cart left the stage while it was drawn";
      return outcome;
    }

    draw->Activate();
    stage.Frames(1);
    int wheelsHeld = 0;
    // A wheel counts as held when it carries a fixed joint; empty references are skipped.
    for (const Ref<Piece>& wheel : cart->wheels)
      if (wheel && wheel->GetComponent<FixedJoint2D>()) ++wheelsHeld;
    const bool seatHeld = cart->seat && Holds(*cart->seat, *cart);
    // The least a usable cart needs is one held wheel and an attached seat. With two wheels, one
    // held is enough to be written with a note, while none held rejects the entry even if the seat
    // is fine.
    if (wheelsHeld == 0 || !seatHeld) {
      outcome.problem = wheelsHeld == 0 && !seatHeld ? "no wheel held, no seat attached"
                        : wheelsHeld == 0            ? "no wheel held"
                                                     : "no seat attached";
      return outcome;
    }
    if (wheelsHeld < static_cast<int>(cart->wheels.size()))
      outcome.notes.push_back(fmt::format("{} of {} wheels held; the others fall off at the start",
                                          wheelsHeld, cart->wheels.size()));

    controller->PostprocessPrefab();
    stage.Frames(1);  // the player's drive leaves at the end of the frame

    GameObject& root = cart->gameObject();
    // The template takes the entry's name, not the blueprint's, and moving the root to the origin
    // keeps its place on the stage out of the file.
    root.name = entry.name;
    root.transform().SetLocalPosition({0, 0, 0});
    std::vector<std::string> dropped;
    text = SceneWriter::DumpPacked(
        SceneWriter::WriteTemplate(root, &dropped, SceneWriter::FieldsWritten::ChangedOnly));
    outcome.dropped = std::move(dropped);
    outcome.written = true;
    return outcome;
  }

  // One stroke as a finger draws it, then the wait for its pieces to settle (so a wheel's reach
  // is read at its own size).
  std::string DrawStroke(Stage& stage, lancers::Draw& draw, const std::vector<Vector2>& stroke,
                         Vector2 origin, size_t number, Outcome& outcome) {
    // An empty return means the stroke was drawn. The NoStroke message reads the stroke's first
    // point, so a stroke must hold at least one.
    const StrokeDriver::Drawn drawn = stage.strokes().DrawStroke(draw, stroke, origin);
    switch (drawn.problem) {
      case StrokeDriver::Problem::InputFailed:
        return "the input failed: " + drawn.detail;
      case StrokeDriver::Problem::NoStroke:
        return fmt::format(
            "stroke {}: the press at {} started no stroke (a screen control is there, or the ink "
            "is spent)",
            number, Point(stroke.front()));
      case StrokeDriver::Problem::None:
        break;
    }
    // Running out of ink is a note and not a problem: the shortened stroke stays, and the checks
    // in DrawEntry decide whether the cart is usable.
    if (drawn.inkRanOut)
      outcome.notes.push_back(
          fmt::format("the ink ran out in stroke {}, which was cut short", number));
    return {};
  }

  void ShowProgress(size_t done, size_t total, const std::string& name) {
    // The test for zero also guards the division below.
    if (!args_.progress || total == 0) return;
    constexpr int kWidth = 30;
    // Multiplying before dividing keeps the integer fraction: 50 of 200 gives 1500 / 200 = 7
    // marks, where 50 / 200 alone would be 0.
    const int filled = static_cast<int>(kWidth * done / total);
    // The carriage return redraws the bar in place, and the escape sequence erases what a longer
    // name left behind.
    err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done
         << "/" << total << " " << name << "\033[K" << std::flush;
  }
  void ClearProgress() {
    if (args_.progress) err_ << "\r\033[K" << std::flush;
  }

  void Summarize(size_t total, double seconds) {
    // After a write failure the written and not written counts add up to less than the total,
    // because the remaining entries were never drawn.
    out_ << fmt::format("authored {} of {} carts into {} in {:.1f} s\n", written_, total,
                        args_.outDir, seconds);
    if (!notWritten_.empty()) {
      out_ << "not written (" << notWritten_.size() << "):\n";
      for (const std::string& line : notWritten_) out_ << "  " << line << "\n";
    }
    for (const auto& [path, count] : dropped_)
      out_ << fmt::format(
          "references to \"{}\" outside the cart written as null ({} of {} carts)\n", path, count,
          written_);
    if (!notes_.empty()) {
      out_ << "notes (" << notes_.size() << "):\n";
      for (const std::string& line : notes_) out_ << "  " << line << "\n";
    }
  }

  // Held by reference, as are both streams, so they must outlive the Author; RunAuthorCommand uses
  // it only within one expression.
  const AuthorArgs& args_;
  std::ostream& out_;
  std::ostream& err_;
  std::filesystem::path scratch_;
  // The tallies from here on are filled by AuthorAll and read by Summarize; notWritten_ also
  // decides the final status in Execute.
  size_t written_ = 0;
  std::vector<std::string> notWritten_;
  std::vector<std::string> notes_;
  std::map<std::string, int> dropped_;
};

}  // namespace

int RunAuthorCommand(const AuthorArgs& args, std::ostream& out, std::ostream& err) {
  return Author(args, out, err).Execute();
}

}  // namespace lancers

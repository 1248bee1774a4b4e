// The stage at its fullest (FullStage.h) under editing: rebuilding it from
// the scene data file as the main screen does when it opens, one frame of a
// drag (which must write no file), the frame of a drag release with 99 full
// slots (its save queued for the writer thread) next to a frame without
// one, the ray cast of one tap, and one edit's save with 99 full slots,
// queued and waited for, next to pugixml's own save of the same document
// written atomically (the ratios are of medians).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "FullStage.h"
#include "data/XmlValue.h"
#include "engine/base/AtomicFile.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/Physics2D.h"
#include "engine/world/WorldPointer.h"

namespace {

using namespace meow;
using meow::bench::FullStage;

// The screen point of a placed object's centre.
Vec2 ScreenPointOf(Friend& placed) {
  Vec3 corners[4];
  placed.GetGameObject()->GetComponent<BoxCollider2D>()->WorldCorners(corners);
  const Vec3 screen = Camera::Main()->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
  return {screen.x, screen.y};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_StageRebuild(benchmark::State& state) {
  FullStage stage(0, "stage-rebuild");
  if (!stage.Ready(state)) return;
  const uint64_t writes = AtomicFile::WriteCount(stage.PomletData());
  for (auto _ : state) {
    state.PauseTiming();
    Transform* root = stage.Manager().charTrRoot.Get();
    for (size_t i = 0; i < root->ChildCount(); ++i) GameObject::Destroy(root->GetChild(i)->GetGameObject());
    stage.Frame();
    stage.Manager().positionChanged = true;
    state.ResumeTiming();
    stage.Manager().Init();
    stage.Frame();  // the rebuilt objects start
  }
  state.counters["objects"] = stage.PlacedCount();
  state.counters["file_writes"] = static_cast<double>(AtomicFile::WriteCount(stage.PomletData()) - writes);
  if (stage.PlacedCount() != FullStage::kPlaced) state.SkipWithError("the rebuild lost objects");
}
BENCHMARK(BM_StageRebuild)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
  FullStage stage(0, "stage-drag");
  if (!stage.Ready(state)) return;
  Friend* placed = stage.Placed(7);  // a cat above the bottom panel
  Vec2 pointer = ScreenPointOf(*placed);
  GameObject* pressed = WorldPointer::HitAt(pointer);  // the front-most object there
  Transform* moved = pressed ? pressed->GetTransform()->Parent() : nullptr;
  if (!moved) {
    state.SkipWithError("no placed object under the pointer");
    return;
  }
  const Vec3 before = moved->LocalPosition();
  const uint64_t writes = AtomicFile::WriteCount(stage.PomletData());
  Input::QueuePointer(Input::PointerAction::Down, pointer);
  stage.Frame();
  pointer.x += 30;  // past the move threshold: from here on every frame moves the object
  Input::QueuePointer(Input::PointerAction::Move, pointer);
  stage.Frame();
  float step = 7;  // pixels a frame, back and forth
  for (auto _ : state) {
    pointer.x += step;
    step = -step;
    Input::QueuePointer(Input::PointerAction::Move, pointer);
    stage.Frame();
  }
  pointer.x += 50;
  Input::QueuePointer(Input::PointerAction::Move, pointer);
  stage.Frame();
  const uint64_t duringDrag = AtomicFile::WriteCount(stage.PomletData()) - writes;
  const bool objectMoved = moved->LocalPosition().x != before.x;
  Input::QueuePointer(Input::PointerAction::Up, pointer);
  stage.Frame();
  stage.Store().FlushSaves();  // the release's save is written off the frame
  state.counters["file_writes_during_drag"] = static_cast<double>(duringDrag);
  state.counters["file_writes_on_release"] =
      static_cast<double>(AtomicFile::WriteCount(stage.PomletData()) - writes - duringDrag);
  state.counters["object_moved"] = objectMoved ? 1 : 0;
  if (duringDrag != 0) state.SkipWithError("a drag frame wrote the scene data file");
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// What a drag release costs the main thread at the limits with 99 full
// slots: the whole frame of the release (the handlers, the position stored,
// the file's text made, the write handed to the writer thread), next to a
// frame of the same stage without one. Each sample waits untimed for the
// writer, so the disk work of one never overlaps the next.
void BM_DragRelease(benchmark::State& state) {
  FullStage stage(99, "stage-release");
  if (!stage.Ready(state)) return;
  Friend* placed = stage.Placed(7);
  Vec2 pointer = ScreenPointOf(*placed);
  if (!WorldPointer::HitAt(pointer)) {
    state.SkipWithError("no placed object under the pointer");
    return;
  }
  const uint64_t writes = AtomicFile::WriteCount(stage.PomletData());
  std::vector<double> releases, plain;
  float step = 40;
  for (auto _ : state) {
    Input::QueuePointer(Input::PointerAction::Down, pointer);
    stage.Frame();
    pointer.x += step;  // past the move threshold, back and forth
    step = -step;
    Input::QueuePointer(Input::PointerAction::Move, pointer);
    stage.Frame();
    auto start = Clock::now();
    stage.Frame();
    plain.push_back(Since(start));
    Input::QueuePointer(Input::PointerAction::Up, pointer);
    start = Clock::now();
    stage.Frame();
    const double release = Since(start);
    state.SetIterationTime(release);
    releases.push_back(release);
    stage.Store().FlushSaves();
  }
  // What opening the screen pays once after the files were read, so that
  // the first release costs no more than these.
  stage.Store().LoadXml();
  const auto start = Clock::now();
  stage.Store().PrepareQueuedSaves();
  const double prepare = Since(start);
  const double releaseMedian = Median(releases), plainMedian = Median(plain);
  state.counters["release_frame_median_ms"] = releaseMedian * 1e3;
  state.counters["plain_frame_median_ms"] = plainMedian * 1e3;
  state.counters["release_own_ms"] = (releaseMedian - plainMedian) * 1e3;
  state.counters["slots_printed_ahead_ms"] = prepare * 1e3;
  state.counters["file_writes_per_release"] =
      static_cast<double>(AtomicFile::WriteCount(stage.PomletData()) - writes) / static_cast<double>(state.iterations());
  if (stage.Store().RollbackCount(XmlDocuments::xmlFileName) != 0) state.SkipWithError("a save failed");
}
BENCHMARK(BM_DragRelease)->Unit(benchmark::kMillisecond)->UseManualTime();

// What a tap on the stage costs in ray casts: the one that finds the pressed
// collider and the one that tells an empty-stage touch.
void BM_TapRayCast(benchmark::State& state) {
  FullStage stage(0, "stage-raycast");
  if (!stage.Ready(state)) return;
  Friend* placed = stage.Placed(FullStage::kPlaced);  // the last placed, among many
  const Vec2 screen = ScreenPointOf(*placed);
  const Vec2 world = Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, InMainManager::DISTANCE}).XY();
  int colliders = 0;
  for (auto _ : state) {
    const RaycastHit2D hit = Physics2D::RaycastPoint(world);
    benchmark::DoNotOptimize(hit.collider);
  }
  colliders = static_cast<int>(GameObject::FindObjectsOfType<BoxCollider2D>().size());
  state.counters["colliders"] = colliders;
  state.counters["hits_at_point"] = static_cast<double>(Physics2D::OverlapPointAll(world).size());
}
BENCHMARK(BM_TapRayCast)->Unit(benchmark::kMicrosecond);


// One scale edit stored through the data store, with 99 full slots: queued
// (what the main thread pays; the write waited for untimed), and waited for
// (a save whose caller needs the outcome). Each iteration also runs the
// reference untimed right after, so all are sampled under the same disk:
// pugixml's own save of the same document to memory plus an atomic write.
void BM_EditSave(benchmark::State& state) {
  FullStage stage(99, "stage-save");
  if (!stage.Ready(state)) return;
  const std::filesystem::path reference = stage.PomletData().parent_path() / "Reference.xml";
  std::vector<double> queued, edits, references;
  size_t bytes = 0;
  float scale = 1;
  const auto edit = [&stage, &scale](XMLManager::SaveMode mode) {
    scale = scale > 1.5f ? 0.7f : scale + 0.01f;
    return stage.Store().SetSomeMAINGROUPTrByTrSeq(0, 1, {{"scale", XmlValue::FloatText(scale)}}, mode);
  };
  for (auto _ : state) {
    auto start = Clock::now();
    if (!edit(XMLManager::SaveMode::Queued)) state.SkipWithError("the queued save failed");
    const double queuedEdit = Since(start);
    state.SetIterationTime(queuedEdit);
    queued.push_back(queuedEdit);
    stage.Store().FlushSaves();

    start = Clock::now();
    if (!edit(XMLManager::SaveMode::Now)) state.SkipWithError("the save failed");
    edits.push_back(Since(start));

    const auto referenceStart = Clock::now();
    std::ostringstream out;
    stage.Store().data.save(out, "\t");
    const std::string text = out.str();
    AtomicFile::Write(reference, text);
    references.push_back(std::chrono::duration<double>(Clock::now() - referenceStart).count());
    bytes = text.size();
  }
  const double queuedMedian = Median(queued), editMedian = Median(edits), referenceMedian = Median(references);
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["queued_median_ms"] = queuedMedian * 1e3;
  state.counters["waited_median_ms"] = editMedian * 1e3;
  state.counters["reference_median_ms"] = referenceMedian * 1e3;
  state.counters["queued_to_reference"] = referenceMedian > 0 ? queuedMedian / referenceMedian : 0;
  state.counters["waited_to_reference"] = referenceMedian > 0 ? editMedian / referenceMedian : 0;
  if (stage.Store().RollbackCount(XmlDocuments::xmlFileName) != 0) state.SkipWithError("a save failed");
}
BENCHMARK(BM_EditSave)->Unit(benchmark::kMillisecond)->UseManualTime();

// An undo of one queued scale edit on the full stage with 99 full slots, next
// to the edit itself (sampled in turn, each write waited for untimed). Each
// side is timed with the frame after it, in which the screen records the
// edit as a step or shows the undone one, less a still frame: what the main
// thread pays for the edit's save and its step, and for the undo's save and
// putting the screen in step with the file (the scaled object only).
void BM_UndoEdit(benchmark::State& state) {
  FullStage stage(99, "stage-undo");
  if (!stage.Ready(state)) return;
  std::vector<double> still, edits, undos;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!stage.Store().SetSomeMAINGROUPTrByTrSeq(0, 1, {{"scale", "1.25"}}, XMLManager::SaveMode::Queued)) {
      state.SkipWithError("the save failed");
    }
    stage.Frame();  // the manager takes the step
    edits.push_back(Since(start));
    stage.Store().FlushSaves();
    stage.Frame();
    const auto undoStart = Clock::now();
    stage.Manager().Undo();
    stage.Frame();
    const double undo = Since(undoStart);
    state.SetIterationTime(undo);
    undos.push_back(undo);
    stage.Store().FlushSaves();
    stage.Frame();
    const auto stillStart = Clock::now();
    stage.Frame();
    still.push_back(Since(stillStart));
  }
  if (stage.Manager().History().CanUndo()) state.SkipWithError("an undo step was left over");
  if (stage.Store().RollbackCount(XmlDocuments::xmlFileName) != 0) state.SkipWithError("a save failed");
  if (stage.PlacedCount() != FullStage::kPlaced) state.SkipWithError("the undo lost objects");
  const double stillMedian = Median(still);
  const double editOwn = Median(edits) - stillMedian, undoOwn = Median(undos) - stillMedian;
  state.counters["still_frame_ms"] = stillMedian * 1e3;
  state.counters["edit_own_ms"] = editOwn * 1e3;
  state.counters["undo_own_ms"] = undoOwn * 1e3;
  state.counters["ratio_to_edit"] = editOwn > 0 ? undoOwn / editOwn : 0;
}
BENCHMARK(BM_UndoEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same comparison as the player makes it, with 99 full slots: a drag
// release of a placed object (its frame and the next, in which the screen
// takes the undo step) against Ctrl+Z taking it back (its frame and the
// next), each less two frames of the still stage. Writes are waited for
// untimed between the samples.
void BM_UndoAction(benchmark::State& state) {
  FullStage stage(99, "stage-undo-action");
  if (!stage.Ready(state)) return;
  Friend* placed = stage.Placed(7);
  const Vec2 pointer = ScreenPointOf(*placed);
  if (!WorldPointer::HitAt(pointer)) {
    state.SkipWithError("no placed object under the pointer");
    return;
  }
  const Vec3 home = placed->RootTransform()->LocalPosition();
  const auto twoFrames = [&stage] {
    const auto start = Clock::now();
    stage.Frame();
    stage.Frame();
    return Since(start);
  };
  std::vector<double> still, edits, undos;
  for (auto _ : state) {
    Input::QueuePointer(Input::PointerAction::Down, pointer);
    stage.Frame();
    Input::QueuePointer(Input::PointerAction::Move, {pointer.x + 40, pointer.y});  // past the threshold
    stage.Frame();
    const Vec2 moved{pointer.x + 80, pointer.y};
    Input::QueuePointer(Input::PointerAction::Move, moved);
    stage.Frame();
    Input::QueuePointer(Input::PointerAction::Up, moved);
    edits.push_back(twoFrames());
    stage.Store().FlushSaves();
    stage.Frame();

    Input::QueueShortcut(Input::Shortcut::Undo);
    const double undo = twoFrames();
    state.SetIterationTime(undo);
    undos.push_back(undo);
    stage.Store().FlushSaves();
    stage.Frame();
    still.push_back(twoFrames());
  }
  if (stage.Manager().History().CanUndo()) state.SkipWithError("an undo step was left over");
  if (!stage.Manager().History().CanRedo()) state.SkipWithError("the release was not taken back");
  if (stage.Store().RollbackCount(XmlDocuments::xmlFileName) != 0) state.SkipWithError("a save failed");
  if (stage.Placed(7)->RootTransform()->LocalPosition() != home) state.SkipWithError("the undo left the object moved");
  const double stillMedian = Median(still);
  const double editOwn = Median(edits) - stillMedian, undoOwn = Median(undos) - stillMedian;
  state.counters["still_two_frames_ms"] = stillMedian * 1e3;
  state.counters["release_own_ms"] = editOwn * 1e3;
  state.counters["undo_own_ms"] = undoOwn * 1e3;
  state.counters["undo_to_release"] = editOwn > 0 ? undoOwn / editOwn : 0;
}
BENCHMARK(BM_UndoAction)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

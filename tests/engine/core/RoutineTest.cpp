/*
 * Covers coroutines started on a Behaviour. StartRoutine runs the body up to its first wait, and
 * later steps of the engine resume it when the wait is over: the next frame, a time, the end of
 * the frame, a condition or a nested routine. Deactivating or destroying the owner ends its
 * routines for good. Most tests read a log of entries that carry the frame number, which starts at
 * 0 and goes up by one per step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace meow {
namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> log;

  Routine Counting(int steps) {
    for (int i = 0; i < steps; ++i) {
      log.push_back("step" + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
      co_await NextFrame{};
    }
    log.push_back("done");
  }
  Routine Sleeper(float seconds) {
    co_await WaitSeconds{seconds};
    log.push_back("woke@" + std::to_string(Time::FrameCount()));
  }
  Routine Inner() {
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end");
  }
  Routine Outer() {
    log.push_back("outer start");
    co_await Inner();
    log.push_back("outer end");
  }
  Routine SelfDisabling() {
    log.push_back("before");
    // Deactivates the owner while the routine is still running. The body carries on to its next
    // wait and is dropped there.
    GetGameObject()->SetActive(false);
    co_await NextFrame{};
    log.push_back("after");  // must never run
  }
  Routine EndOfFrame() {
    co_await WaitEndOfFrame{};
    log.push_back("eof@" + std::to_string(Time::FrameCount()));
  }
  // The routine keeps the pointer across frames, so the flag must outlive the wait.
  Routine Until(bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    log.push_back("until");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before runner, whose initialiser creates an object and so runs with the engine in
  // place.
  Engine engine;
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
  runner->StartRoutine(runner->Counting(3));
  EXPECT_EQ(runner->log, (std::vector<std::string>{"step0@0"}));
  // The frames resume the loop at i = 1, at i = 2 and at its end, so three steps take three frames
  // after the start.
  Frames(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"step0@0", "step1@1", "step2@2", "done"}));
}

TEST_F(RoutineTest, WaitSecondsUsesScaledTime) {
  runner->StartRoutine(runner->Sleeper(0.5f));
  // Half a second is 30 frames of 1/60 s. After 29 frames nothing has been logged, and the entry
  // shows that frame 30 woke the routine.
  Frames(29);
  EXPECT_TRUE(runner->log.empty());
  Frames(2);
  ASSERT_EQ(runner->log.size(), 1u);
  EXPECT_EQ(runner->log[0], "woke@30");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCaller) {
  runner->StartRoutine(runner->Outer());
  // One frame is enough: when the inner routine ends, the outer one goes on in the same frame.
  Frames(1);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, NeverResumesAfterDeactivation) {
  runner->StartRoutine(runner->SelfDisabling());
  Frames(3);
  runner->GetGameObject()->SetActive(true);
  Frames(3);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"before"}));
}

// Kept outside Ticker, because the component no longer exists when the ticks are counted.
std::vector<std::string> gTicks;

class Ticker : public Behaviour {
 public:
  Routine Tick() {
    for (;;) {
      gTicks.push_back("tick");
      co_await NextFrame{};
    }
  }
};

TEST_F(RoutineTest, NeverResumesAfterDestroy) {
  gTicks.clear();
  auto* ticker = GameObject::Create("t")->AddComponent<Ticker>();
  ticker->StartRoutine(ticker->Tick());
  Frames(2);
  GameObject::Destroy(ticker->GetGameObject());
  // The object is destroyed at the end of the first of these frames, yet the count stays at 3, so
  // a routine is not resumed while its owner waits to be destroyed.
  Frames(3);
  EXPECT_EQ(gTicks.size(), 3u);  // once at start, once per frame before the destroy
}

TEST_F(RoutineTest, EndOfFrameRunsInTheSameFrame) {
  runner->StartRoutine(runner->EndOfFrame());
  Frames(1);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"eof@1"}));
}

TEST_F(RoutineTest, WaitUntilAndStopRoutine) {
  bool flag = false;
  RoutineHandle h = runner->StartRoutine(runner->Until(&flag));
  Frames(2);
  EXPECT_TRUE(runner->IsRoutineRunning(h));
  flag = true;
  Frames(1);
  EXPECT_EQ(runner->log, (std::vector<std::string>{"until"}));
  EXPECT_FALSE(runner->IsRoutineRunning(h));

  RoutineHandle counting = runner->StartRoutine(runner->Counting(5));
  runner->StopRoutine(counting);
  Frames(3);
  // Three frames have passed by now, so the new routine logs "step0@3" on starting. It is stopped
  // before its next step and adds nothing more.
  EXPECT_EQ(runner->log.back(), "step0@3");
  EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(RoutineTest, InactiveBehaviourCannotStartRoutine) {
  runner->GetGameObject()->SetActive(false);
  // The returned handle tests false. The empty log shows that calling Counting alone does not run
  // its body.
  EXPECT_FALSE(runner->StartRoutine(runner->Counting(1)));
  EXPECT_TRUE(runner->log.empty());
}

}  // namespace
}  // namespace meow

namespace meow {
namespace {

class SharedWaiter : public Behaviour {
 public:
  bool finished = false;
  // A weak pointer watches the value without keeping it alive, so the test can tell when the
  // routine has let go of it.
  std::weak_ptr<int> shared;

  // The condition owns a capture and is a temporary of the co_await.
  Routine WaitOnTemporary() {
    auto value = std::make_shared<int>(0);
    shared = value;
    co_await WaitUntil{[value] { return *value == 1; }};
    finished = true;
  }
  Routine WaitOnLocal() {
    auto value = std::make_shared<int>(0);
    shared = value;
    WaitUntil wait{[value] { return *value == 1; }};
    co_await wait;
    finished = true;
  }
};

class RoutineCaptureTest : public ::testing::TestWithParam<bool> {};

// Runs once for each way of writing the condition. The value starts at 0, so the wait holds for
// three frames; setting it to 1 from outside must end the wait on the next step. That works only
// if the condition's capture is intact after the suspensions.
TEST_P(RoutineCaptureTest, WaitUntilWithOwningCaptureSurvivesTheSuspension) {
  const bool temporary = GetParam();
  Engine engine;
  auto* waiter = GameObject::Create("w")->AddComponent<SharedWaiter>();
  waiter->StartRoutine(temporary ? waiter->WaitOnTemporary() : waiter->WaitOnLocal());
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
  ASSERT_FALSE(waiter->shared.expired());
  *waiter->shared.lock() = 1;
  engine.Step(1.0 / 60);
  EXPECT_TRUE(waiter->finished);
  // GCC 12 keeps the captures of a co_await operand temporary alive; a local
  // condition is released with the wait.
  if (!temporary) {
    // The finished routine has released its local variables, the condition's capture among them,
    // so no owner of the value is left.
    EXPECT_TRUE(waiter->shared.expired());
  }
}

// Bool supplies both false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Forms, RoutineCaptureTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& form) { return form.param ? "Temporary" : "Local"; });

}  // namespace
}  // namespace meow

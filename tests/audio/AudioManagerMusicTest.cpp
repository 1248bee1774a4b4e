/*
 * Checks the background music of AudioManager: starting, switching by each MusicTransition,
 * pausing, and staying alive across scenes. SetUp leaves the first clip playing at volume 0.8, so
 * the tests begin from running music and change over to second or third. During a change the
 * manager's state moves in steps: Music().NextClip holds the coming clip, the voice takes it up,
 * and CurrentMusicClip names it only when the change is complete. The fade tests step one frame at
 * a time and record when these steps happen, at 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AudioTestFixture.h"
#include "engine/base/LogCapture.h"
#include "engine/core/SceneManager.h"

namespace meow {
namespace {

class MusicTest : public test::AudioTest {
 protected:
  void SetUp() override {
    manager = CreateManager([this](AudioManager& m) {
      m._musicVolume = 0.8f;
      m.AddToPlaylist(first);
      m.AddToPlaylist(second);
    });
    manager->PlayBGM(first, MusicTransition::LinearFade, 1);  // the run's first music
    Frames(1);
  }
  // Name of the clip the main voice holds, or "" without a voice or clip. In a linear fade this
  // changes at the midpoint, well before CurrentMusicClip does, which is how the tests tell the
  // two moments apart.
  std::string VoiceClip() const {
    AudioSource* music = manager->MusicSource();
    return music && music->Clip() ? music->Clip()->Name() : "";
  }

  std::shared_ptr<AudioClip> first = test::ToneClip("first", 5);
  std::shared_ptr<AudioClip> second = test::ToneClip("second", 5);
  AudioManager* manager = nullptr;
};

TEST_F(MusicTest, FirstMusicStartsAtOnceEvenWhenAFadeIsAsked) {
  EXPECT_EQ(manager->CurrentMusicClip(), first);
  EXPECT_FALSE(manager->Music().NextClip);
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.8f);
}

TEST_F(MusicTest, ALaterInstanceRemovesItself) {
  // The Ref turns false once the component is destroyed, so it can still be tested after the frame
  // that removes the second manager; a raw pointer could not.
  Ref<AudioManager> other = CreateManager();
  Frames(1);
  EXPECT_FALSE(other);
  EXPECT_EQ(AudioManager::Inst(), manager);
  EXPECT_EQ(manager->GetGameObject()->Name(), "AudioManager");
}

TEST_F(MusicTest, SurvivesSceneChangesAndKeepsPlaying) {
  // The new scene's loader creates nothing, so a manager found after the change must be the one
  // from before.
  SceneManager::RegisterScene("Next", [](Scene&) { return true; });
  Frames(30);
  SceneManager::LoadScene("Next");
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
  EXPECT_EQ(AudioManager::Inst(), manager);
  EXPECT_TRUE(manager->IsMusicPlaying());
  // 30 frames gave the music 0.5 s. Had it been restarted by the scene change, it would stand at
  // only a few hundredths of a second.
  EXPECT_GT(manager->MusicSource()->Time(), 0.4f);
}

TEST_F(MusicTest, SameClipAgainChangesNothing) {
  // Moves the clip away from its start, so that a restart would show as a changed position.
  Frames(30);
  const float position = manager->MusicSource()->Time();
  manager->PlayBGM("first", MusicTransition::CrossFade, 1);
  EXPECT_FALSE(manager->CrossfadeSource());
  EXPECT_FALSE(manager->Music().NextClip);
  EXPECT_FLOAT_EQ(manager->MusicSource()->Time(), position);
}

TEST_F(MusicTest, SwiftSwitchesInTheSameCall) {
  // No frame runs before the checks, so the 3 s duration is not waited for. 0.4 becomes the music
  // volume and 1.5 the position in seconds at which the clip starts.
  manager->PlayBGM(second, MusicTransition::Swift, 3, 0.4f, 1, 1.5f);
  EXPECT_EQ(manager->CurrentMusicClip(), second);
  EXPECT_EQ(VoiceClip(), "second");
  EXPECT_NEAR(manager->MusicSource()->Time(), 1.5f, 1e-3);
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.4f);
}

// Expected timing at 60 frames per second: a linear fade of 1 s switches at frame 60 and is done
// at frame 120. Cross fades give 0 for switchFrame, because the second voice sounds from the call
// on, and their test does not read it.
struct FadeCase {
  float duration;
  int switchFrame;  // frame at which the new clip starts sounding
  int doneFrame;    // frame at which it is the current clip
};

void PrintTo(const FadeCase& c, std::ostream* out) {
  *out << c.duration << " s, switch at frame " << c.switchFrame << ", done at frame " << c.doneFrame;
}

// "Over500ms": cases named by their duration.
std::string FadeName(const ::testing::TestParamInfo<FadeCase>& info) {
  // Whole milliseconds keep a decimal point out of the name, which GoogleTest does not accept
  // there. Adding 0.5 before the cast rounds to the nearest number instead of cutting off.
  return "Over" + std::to_string(static_cast<int>(info.param.duration * 1000 + 0.5f)) + "ms";
}

class LinearFadeTest : public MusicTest, public ::testing::WithParamInterface<FadeCase> {};

// Out to silence over the duration, the new clip starts, back up over the duration.
TEST_P(LinearFadeTest, FadesOutSwitchesAndFadesIn) {
  const FadeCase c = GetParam();
  manager->PlayBGM("second", MusicTransition::LinearFade, c.duration);
  // -1 means not seen yet. If a step never happens the loop still ends ten frames after doneFrame,
  // and the -1 then fails the checks below.
  int switchedAt = -1, doneAt = -1;
  float last = 1;
  for (int frame = 1; frame <= c.doneFrame + 10 && doneAt < 0; ++frame) {
    Frames(1);
    const float volume = manager->MusicSource()->Volume();
    // In the frame of the switch switchedAt is still -1, so that frame's volume is checked as the
    // last of the falling half. The small margin absorbs float rounding.
    if (switchedAt < 0) {
      EXPECT_LE(volume, last + 1e-6f) << "frame " << frame;
      if (VoiceClip() == "second") switchedAt = frame;
    } else {
      EXPECT_GE(volume, last - 1e-6f) << "frame " << frame;
    }
    last = volume;
    if (manager->CurrentMusicClip() == second) doneAt = frame;
  }
  EXPECT_NEAR(switchedAt, c.switchFrame, 2);
  EXPECT_NEAR(doneAt, c.doneFrame, 3);
  EXPECT_FALSE(manager->Music().NextClip);
  EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.8f);
  EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Durations, LinearFadeTest,
                         ::testing::Values(FadeCase{1.0f, 60, 120}, FadeCase{0.5f, 30, 60}, FadeCase{2.0f, 120, 240}),
                         FadeName);

class CrossFadeTest : public MusicTest, public ::testing::WithParamInterface<FadeCase> {};

// Both clips sound together, their volumes summing to the music volume.
TEST_P(CrossFadeTest, OverlapsAndHandsOver) {
  const FadeCase c = GetParam();
  manager->PlayBGM("second", MusicTransition::CrossFade, c.duration);
  ASSERT_TRUE(manager->CrossfadeSource());
  EXPECT_TRUE(manager->CrossfadeSource()->IsPlaying());
  EXPECT_EQ(manager->CrossfadeSource()->Clip(), second);
  int doneAt = -1;
  for (int frame = 1; frame <= c.doneFrame + 10 && doneAt < 0; ++frame) {
    Frames(1);
    if (manager->CurrentMusicClip() == second) {
      doneAt = frame;
      // Leaves before the checks below, which hold only during the overlap: after the hand-over
      // the main voice has the second clip, and the second voice may be gone.
      break;
    }
    AudioSource* cross = manager->CrossfadeSource();
    ASSERT_NE(cross, nullptr);
    EXPECT_NEAR(manager->MusicSource()->Volume() + cross->Volume(), 0.8f, 1e-4f);
    EXPECT_EQ(VoiceClip(), "first");
  }
  EXPECT_NEAR(doneAt, c.doneFrame, 2);
  Frames(1);
  EXPECT_FALSE(manager->CrossfadeSource());
  EXPECT_EQ(VoiceClip(), "second");
  EXPECT_TRUE(manager->IsMusicPlaying());
  // The new clip has been sounding since the fade began, so its position is about the fade's
  // duration. Started afresh at the hand-over, it would be near zero.
  EXPECT_GT(manager->MusicSource()->Time(), c.duration * 0.9f) << "continues where the second voice was";
  EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Durations, CrossFadeTest,
                         ::testing::Values(FadeCase{1.0f, 0, 60}, FadeCase{0.5f, 0, 30}), FadeName);

TEST_F(MusicTest, SecondChangeOverWhileOneRunsIsDropped) {
  auto third = test::ToneClip("third", 5);
  manager->PlayBGM("second", MusicTransition::LinearFade, 1);
  Frames(10);
  LogCapture log;
  manager->PlayBGM(third, MusicTransition::LinearFade, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Trying to perform a transition on the background music while one is still active"));
  // The third clip neither replaces the waiting one nor queues behind it.
  EXPECT_EQ(manager->Music().NextClip, second);
  // With the ten frames above this makes 140, past the 120 that the whole fade needs.
  Frames(130);
  EXPECT_EQ(manager->CurrentMusicClip(), second);
}

TEST_F(MusicTest, SwiftDuringACrossFadeEndsIt) {
  auto third = test::ToneClip("third", 5);
  manager->PlayBGM("second", MusicTransition::CrossFade, 1);
  Frames(10);
  // Without a transition argument the switch is immediate, and unlike a second fade it is not
  // refused: it ends the running one and brings back the full volume.
  manager->PlayBGM(third);
  Frames(1);
  EXPECT_FALSE(manager->CrossfadeSource());
  EXPECT_FALSE(manager->Music().NextClip);
  EXPECT_EQ(manager->CurrentMusicClip(), third);
  EXPECT_FLOAT_EQ(manager->MusicSource()->Volume(), 0.8f);
}

TEST_F(MusicTest, StopPauseResume) {
  manager->PauseBGM();
  EXPECT_FALSE(manager->IsMusicPlaying());
  EXPECT_TRUE(manager->MusicSource()->IsPaused());
  Frames(10);
  // Read right before resuming with no frame between, so any difference would come from ResumeBGM
  // itself.
  const float position = manager->MusicSource()->Time();
  manager->ResumeBGM();
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_FLOAT_EQ(manager->MusicSource()->Time(), position);
  manager->StopBGM();
  EXPECT_FALSE(manager->IsMusicPlaying());
  // Stopping does not forget the clip, so a resume can start it again.
  manager->ResumeBGM();
  EXPECT_TRUE(manager->IsMusicPlaying());
}

TEST_F(MusicTest, UnknownNamePlaysNothingAndWarns) {
  LogCapture log;
  manager->PlayBGM("missing");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing does not exist in the playlist."));
  EXPECT_EQ(manager->CurrentMusicClip(), first);
}

}  // namespace
}  // namespace meow

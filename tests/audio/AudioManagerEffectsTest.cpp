/*
 * Checks the sound effect side of AudioManager: which voice a call returns, how loud it is and
 * when it leaves the pool. A call that can play returns an AudioSource held by an entry of
 * SoundFxPool; one that cannot returns null and adds no entry. Time moves through Frames, at 60
 * frames to the second, which counts the entries down and runs their callbacks. An expired entry
 * leaves the pool first and its game object is gone a frame later, so checks on ChildCount run one
 * frame more.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "AudioTestFixture.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

class EffectsTest : public test::AudioTest {
 protected:
  void SetUp() override {
    manager = CreateManager([this](AudioManager& m) {
      m._soundFxVolume = 0.5f;
      m.AddToPlaylist(button);
      m.AddToPlaylist(spin);
    });
    Frames(1);
  }
  size_t Pool() const { return manager->SoundFxPool().size(); }

  std::shared_ptr<AudioClip> button = test::ToneClip("button", 0.25f);
  std::shared_ptr<AudioClip> spin = test::ToneClip("spin_sound", 0.5f);
  AudioManager* manager = nullptr;
};

TEST_F(EffectsTest, ShortFormsSoundAtTheEffectVolumeSquared) {
  AudioSource* voice = manager->PlaySFX("button", false, nullptr);
  ASSERT_NE(voice, nullptr);
  // The effect volume of 0.5 counts twice here, once as itself and once as the relative volume:
  // 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(voice->Volume(), 0.25f);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(voice->GetGameObject()->Name(), "TempAudio");
  EXPECT_EQ(voice->GetGameObject()->Parent(), manager->GetGameObject());
  EXPECT_FLOAT_EQ(manager->RepeatSFX("spin_sound", 2, false)->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(manager->PlayOneShot("button")->Volume(), 0.25f);
  // Explicit relative volume: effect volume × relative volume.
  EXPECT_FLOAT_EQ(manager->PlaySFX(button, Vec2{}, 1, 1.0f, false, 1, {})->Volume(), 0.5f);

  manager->SetSFXVolume(0.8f);
  // This voice has a relative volume of 0.5, so it moves to 0.8 × 0.5 = 0.4 and not to 0.8
  // squared.
  EXPECT_FLOAT_EQ(voice->Volume(), 0.8f * 0.5f) << "the relative volume stays, the effect volume changes";
}

// The flag is passed to both calls of the test; voices is the pool size expected after the second
// one.
struct SingletonCase {
  bool singleton;
  size_t voices;
};

void PrintTo(const SingletonCase& c, std::ostream* out) {
  *out << (c.singleton ? "singleton, " : "not singleton, ") << c.voices << " voices";
}

class SingletonTest : public EffectsTest, public ::testing::WithParamInterface<SingletonCase> {};

TEST_P(SingletonTest, SameClipTwiceWithinItsDuration) {
  AudioSource* a = manager->PlaySFX("button", 2.0f, GetParam().singleton);
  // Half a second of the 2 s passes, so a countdown that was not restarted would stand near 1.5.
  Frames(30);
  AudioSource* b = manager->PlaySFX("button", 2.0f, GetParam().singleton);
  EXPECT_EQ(Pool(), GetParam().voices);
  EXPECT_EQ(a == b, GetParam().singleton);
  if (GetParam().singleton) {
    EXPECT_FLOAT_EQ(manager->SoundFxPool()[0]->time, 2.0f) << "the countdown restarts";
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, SingletonTest, ::testing::Values(SingletonCase{true, 1}, SingletonCase{false, 2}),
                         [](const auto& p) { return std::string(p.param.singleton ? "Singleton" : "NotSingleton"); });

TEST_F(EffectsTest, SingletonLookupIgnoresTheCallsFlag) {
  AudioSource* a = manager->PlaySFX("button", 1.0f, true);
  // The first call marked its voice as a singleton, and that mark decides: this call finds it even
  // though it passes false.
  AudioSource* b = manager->PlaySFX("button", 1.0f, false);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Pool(), 1u);
  AudioSource* c = manager->PlayOneShot("button");
  EXPECT_NE(c, a) << "one-shots never look for a singleton";
}

TEST_F(EffectsTest, TimedEffectLoopsForItsDurationThenRetiresWithCallback) {
  int called = 0;
  AudioSource* voice = manager->PlaySFX("button", 1.0f, false, [&] { ++called; });
  EXPECT_TRUE(voice->Loop()) << "longer than the clip";
  // 55 frames are about 0.92 s, just short of the 1 s asked for; the ten after them bring it to
  // about 1.08 s.
  Frames(55);
  EXPECT_EQ(Pool(), 1u);
  EXPECT_EQ(called, 0);
  Frames(10);
  EXPECT_EQ(Pool(), 0u);
  EXPECT_EQ(called, 1);
  Frames(1);
  EXPECT_EQ(manager->GetGameObject()->ChildCount(), 0u) << "the voice object is destroyed";
}

TEST_F(EffectsTest, AtMostOneVoiceRetiresPerFrame) {
  std::vector<int> order;
  // 0.1 s is six frames. Voice 2 gets its sixth count in frame 6 and ends the pass, so voice 1
  // gets its own in frame 7 and voice 0 in frame 8.
  for (int i = 0; i < 3; ++i) manager->PlaySFX(button, Vec2{}, 0.1f, 1.0f, false, 1, [&order, i] { order.push_back(i); });
  Frames(5);
  ASSERT_TRUE(order.empty());
  // The newest expires first; the older ones were not counted down in that frame.
  for (size_t expect = 1; expect <= 3; ++expect) {
    Frames(1);
    EXPECT_EQ(order.size(), expect);
    EXPECT_EQ(Pool(), 3 - expect);
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(EffectsTest, EndlessRepeatSoundsUntilStopAll) {
  int called = 0;
  // A count of -1 is stored as an infinite time, which no countdown can bring to zero. The 600
  // frames below are 10 s, twenty times the clip's length.
  manager->RepeatSFX("spin_sound", -1, true, [&] { ++called; });
  Frames(600);
  ASSERT_EQ(Pool(), 1u);
  EXPECT_TRUE(std::isinf(manager->SoundFxPool()[0]->time));
  EXPECT_TRUE(manager->SoundFxPool()[0]->Source()->IsPlaying());
  manager->StopAllSFX();
  EXPECT_EQ(Pool(), 0u);
  Frames(1);
  EXPECT_EQ(manager->GetGameObject()->ChildCount(), 0u);
  EXPECT_EQ(called, 0) << "stopping all runs no callbacks";
}

TEST_F(EffectsTest, RepeatCountsAndZeroPlaysOnce) {
  AudioSource* twice = manager->RepeatSFX("spin_sound", 2, false);
  // Two rounds of the 0.5 s clip make 1.0 s.
  EXPECT_FLOAT_EQ(manager->SoundFxPool()[0]->duration, 1.0f);
  EXPECT_TRUE(twice->Loop());
  manager->StopAllSFX();
  // A count of zero takes the one-shot path, so the singleton flag passed here is not kept on the
  // entry.
  AudioSource* once = manager->RepeatSFX("spin_sound", 0, true);
  ASSERT_NE(once, nullptr);
  EXPECT_FALSE(once->Loop());
  EXPECT_FALSE(manager->SoundFxPool()[0]->singleton) << "as a one-shot";
  EXPECT_FLOAT_EQ(manager->SoundFxPool()[0]->duration, 0.5f);
  // 35 frames are about 0.58 s, enough to outlast the 0.5 s clip.
  Frames(35);
  EXPECT_EQ(Pool(), 0u);
}

TEST_F(EffectsTest, NothingToPlayGivesNoVoice) {
  LogCapture log;
  EXPECT_EQ(manager->PlaySFX("nope", false), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nope does not exist in the playlist."));
  // A duration of zero or less is refused even with a valid clip, so no entry is made that would
  // already be expired.
  EXPECT_EQ(manager->PlaySFX(button, 0.0f, false), nullptr);
  EXPECT_EQ(manager->PlaySFX(button, -1.0f, false), nullptr);
  EXPECT_EQ(manager->RepeatSFX(AudioManager::Clip{}, 3, false), nullptr);
  EXPECT_EQ(manager->PlayOneShot(AudioManager::Clip{}), nullptr);
  EXPECT_EQ(Pool(), 0u);
}

TEST_F(EffectsTest, MutedEffectsStartMutedAndFollowTheSwitch) {
  AudioSource* before = manager->PlaySFX("spin_sound", 5.0f, false);
  // The argument is the wanted on state, not the mute state: false silences the effects. Voices
  // already sounding follow at once, and later ones start muted.
  manager->ToggleSFXMute(false);
  EXPECT_TRUE(before->Mute());
  AudioSource* after = manager->PlaySFX("button", 5.0f, false);
  EXPECT_TRUE(after->Mute());
  manager->ToggleSFXMute(true);
  EXPECT_FALSE(before->Mute());
  EXPECT_FALSE(after->Mute());
}

TEST_F(EffectsTest, PauseAndResumeAll) {
  AudioSource* a = manager->PlaySFX("button", 5.0f, false);
  AudioSource* b = manager->PlaySFX("spin_sound", 5.0f, false);
  manager->PauseAllSFX();
  EXPECT_TRUE(a->IsPaused());
  EXPECT_TRUE(b->IsPaused());
  // 400 frames are about 6.7 s, more than the 5 s each voice was given, so both would have retired
  // had the countdown gone on.
  Frames(400);
  EXPECT_EQ(Pool(), 2u) << "paused voices are not counted down";
  manager->ResumeAllSFX();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
}

TEST_F(EffectsTest, LocationPlacesTheVoiceObject) {
  AudioSource* voice = manager->PlayOneShot("button", Vec2{2, -3});
  EXPECT_EQ(voice->GetTransform()->Position(), (Vec3{2, -3, 0}));
}

}  // namespace
}  // namespace meow

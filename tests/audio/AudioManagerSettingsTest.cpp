/*
 * Checks how AudioManager settles its volumes and on/off switches between scene values, stored
 * preferences and a mixer. The fields _musicOn and _musicVolume hold what is wanted, while musicOn
 * and currentMusicVol hold what was last applied; a frame brings the second pair in line with the
 * first, and the effects work alike. With a mixer the volume also travels as decibels, in both
 * directions. Tests that concern storage call Preferences::Load to read the values back as a new
 * start would.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "audio/AudioMixer.h"
#include "engine/base/LogCapture.h"

namespace meow {
namespace {

class SettingsTest : public test::AudioTest {
 protected:
  // A manager whose music and effects go through groups of `mixer`, with the
  // levels exposed as "MusicVol" and "SfxVol".
  AudioManager* CreateManagerOnMixer(AudioMixer& mixer) {
    auto music = mixer.AddGroup("Music");
    auto sfx = mixer.AddGroup("SFX");
    mixer.ExposeParameter("MusicVol", music);
    mixer.ExposeParameter("SfxVol", sfx);
    // The lambda refers to this function's locals, so CreateManager has to run it before it
    // returns.
    return CreateManager([&](AudioManager& a) {
      a._musicMixerGroup = music;
      a._volumeOfMusicMixer = "MusicVol";
      a._soundFxMixerGroup = sfx;
      a._volumeOfSFXMixer = "SfxVol";
    });
  }
};

TEST_F(SettingsTest, StoredSettingsWinOverSceneValues) {
  Preferences::SetFloat("BGMVol", 0.3f);
  // Despite the key's name, 0 means switched off and 1 switched on. Here music is therefore stored
  // as off and effects as on, each the opposite of what IsMusicOn and IsSoundOn would give if the
  // key meant mute.
  Preferences::SetInt("BGMMute", 0);
  Preferences::SetFloat("SFXVol", 0.6f);
  Preferences::SetInt("SFXMute", 1);
  AudioManager* m = CreateManager([](AudioManager& a) {
    a._musicVolume = 0.9f;
    a._soundFxVolume = 0.9f;
    a._soundFxOn = false;
  });
  // No frame has run yet: the stored values are in place as soon as the manager is created.
  EXPECT_FALSE(m->IsMusicOn());
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0.3f);
  EXPECT_TRUE(m->IsSoundOn());
  EXPECT_FLOAT_EQ(m->SoundVolume(), 0.6f);
  EXPECT_TRUE(m->MusicSource()->Mute());
  EXPECT_FLOAT_EQ(m->MusicSource()->Volume(), 0.3f);
}

TEST_F(SettingsTest, SceneVolumeKeptWhenAsked) {
  Preferences::SetFloat("BGMVol", 0.3f);
  Preferences::SetFloat("SFXVol", 0.2f);
  AudioManager* m = CreateManager([](AudioManager& a) {
    a._musicVolume = 0.9f;
    a._useMusicVolOnStart = true;
    a._soundFxVolume = 0.7f;
    a._useSfxVolOnStart = true;
  });
  // The frames show that the stored volumes do not slip in later either.
  Frames(2);
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0.9f);
  EXPECT_FLOAT_EQ(m->SoundVolume(), 0.7f);
  EXPECT_FLOAT_EQ(m->MusicSource()->Volume(), 0.9f);
}

TEST_F(SettingsTest, MusicSwitchedOffStaysOffAtTheNextStart) {
  Preferences::SetFloat("BGMVol", 0.0f);
  Preferences::SetInt("BGMMute", 0);
  AudioManager* m = CreateManager();
  // Starting music does not turn the channel on again: the clip is played muted, at volume 0.
  m->PlayBGM(test::ToneClip("title", 3));
  Frames(5);
  EXPECT_FALSE(m->IsMusicOn());
  EXPECT_FALSE(m->musicOn);
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0);
  EXPECT_TRUE(m->MusicSource()->Mute());
}

TEST_F(SettingsTest, FirstFramesApplyTheWantedState) {
  AudioManager* m = CreateManager([](AudioManager& a) { a._musicVolume = 0.6f; });
  // Nothing has been applied before the first frame, so the applied switch is still false although
  // music is wanted on.
  EXPECT_FALSE(m->musicOn);
  Frames(1);
  EXPECT_TRUE(m->musicOn);
  EXPECT_FLOAT_EQ(m->currentMusicVol, 0.6f);
  EXPECT_TRUE(m->sfxOn);
  EXPECT_FLOAT_EQ(m->currentSfxVol, 1.0f);
}

TEST_F(SettingsTest, FieldsChangedDirectlyAreAppliedWithoutFlippingTheSwitch) {
  AudioManager* m = CreateManager();
  Frames(1);
  // Writes the field without the setter, so the voice only learns of it in the next frame.
  m->_musicVolume = 0.25f;
  Frames(1);
  EXPECT_FLOAT_EQ(m->MusicSource()->Volume(), 0.25f);
  EXPECT_TRUE(m->IsMusicOn());
  EXPECT_FALSE(m->MusicSource()->Mute());
  m->_musicOn = false;
  Frames(1);
  EXPECT_TRUE(m->MusicSource()->Mute());
  EXPECT_FALSE(m->musicOn);
}

TEST_F(SettingsTest, VolumesAreClampedAndMirroredToTheMixerInDecibels) {
  auto mixer = AudioMixer::Create("Test");
  AudioManager* m = CreateManagerOnMixer(*mixer);
  Frames(1);
  struct Case {
    float set, volume, decibels;
  };
  // Decibels are the clamped volume × 100 − 80. So 0.7 gives -10, 1.5 is first cut to 1 and gives
  // 20, -1 becomes 0 and gives -80, and 0.8 gives 0.
  for (Case c : {Case{0.7f, 0.7f, -10}, Case{1.5f, 1.0f, 20}, Case{-1, 0, -80}, Case{0.8f, 0.8f, 0}}) {
    m->SetBGMVolume(c.set);
    m->SetSFXVolume(c.set);
    EXPECT_FLOAT_EQ(m->MusicVolume(), c.volume);
    EXPECT_NEAR(*mixer->GetFloat("MusicVol"), c.decibels, 1e-4);
    EXPECT_NEAR(*mixer->GetFloat("SfxVol"), c.decibels, 1e-4);
  }
  // The group's level scales what the voices send out.
  m->SetBGMVolume(0.5f);  // -30 dB
  // -30 dB is a factor of about 0.0316, so the voice's own 0.5 leaves as about 0.0158.
  EXPECT_NEAR(m->MusicSource()->OutputVolume(), 0.5f * std::pow(10.0f, -30.0f / 20), 1e-5);

  // A mixer moved from outside is read back: (L + 80) / 100.
  mixer->SetFloat("MusicVol", -40);
  // The mixer is looked at once a frame, so the change arrives here: (-40 + 80) / 100 = 0.4.
  Frames(1);
  EXPECT_NEAR(m->MusicVolume(), 0.4f, 1e-5);
  EXPECT_NEAR(m->MusicSource()->Volume(), 0.4f, 1e-5);
}

// The mixer starts at its own level (0 dB reads back as 0.8); the stored
// volumes must win over it, start after start.
TEST_F(SettingsTest, StoredVolumesSurviveAStartWithAMixer) {
  Preferences::SetFloat("BGMVol", 0.3f);
  Preferences::SetFloat("SFXVol", 0.6f);
  auto mixer = AudioMixer::Create("Test");
  AudioManager* m = CreateManagerOnMixer(*mixer);
  // Several frames give the read-back every chance to replace the stored values with the mixer's
  // 0.8.
  Frames(3);
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(m->SoundVolume(), 0.6f);
  // 0.3 × 100 − 80 = -50: the stored volume was written to the mixer, not the reverse.
  EXPECT_NEAR(*mixer->GetFloat("MusicVol"), -50, 1e-4);
  m->SaveAllPreferences();
  EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVol"), 0.3f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol"), 0.6f);
}

TEST_F(SettingsTest, UnknownMixerParameterIsLoggedAndIgnored) {
  auto mixer = AudioMixer::Create("Test");
  auto music = mixer->AddGroup("Music");
  AudioManager* m = CreateManager([&](AudioManager& a) {
    a._musicMixerGroup = music;
    a._volumeOfMusicMixer = "Nope";
  });
  // Capturing starts after creation, so the error must come from SetBGMVolume. The manager's own
  // volume changes even though the mixer has no such parameter.
  LogCapture log;
  m->SetBGMVolume(0.3f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
  EXPECT_FLOAT_EQ(m->MusicVolume(), 0.3f);
}

TEST_F(SettingsTest, MuteSwitches) {
  AudioManager* m = CreateManager();
  m->ToggleMute(false);
  EXPECT_TRUE(m->IsMasterMute());
  EXPECT_TRUE(m->MusicSource()->Mute());
  // Switching one channel on is enough to end the master mute; the effects stay off.
  m->ToggleBGMMute(true);
  EXPECT_FALSE(m->IsMasterMute());
  EXPECT_FALSE(m->MusicSource()->Mute());
  EXPECT_FALSE(m->IsSoundOn());
}

TEST_F(SettingsTest, SavedWhenDestroyedAndReadAtTheNextStart) {
  AudioManager* m = CreateManager();
  Frames(1);
  m->SetBGMVolume(0.35f);
  m->ToggleSFXMute(false);
  GameObject::Destroy(m->GetGameObject());
  // Destruction takes effect in this frame, and the saving goes with it. The old manager must also
  // be gone before the next is created, since a later instance removes itself while one is alive.
  Frames(1);
  Preferences::Load();  // as after a restart
  EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVol"), 0.35f);
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(Preferences::GetInt("BGMMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("SFXMute", -1), 0);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol"), 1.0f);

  AudioManager* next = CreateManager();
  EXPECT_FLOAT_EQ(next->MusicVolume(), 0.35f);
  EXPECT_FALSE(next->IsSoundOn());
  next->ClearAllPreferences();
  // Loading again shows that the keys are gone from storage and not just from memory.
  Preferences::Load();
  for (const char* key : {"BGMVol", "SFXVol", "BGMMute", "SFXMute"}) EXPECT_FALSE(Preferences::HasKey(key)) << key;
}

TEST_F(SettingsTest, ChannelSavesWriteOnlyTheirPair) {
  AudioManager* m = CreateManager();
  m->SetSFXVolume(0.4f);
  m->SaveSFXPreferences();
  Preferences::Load();
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol"), 0.4f);
  // Only the volume was set, but volume and switch are saved as a pair, so this key is written
  // too.
  EXPECT_TRUE(Preferences::HasKey("SFXMute"));
  EXPECT_FALSE(Preferences::HasKey("BGMVol"));
  EXPECT_FALSE(Preferences::HasKey("BGMMute"));
}

}  // namespace
}  // namespace meow

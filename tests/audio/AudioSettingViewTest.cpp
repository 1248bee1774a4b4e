/*
 * Drives the sound settings panel the way a player would, and compares the sliders, the manager,
 * the preference file and the mixed output. Build makes a manager and a hidden panel with two
 * sliders; Open shows it and runs a frame, in which the sliders take over the manager's volumes.
 * From then on a slider change reaches the manager inside the same call, and the panel's buttons
 * switch channels, keep the changes or take them back. The last test covers ButtonSFX instead and
 * creates its own manager without the panel.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "RealOutputFixture.h"
#include "support/TextFile.h"

#include "audio/AudioSettingView.h"
#include "audio/ButtonSFX.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace meow {
namespace {

// The sound panel built as its layout file builds it: two sliders whose
// changes call the panel, and the panel shown on demand.
class AudioSettingViewTest : public test::AudioTest {
 protected:
  void Build(float musicVolume, float sfxVolume) {
    audio = CreateManager([&](AudioManager& m) {
      m._musicVolume = musicVolume;
      m._soundFxVolume = sfxVolume;
    });
    Frames(1);
    LifecycleBatch batch;
    GameObject* panel = GameObject::Create("AudioPanel");
    // Switched off before the view and sliders are added, so the panel is first shown by Open,
    // when its references and listeners are complete.
    panel->SetActive(false);
    view = panel->AddComponent<AudioSettingView>();
    view->AudioPanel = panel;
    music = MakeSlider(panel, "Music");
    effects = MakeSlider(panel, "Effects");
    view->sliderBGM = music;
    view->sliderSFX = effects;
    Ref<AudioSettingView> self(view);
    // The new value is passed in but not handed on, because the handler takes no argument.
    music->onValueChanged.AddListener([self](float) { self->OnBGMSliderValChange(); });
    effects->onValueChanged.AddListener([self](float) { self->OnSFXSliderValChange(); });
  }
  static Slider* MakeSlider(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name, parent->GetTransform());
    go->AddComponent<RectTransform>();
    return go->AddComponent<Slider>();
  }
  void Open() {
    view->AudioPanel->SetActive(true);
    Frames(1);
  }
  bool Shown() const { return view->AudioPanel->ActiveSelf(); }

  AudioManager* audio = nullptr;
  AudioSettingView* view = nullptr;
  Slider* music = nullptr;
  Slider* effects = nullptr;
};

TEST_F(AudioSettingViewTest, OpeningShowsTheManagersVolumesOnUsableSliders) {
  Build(0.7f, 0.3f);
  audio->ToggleSFXMute(false);
  Open();
  EXPECT_FLOAT_EQ(music->Value(), 0.7f);
  // An off channel still shows its volume, here 0.3 and not 0.
  EXPECT_FLOAT_EQ(effects->Value(), 0.3f);
  EXPECT_TRUE(music->IsInteractable());
  EXPECT_FALSE(effects->IsInteractable()) << "an off channel's slider is not usable";
  EXPECT_TRUE(view->startIsOnBGM);
  EXPECT_FALSE(view->startIsOnSFX);
}

TEST_F(AudioSettingViewTest, SwitchingOffMutesAndKeepsTheVolumeSoSwitchingOnSoundsAgain) {
  struct Case {
    const char* name;
    bool reopenBetween;  // OK after switching off, then the panel opened again
  };
  // Reopening makes the panel take its starting state anew while the music is off. Running both
  // cases shows that the volume survives this and does not depend on what the first opening saw.
  for (const Case& c : {Case{"same opening", false}, Case{"after reopening", true}}) {
    SCOPED_TRACE(c.name);
    Build(0.7f, 0.5f);
    audio->PlayBGM(test::ToneClip("tone", 5));
    Open();
    view->OnBGMStopButtonClick();
    EXPECT_FALSE(audio->IsMusicOn());
    EXPECT_TRUE(audio->MusicSource()->Mute());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.7f) << "off mutes; the volume is kept";
    EXPECT_FLOAT_EQ(music->Value(), 0.7f);
    EXPECT_FALSE(music->IsInteractable());
    if (c.reopenBetween) {
      view->OnOKButtonClick();
      EXPECT_FALSE(Shown());
      Open();
      // The starting state now reads off, because the panel was opened again after the switch.
      EXPECT_FALSE(view->startIsOnBGM);
    }
    // The same button toggles, so the second click switches the music on.
    view->OnBGMStopButtonClick();
    EXPECT_TRUE(audio->IsMusicOn());
    EXPECT_FALSE(audio->MusicSource()->Mute());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->MusicSource()->Volume(), 0.7f);
    EXPECT_TRUE(music->IsInteractable());
    // The next round builds a new panel and manager. The old manager has to be gone by then,
    // because a second one removes itself while the first is alive; the frame lets the destruction
    // happen.
    GameObject::Destroy(view->AudioPanel.Get());
    GameObject::Destroy(audio->GetGameObject());
    Frames(1);
  }
}

TEST_F(AudioSettingViewTest, SliderChangesFollowToTheMixerAndCancelRestoresAllFour) {
  Build(0.6f, 0.4f);
  Open();
  // No frame runs between this and the checks, so the listener has to reach the manager within
  // SetValue.
  music->SetValue(0.2f);
  effects->SetValue(0.9f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.2f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.9f);
  view->OnBGMStopButtonClick();
  view->OnSFXStopButtonClick();
  // By now both volumes have moved and both channels are off. Cancel has to bring back the four
  // values found at opening: 0.6, 0.4, on and on.
  view->OnCancelButtonClick();
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.6f);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.4f);
  EXPECT_TRUE(audio->IsMusicOn());
  EXPECT_TRUE(audio->IsSoundOn());
}

TEST_F(AudioSettingViewTest, OkWritesThePreferenceFileAtOnce) {
  Build(0.5f, 0.5f);
  Open();
  music->SetValue(0.25f);
  effects->SetValue(0.75f);
  view->OnSFXStopButtonClick();
  view->OnOKButtonClick();
  // Read the file itself: a kill now loses nothing.
  const std::string prefs = test::ReadText(root / "data" / "prefs.xml");
  EXPECT_NE(prefs.find("\"BGMVol\""), std::string::npos) << prefs;
  // Reading the file again replaces the values in memory, and the -1 defaults below make a key
  // that was not written stand out.
  Preferences::Load();
  EXPECT_FLOAT_EQ(Preferences::GetFloat("BGMVol", -1), 0.25f);
  // The effects were switched off just before OK, yet their volume is stored as 0.75 beside a
  // switch of 0, so both can come back at the next start.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVol", -1), 0.75f);
  EXPECT_EQ(Preferences::GetInt("BGMMute", -1), 1);
  EXPECT_EQ(Preferences::GetInt("SFXMute", -1), 0);
}

// The mix written to a wave file: music, then silence while switched off,
// then the music again at the volume it had.
using AudioSettingViewOutputTest = test::RealOutput<AudioSettingViewTest>;

TEST_F(AudioSettingViewOutputTest, MusicIsHeardThenSilentWhenSwitchedOffThenBackAtItsVolume) {
  Build(0.8f, 0.5f);
  // The 10 s tone outlasts the three phases of 0.5 s, so silence cannot come from the clip running
  // out.
  audio->PlayBGM(test::ToneClip("tone", 10, 44100));
  Open();
  const double playing = SinceOpen();
  RunFor(0.5);
  view->OnBGMStopButtonClick();
  const double off = SinceOpen();
  RunFor(0.5);
  view->OnBGMStopButtonClick();
  const double on = SinceOpen();
  RunFor(0.5);
  const double end = SinceOpen();
  // Closing first lets the writer finish the file before it is read.
  AudioDevice::Close();

  const auto out = test::ReadWaveOutput(wav);
  ASSERT_TRUE(out);
  // Each phase is measured a little inside its edges, because a switch reaches the output slightly
  // after the call, and sound from the neighbouring phase would otherwise count.
  const float before = Peak(*out, playing + 0.1, off - 0.05);
  const float after = Peak(*out, on + 0.15, end - 0.05);
  EXPECT_GT(before, 0.01f) << "no music before switching off";
  // Muted music has to give samples of exactly zero, so no tolerance is allowed here.
  EXPECT_EQ(Peak(*out, off + 0.15, on - 0.05), 0.0f) << "switched-off music still sounds";
  EXPECT_NEAR(after, before, before * 0.1f) << "switched on again, the music is not at its volume";
}

TEST_F(AudioSettingViewTest, AButtonWithAnEffectNamePlaysThatEffectOnEveryClick) {
  AudioManager* manager = CreateManager();
  manager->AddToPlaylist(test::ToneClip("clearMission", 1));
  GameObject* go = GameObject::Create("Button");
  go->AddComponent<RectTransform>();
  auto* button = go->AddComponent<Button>();
  go->AddComponent<ButtonSFX>()->sfxName = "clearMission";
  Frames(1);
  // Counts the pool entries that hold this clip. An entry may lack a source or a clip, so both are
  // checked before the name is read.
  auto playing = [&] {
    int n = 0;
    for (SoundEffect* effect : manager->SoundFxPool()) {
      if (effect->Source() && effect->Source()->Clip() && effect->Source()->Clip()->Name() == "clearMission") ++n;
    }
    return n;
  };
  EXPECT_EQ(playing(), 0);
  button->Press();
  EXPECT_EQ(playing(), 1);
  // No frame has passed since the first press, so the first voice of the 1 s clip is still in the
  // pool and the two add up.
  button->Press();
  EXPECT_EQ(playing(), 2) << "not a singleton: a second click plays a second voice";
}

}  // namespace
}  // namespace meow

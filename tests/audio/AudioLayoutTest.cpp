/*
 * Builds an AudioManager from layout text and checks that its attributes are in place when it
 * wakes, or that a bad one stops the build with a position in the error. Real WAV files are
 * written first, because playlist entries are looked up among the resources.
 */
#include <gtest/gtest.h>

#include "AudioTestFixture.h"
#include "audio/AudioComponents.h"
#include "audio/AudioMixer.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"

namespace meow {
namespace {

class AudioLayoutTest : public test::AudioTest {
 protected:
  AudioLayoutTest() {
    RegisterAudioComponents();
    test::WriteWav(root / "assets" / "Resources" / "Sounds" / "button.wav", 0.1f);
    test::WriteWav(root / "assets" / "Resources" / "Sounds" / "Item_get.wav", 0.1f);
    test::WriteWav(root / "assets" / "Resources" / "Music" / "Dezizodu_Dozi_BGM.wav", 0.5f);
  }
  // Returns null both for text that does not parse and for a failed build; error tells which. The
  // batch stays alive until the build has returned.
  GameObject* Build(const std::string& attributes, std::string* error) {
    std::string text = "<Prefab><Object name=\"Audio\"><AudioManager " + attributes + "/></Object></Prefab>";
    auto doc = LayoutDocument::Parse(text, "audio.xml", error);
    if (!doc) return nullptr;
    LifecycleBatch batch;
    return LayoutBuilder::BuildPrefab(*doc, nullptr, error);
  }
};

TEST_F(AudioLayoutTest, SceneValuesAreSetBeforeTheManagerWakes) {
  std::string error;
  GameObject* object = Build(
      "_musicVolume=\"0.4\" _soundFxOn=\"False\" _musicMixerGroup=\"Music\" _volumeOfMusicMixer=\"MusicVolume\" "
      "_playlist=\"Music/Dezizodu_Dozi_BGM Sounds\"",
      &error);
  ASSERT_NE(object, nullptr) << error;
  auto* m = object->GetComponent<AudioManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->MusicSource()->Volume(), 0.4f) << "Awake saw the scene volume";
  EXPECT_FALSE(m->IsSoundOn());
  EXPECT_EQ(m->MusicSource()->OutputGroup(), AudioMixer::Default()->FindGroup("Music"));
  // A playlist entry may name one clip or a folder: the music file gives one and Sounds gives two.
  ASSERT_EQ(m->Playlist().size(), 3u);
  EXPECT_EQ(m->Playlist()[0]->Name(), "Dezizodu_Dozi_BGM");
  m->PlayBGM("Dezizodu_Dozi_BGM");
  Frames(1);
  EXPECT_TRUE(m->IsMusicPlaying());
  EXPECT_NEAR(*AudioMixer::Default()->GetFloat("MusicVolume"), -40, 1e-3);
  // The default mixer is shared, so its volume is put back for the tests that follow.
  AudioMixer::Default()->SetFloat("MusicVolume", 0);
}

TEST_F(AudioLayoutTest, BadValuesAreLayoutErrors) {
  // One bad attribute per build, so each must fail by itself: an unknown group, a missing clip, a
  // word that is no boolean and an unknown field.
  for (const char* attributes : {"_musicMixerGroup=\"Nope\"", "_playlist=\"Sounds/missing\"", "_musicOn=\"maybe\"",
                                 "_unknownField=\"1\""}) {
    std::string error;
    EXPECT_EQ(Build(attributes, &error), nullptr) << attributes;
    EXPECT_NE(error.find("audio.xml:1"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace meow

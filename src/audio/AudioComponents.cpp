#include "audio/AudioComponents.h"

#include <sstream>

#include "audio/AudioManager.h"
#include "audio/AudioMixer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Resources.h"

namespace meow {

namespace {

// A group of the game's mixer by name ("Music", "SFX"); empty text for none.
std::shared_ptr<AudioMixerGroup> MixerGroup(const FieldValue& value) {
  if (value.Text().empty()) return nullptr;
  auto group = AudioMixer::Default()->FindGroup(value.Text());
  if (!group) throw LayoutError("unknown mixer group '" + value.String() + "'");
  return group;
}

// Space-separated resource paths, each a clip ("Sounds/button") or a folder of clips.
std::vector<AudioManager::Clip> Clips(const FieldValue& value) {
  std::vector<AudioManager::Clip> clips;
  std::istringstream words(value.String());
  std::string path;
  while (words >> path) {
    if (auto clip = Resources::LoadAudioClip(path)) {
      clips.push_back(clip);
      continue;
    }
    auto folder = Resources::LoadAllAudioClips(path);
    if (folder.empty()) throw LayoutError("no audio clip at '" + path + "'");
    clips.insert(clips.end(), folder.begin(), folder.end());
  }
  return clips;
}

}  // namespace

void RegisterAudioComponents() {
  ComponentType<AudioManager>("AudioManager")
      .Field("_musicOn", [](AudioManager& m, const FieldValue& v) { m._musicOn = v.Bool(); })
      .Field("_musicVolume", [](AudioManager& m, const FieldValue& v) { m._musicVolume = Clamp01(v.Float()); })
      .Field("_useMusicVolOnStart", [](AudioManager& m, const FieldValue& v) { m._useMusicVolOnStart = v.Bool(); })
      .Field("_musicMixerGroup", [](AudioManager& m, const FieldValue& v) { m._musicMixerGroup = MixerGroup(v); })
      .Field("_volumeOfMusicMixer", [](AudioManager& m, const FieldValue& v) { m._volumeOfMusicMixer = v.String(); })
      .Field("_soundFxOn", [](AudioManager& m, const FieldValue& v) { m._soundFxOn = v.Bool(); })
      .Field("_soundFxVolume", [](AudioManager& m, const FieldValue& v) { m._soundFxVolume = Clamp01(v.Float()); })
      .Field("_useSfxVolOnStart", [](AudioManager& m, const FieldValue& v) { m._useSfxVolOnStart = v.Bool(); })
      .Field("_soundFxMixerGroup", [](AudioManager& m, const FieldValue& v) { m._soundFxMixerGroup = MixerGroup(v); })
      .Field("_volumeOfSFXMixer", [](AudioManager& m, const FieldValue& v) { m._volumeOfSFXMixer = v.String(); })
      .Field("_playlist", [](AudioManager& m, const FieldValue& v) { m._playlist = Clips(v); });
}

}  // namespace meow

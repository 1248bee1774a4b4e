/*
 * Registers the audio components with the layout system, binding field and method names to C++
 * members. Most fields use the generic setters; mixer groups, clip lists and volumes go through
 * converters here that look up, load or clamp the text value. Text that names an unknown mixer
 * group or audio path raises LayoutError instead of leaving a silent component.
 */
#include "audio/AudioComponents.h"

#include <sstream>

#include "audio/AudioManager.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSettingView.h"
#include "audio/ButtonSFX.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "engine/platform/Resources.h"

namespace meow {

namespace {

// A group of the game's mixer by name ("Music", "SFX"); empty text for none.
std::shared_ptr<AudioMixerGroup> MixerGroup(const FieldValue& value) {
  // Empty text is a valid choice and yields null, which the manager treats as having no mixer
  // level to read or write. A name that is given but not found is an error.
  if (value.Text().empty()) return nullptr;
  auto group = AudioMixer::Default()->FindGroup(value.Text());
  if (!group) throw LayoutError("unknown mixer group '" + value.String() + "'");
  return group;
}

// Space-separated resource paths, each a clip ("Sounds/button") or a folder of clips.
std::vector<AudioManager::Clip> Clips(const FieldValue& value) {
  // Words are split on whitespace, so a path cannot contain a space. The result keeps the order of
  // the text, with a folder's clips inserted at the folder's place.
  std::vector<AudioManager::Clip> clips;
  std::istringstream words(value.String());
  std::string path;
  while (words >> path) {
    // The path is tried as a single clip before it is tried as a folder, so a clip wins where both
    // exist.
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

// The names passed here are the ones layout text must use, so renaming one breaks layouts that
// mention it. Volumes are clamped on the way in: 1.5 is stored as 1.
void RegisterAudioComponents() {
  ComponentType<AudioManager>("AudioManager")
      .Field("_musicOn", fields::Bool(&AudioManager::_musicOn))
      .Field("_musicVolume", [](AudioManager& m, const FieldValue& v) { m._musicVolume = Clamp01(v.Float()); })
      .Field("_useMusicVolOnStart", fields::Bool(&AudioManager::_useMusicVolOnStart))
      .Field("_musicMixerGroup", [](AudioManager& m, const FieldValue& v) { m._musicMixerGroup = MixerGroup(v); })
      .Field("_volumeOfMusicMixer", fields::String(&AudioManager::_volumeOfMusicMixer))
      .Field("_soundFxOn", fields::Bool(&AudioManager::_soundFxOn))
      .Field("_soundFxVolume", [](AudioManager& m, const FieldValue& v) { m._soundFxVolume = Clamp01(v.Float()); })
      .Field("_useSfxVolOnStart", fields::Bool(&AudioManager::_useSfxVolOnStart))
      .Field("_soundFxMixerGroup", [](AudioManager& m, const FieldValue& v) { m._soundFxMixerGroup = MixerGroup(v); })
      .Field("_volumeOfSFXMixer", fields::String(&AudioManager::_volumeOfSFXMixer))
      .Field("_playlist", [](AudioManager& m, const FieldValue& v) { m._playlist = Clips(v); });
  ComponentType<AudioSettingView>("AudioSettingView")
      .Field("AudioPanel", fields::Ref(&AudioSettingView::AudioPanel))
      .Field("sliderBGM", fields::Ref(&AudioSettingView::sliderBGM))
      .Field("sliderSFX", fields::Ref(&AudioSettingView::sliderSFX))
      .Field("BGMImg", fields::Ref(&AudioSettingView::BGMImg))
      .Field("SFXImg", fields::Ref(&AudioSettingView::SFXImg))
      .Field("BGMOnButtonImg", fields::Ref(&AudioSettingView::BGMOnButtonImg))
      .Field("SFXOnButtonImg", fields::Ref(&AudioSettingView::SFXOnButtonImg))
      .Method("Init", &AudioSettingView::Init)
      .Method("OnBGMStopButtonClick", &AudioSettingView::OnBGMStopButtonClick)
      .Method("OnSFXStopButtonClick", &AudioSettingView::OnSFXStopButtonClick)
      .Method("OnBGMSliderValChange", &AudioSettingView::OnBGMSliderValChange)
      .Method("OnSFXSliderValChange", &AudioSettingView::OnSFXSliderValChange)
      .Method("OnOKButtonClick", &AudioSettingView::OnOKButtonClick)
      .Method("OnCancelButtonClick", &AudioSettingView::OnCancelButtonClick)
      .Method("Dismiss", &AudioSettingView::Dismiss);
  ComponentType<ButtonSFX>("ButtonSFX").Field("sfxName", fields::String(&ButtonSFX::sfxName));
}

}  // namespace meow

/*
 * Builds mixers and carries decibel levels to their groups by parameter name. A group has to be
 * added first and can then be exposed; SetFloat and GetFloat look up the parameter and work on the
 * group behind it, so the level itself is held by the group.
 */
#include "audio/AudioMixer.h"

namespace meow {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  // make_shared cannot reach the private constructor. The shared_ptr owner is needed because
  // AddGroup passes weak_from_this() to each group.
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

const std::shared_ptr<AudioMixer>& AudioMixer::Default() {
  static const std::shared_ptr<AudioMixer> mixer = [] {
    auto m = Create("AudioMixer");
    m->ExposeParameter("MusicVolume", m->AddGroup("Music"));
    m->ExposeParameter("SFXVolume", m->AddGroup("SFX"));
    return m;
  }();
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name) {
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), weak_from_this());
  groups_.push_back(group);
  return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->Name() == name) return g;
  }
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
  // Exposing a name again points it at the new group.
  parameters_[std::move(parameter)] = group;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  it->second->SetVolumeDecibels(decibels);
  return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return std::nullopt;
  return it->second->VolumeDecibels();
}

}  // namespace meow

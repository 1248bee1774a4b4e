#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioMixerGroup.h"

namespace meow {

// A set of mixer groups with named ("exposed") parameters, each one the level
// of a group in decibels.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static std::shared_ptr<AudioMixer> Create(std::string name);
  // The game's mixer: groups "Music" and "SFX", exposed as "MusicVolume" and "SFXVolume".
  static const std::shared_ptr<AudioMixer>& Default();

  const std::string& Name() const { return name_; }

  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  void ExposeParameter(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);

  // False when no parameter has that name.
  bool SetFloat(std::string_view parameter, float decibels);
  std::optional<float> GetFloat(std::string_view parameter) const;

  // Volume 0..1 to a mixer level and back: v × 100 − 80 dB.
  static float VolumeToDecibels(float volume) { return volume * 100 - 80; }
  static float NormaliseVolume(float decibels) { return (decibels + 80) / 100; }

 private:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> parameters_;
};

}  // namespace meow

#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioMixerGroup.h"
#include "audio/AudioSource.h"
#include "audio/BackgroundMusic.h"
#include "audio/MusicTransition.h"
#include "audio/SoundEffect.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/AudioClip.h"

namespace meow {

// The game's single audio service: one music track with change-overs, pooled
// sound-effect voices, volumes and on/off states mirrored to the mixer and to
// the preference store. Survives scene changes.
class AudioManager : public Behaviour {
 public:
  using Clip = std::shared_ptr<AudioClip>;
  using Callback = std::function<void()>;
  using ClipCallback = std::function<void(Clip)>;

  static constexpr float kEndless = std::numeric_limits<float>::infinity();

  // The live instance; null (with a warning) after OnApplicationExit.
  static AudioManager* Inst();
  // Stops the service for good: Inst yields null and the frame routine ends.
  static void OnApplicationExit();

  // --- music ---
  void PlayBGM(const Clip& clip, MusicTransition transition, float transitionDuration, float volume,
               float pitch, float playbackPosition = 0);
  void PlayBGM(const Clip& clip, MusicTransition transition = MusicTransition::Swift,
               float transitionDuration = 1);
  void PlayBGM(const Clip& clip, MusicTransition transition, float transitionDuration, float volume);
  void PlayBGM(std::string_view name, MusicTransition transition, float transitionDuration, float volume,
               float pitch, float playbackPosition = 0);
  void PlayBGM(std::string_view name, MusicTransition transition = MusicTransition::Swift,
               float transitionDuration = 1);
  void PlayBGM(std::string_view name, MusicTransition transition, float transitionDuration, float volume);
  void PlayBGMFromPath(std::string_view clipPath, MusicTransition transition, float transitionDuration,
                       float volume, float pitch, float playbackPosition = 0);
  void PlayBGMFromPath(std::string_view clipPath, MusicTransition transition = MusicTransition::Swift,
                       float transitionDuration = 1);
  void PlayBGMFromPath(std::string_view clipPath, MusicTransition transition, float transitionDuration,
                       float volume);
  void StopBGM();
  void PauseBGM();
  void ResumeBGM();
  Clip CurrentMusicClip() const { return backgroundMusic.CurrentClip; }
  bool IsMusicPlaying() const;

  // --- effects; each returns the voice that plays, or null ---
  AudioSource* PlaySFX(const Clip& clip, Vec2 location, float duration, float volume, bool singleton,
                       float pitch, Callback callback);
  AudioSource* PlaySFX(const Clip& clip, Vec2 location, float duration, bool singleton, Callback callback = {});
  AudioSource* PlaySFX(std::string_view name, Vec2 location, float duration, bool singleton, Callback callback = {});
  AudioSource* PlaySFX(const Clip& clip, float duration, bool singleton, Callback callback = {});
  AudioSource* PlaySFX(std::string_view name, float duration, bool singleton, Callback callback = {});
  // The whole clip.
  AudioSource* PlaySFX(std::string_view name, bool singleton, Callback callback = {});

  // `repeat` > 0: that many times; < 0: until stopped; 0: once, as PlayOneShot.
  AudioSource* RepeatSFX(const Clip& clip, Vec2 location, int repeat, float volume, bool singleton, float pitch,
                         Callback callback);
  AudioSource* RepeatSFX(const Clip& clip, Vec2 location, int repeat, bool singleton, Callback callback = {});
  AudioSource* RepeatSFX(std::string_view name, Vec2 location, int repeat, bool singleton, Callback callback = {});
  AudioSource* RepeatSFX(const Clip& clip, int repeat, bool singleton, Callback callback = {});
  AudioSource* RepeatSFX(std::string_view name, int repeat, bool singleton, Callback callback = {});

  AudioSource* PlayOneShot(const Clip& clip, Vec2 location, float volume, float pitch, Callback callback);
  AudioSource* PlayOneShot(const Clip& clip, Vec2 location, Callback callback = {});
  AudioSource* PlayOneShot(std::string_view name, Vec2 location, Callback callback = {});
  AudioSource* PlayOneShot(const Clip& clip, Callback callback = {});
  AudioSource* PlayOneShot(std::string_view name, Callback callback = {});

  void PauseAllSFX();
  void ResumeAllSFX();
  // Stops and removes every effect voice; no callbacks run.
  void StopAllSFX();

  // --- volumes and on/off (true = on) ---
  void SetBGMVolume(float volume);
  void SetSFXVolume(float volume);
  float MusicVolume() const { return _musicVolume; }
  float SoundVolume() const { return _soundFxVolume; }
  void ToggleBGMMute(bool flag);
  void ToggleSFXMute(bool flag);
  void ToggleMute(bool flag);
  bool IsMusicOn() const { return _musicOn; }
  bool IsSoundOn() const { return _soundFxOn; }
  bool IsMasterMute() const { return !_musicOn && !_soundFxOn; }

  void SaveBGMPreferences();
  void SaveSFXPreferences();
  void SaveAllPreferences();
  void ClearAllPreferences();

  // --- playlist and clips ---
  Clip GetClipFromPlaylist(std::string_view name) const;
  void AddToPlaylist(const Clip& clip);
  void RemoveFromPlaylist(const Clip& clip);
  void EmptyPlaylist() { _playlist.clear(); }
  // Every clip in a packaged resources folder, appended in file-name order.
  void LoadPlaylist(std::string_view path, bool overwrite);
  const std::vector<Clip>& Playlist() const { return _playlist; }
  std::vector<SoundEffect*> SoundFxPool() const;
  // From the packaged resources ("Sounds/button").
  Clip LoadClip(std::string_view path, bool addToPlaylist);
  // From a URL, in a routine; `callback` gets the clip (null on failure).
  void LoadClip(std::string_view url, bool addToPlaylist, ClipCallback callback);
  Routine LoadAudioClipFromUrl(std::string audioUrl, ClipCallback callback);

  // Scene-set values.
  bool _musicOn = true;
  float _musicVolume = 1;
  bool _useMusicVolOnStart = false;
  std::shared_ptr<AudioMixerGroup> _musicMixerGroup;
  std::string _volumeOfMusicMixer;
  bool _soundFxOn = true;
  float _soundFxVolume = 1;
  bool _useSfxVolOnStart = false;
  std::shared_ptr<AudioMixerGroup> _soundFxMixerGroup;
  std::string _volumeOfSFXMixer;
  std::vector<Clip> _playlist;

  static constexpr const char* BgMusicVolKey = "BGMVol";
  static constexpr const char* SoundFxVolKey = "SFXVol";
  static constexpr const char* BgMusicMuteKey = "BGMMute";
  static constexpr const char* SoundFxMuteKey = "SFXMute";

  // Applied state, read by tests and the settings panel.
  AudioSource* MusicSource() const { return musicSource.Get(); }
  AudioSource* CrossfadeSource() const { return crossfadeSource.Get(); }
  const BackgroundMusic& Music() const { return backgroundMusic; }
  float currentMusicVol = 0;
  float currentSfxVol = 0;
  bool musicOn = false;
  bool sfxOn = false;
  float savedPitch = 1;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine FrameRoutine();
  void CheckMusicDrift();
  void CheckSfxDrift();
  void LinearFadeStep(float deltaTime);
  void CrossFadeStep(float deltaTime);
  void RetireFinishedEffect(float deltaTime);

  // Plays `clip` on the music voice as the current clip, ending any change-over.
  void SwitchMusic(const Clip& clip, float position, float pitch, float volume);
  bool StartOnVoice(AudioSource& voice, const Clip& clip, float position, float pitch);
  void DestroyCrossfadeSource();
  void ConfigureMusicVoice(AudioSource& voice) const;
  // A new pooled voice under this object, playing at once.
  AudioSource* StartEffect(const Clip& clip, Vec2 location, bool loop, float pitch, bool singleton, float length,
                           float volume, Callback callback);
  // A playing singleton voice of the clip takes the new length instead of a second voice starting.
  SoundEffect* ExtendSingleton(const Clip& clip, float length);
  std::optional<float> MixerLevel(const std::shared_ptr<AudioMixerGroup>& group, const std::string& parameter) const;
  void SetMixerLevel(const std::shared_ptr<AudioMixerGroup>& group, const std::string& parameter, float volume);
  static std::vector<SoundEffect*> EffectsInScene();

  Ref<AudioSource> musicSource;
  Ref<AudioSource> crossfadeSource;
  BackgroundMusic backgroundMusic;
  std::vector<Ref<SoundEffect>> sfxPool;
  float musicVolCap = 0;
  float transitionTime = 0;
  bool registered_ = false;
};

}  // namespace meow

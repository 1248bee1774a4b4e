/*
 * Plays background music on a main voice, with a second voice for cross fades, and plays sound
 * effects on temporary child objects tracked in sfxPool. Awake claims the single instance and
 * restores stored settings; Start then launches a routine that retires finished effects,
 * reconciles volumes and mute states, and advances music fades. Play calls set up the voices, and
 * the routine carries timed work forward. The underscored volume and on/off fields hold the wanted
 * state, while musicOn, sfxOn, currentMusicVol and currentSfxVol hold what was last applied. The
 * public setters update both sides together, along with the voices and the mixer.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <span>

#include "audio/AudioMixer.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"

namespace meow {

namespace {

// Set by the instance that wins the claim in Awake and cleared in its OnDestroy.
Ref<AudioManager> gInst;
// Turns false at application exit and is not set again here; from then on Inst() returns null and
// FrameRoutine leaves its loop.
bool gAlive = true;

// Volumes closer than this count as equal, so small rounding differences, such as those from
// converting to decibels and back, need not trigger a correction.
constexpr float kTolerance = 1e-4f;
// Seconds that may remain on an effect's countdown when its voice has already stopped by itself;
// see RetireFinishedEffect.
constexpr float kPossiblyFinishedTime = 0.09f;
constexpr const char* kTransitionBusy =
    "Trying to perform a transition on the background music while one is still active";

bool Differs(float a, float b) { return std::fabs(a - b) >= kTolerance; }

// A non-finite value, for instance from stored preferences, becomes silence. Infinity therefore
// gives 0 and not 1, and NaN cannot reach the comparisons in Differs, where it would count as no
// difference.
float SafeVolume(float v) { return std::isfinite(v) ? Clamp01(v) : 0.0f; }

// An empty string is blank too. The unsigned char parameter matters because isspace is undefined
// for negative char values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Bytes behind a clip URL: "file://" + an absolute path, or a path inside the
// packaged data. Other schemes are not served on this platform.
std::optional<std::string> FetchUrl(const std::string& url, std::string& error) {
  constexpr std::string_view kFile = "file://";
  if (url.starts_with(kFile)) {
    auto bytes = AtomicFile::ReadAll(std::filesystem::path(url.substr(kFile.size())));
    if (!bytes) error = "file not found";
    return bytes;
  }
  if (url.find("://") != std::string::npos) {
    error = "unsupported URL scheme";
    return std::nullopt;
  }
  auto bytes = PackagedData::Read(url);
  if (!bytes) error = "not found in the packaged data";
  return bytes;
}

}  // namespace

AudioManager* AudioManager::Inst() {
  if (!gAlive) {
    Log::Warning("AudioManager' is already destroyed on application quit.");
    return nullptr;
  }
  // An instance already being destroyed is passed over. The scene search also serves callers that
  // run before Awake has set gInst.
  if (AudioManager* m = gInst.Get(); m && !m->IsDestroying()) return m;
  return GameObject::FindObjectOfType<AudioManager>();
}

void AudioManager::OnApplicationExit() { gAlive = false; }

// ---------------------------------------------------------------- lifecycle

void AudioManager::Awake() {
  // An instance that loses the claim returns before registered_ is set. Start and OnDestroy test
  // that flag, so a duplicate neither runs the frame routine nor overwrites the stored
  // preferences.
  if (!ClaimSingleInstance(*this, gInst.Get())) return;
  gInst = this;
  registered_ = true;
  GetGameObject()->SetName("AudioManager");

  // A stored on/off choice replaces the layout's value whenever it exists. A stored volume does so
  // just when the matching "OnStart" flag is off. The mute keys hold 1 for on, as the save methods
  // write them.
  if (Preferences::HasKey(BgMusicMuteKey)) _musicOn = Preferences::GetInt(BgMusicMuteKey) != 0;
  if (!_useMusicVolOnStart && Preferences::HasKey(BgMusicVolKey)) {
    _musicVolume = SafeVolume(Preferences::GetFloat(BgMusicVolKey));
  }
  if (Preferences::HasKey(SoundFxMuteKey)) _soundFxOn = Preferences::GetInt(SoundFxMuteKey) != 0;
  if (!_useSfxVolOnStart && Preferences::HasKey(SoundFxVolKey)) {
    _soundFxVolume = SafeVolume(Preferences::GetFloat(SoundFxVolKey));
  }

  AudioSource* source = GetGameObject()->GetComponent<AudioSource>();
  if (!source) source = GetGameObject()->AddComponent<AudioSource>();
  musicSource = source;
  ConfigureMusicVoice(*source);
  source->SetVolume(Preferences::HasKey(BgMusicVolKey) ? SafeVolume(Preferences::GetFloat(BgMusicVolKey))
                                                       : _musicVolume);
  source->SetMute(!_musicOn);
  // The mixer starts at its own level; left alone, the first drift check
  // would read that back and replace the player's stored volumes.
  SetMixerLevel(_musicMixerGroup, _volumeOfMusicMixer, _musicVolume);
  // This must follow the loading of _soundFxVolume above, since CheckSfxDrift later takes the
  // mixer's level as the authority.
  SetMixerLevel(_soundFxMixerGroup, _volumeOfSFXMixer, _soundFxVolume);
}

void AudioManager::Start() {
  // The routine needs the claim and the music voice that Awake sets up.
  if (registered_ && musicSource) StartRoutine(FrameRoutine());
}

void AudioManager::OnDestroy() {
  if (!registered_) return;
  // Saving comes before gInst is released, and is limited to the registered instance so that a
  // duplicate's layout defaults do not replace the player's settings.
  SaveAllPreferences();
  if (gInst == this) gInst = nullptr;
}

// Drift checks come before the fade step, so a volume they write to the music voice is replaced by
// the fade's own value in the same pass. crossfadeSource is tested first because NextClip is also
// set during a cross fade, and the linear step would then drive the main voice wrongly.
Routine AudioManager::FrameRoutine() {
  while (gAlive) {
    const float dt = Time::DeltaTime();
    RetireFinishedEffect(dt);
    CheckMusicDrift();
    CheckSfxDrift();
    if (crossfadeSource) {
      CrossFadeStep(dt);
      co_await NextFrame{};
    } else if (backgroundMusic.NextClip) {
      LinearFadeStep(dt);
      co_await NextFrame{};
    }
    co_await WaitEndOfFrame{};
  }
}

// The wanted state may have been changed behind the manager's back (fields
// set directly, the mixer moved); bring the voices and the mixer in line.
void AudioManager::CheckMusicDrift() {
  // A correctly set voice has Mute() opposite to musicOn, so equality of the two signals a change
  // made elsewhere. When no mixer level can be read, the fields alone decide.
  AudioSource* music = musicSource.Get();
  bool altered = _musicOn != musicOn || (music && music->Mute() == musicOn) ||
                 Differs(currentMusicVol, _musicVolume);
  const std::optional<float> level = MixerLevel(_musicMixerGroup, _volumeOfMusicMixer);
  if (level && Differs(currentMusicVol, *level)) altered = true;
  if (!altered) return;
  ToggleBGMMute(_musicOn);
  if (Differs(currentMusicVol, _musicVolume)) currentMusicVol = _musicVolume;
  // The mixer has the last word. With _musicVolume at 0.5 and a mixer level of 0.8, SetBGMVolume
  // receives 0.8 and writes it back to the field; without a readable level it receives 0.5.
  if (level) currentMusicVol = *level;
  SetBGMVolume(currentMusicVol);
}

void AudioManager::CheckSfxDrift() {
  // Follows the same order as the music check: the wanted field is taken first, then the mixer's
  // level replaces it if there is one. Unlike the music check, it does not inspect the mute state
  // of individual voices.
  bool altered = _soundFxOn != sfxOn || Differs(currentSfxVol, _soundFxVolume);
  const std::optional<float> level = MixerLevel(_soundFxMixerGroup, _volumeOfSFXMixer);
  if (level && Differs(currentSfxVol, *level)) altered = true;
  if (!altered) return;
  ToggleSFXMute(_soundFxOn);
  if (Differs(currentSfxVol, _soundFxVolume)) currentSfxVol = _soundFxVolume;
  if (level) currentSfxVol = *level;
  SetSFXVolume(currentSfxVol);
}

// ---------------------------------------------------------------- music

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transitionDuration, float volume,
                           float pitch, float playbackPosition) {
  // Clips are compared by identity, so asking for the current clip again does not restart it.
  if (!clip || clip == backgroundMusic.CurrentClip) return;
  // Writing the test as !(duration > 0) also catches NaN, so the fade steps never divide by zero
  // or NaN. With no current clip there is nothing to fade from, and the switch is immediate.
  if (transition == MusicTransition::Swift || !(transitionDuration > 0) || !backgroundMusic.CurrentClip) {
    SwitchMusic(clip, playbackPosition, pitch, volume);
    return;
  }
  // A pending NextClip means a fade is running; the new request is dropped, not queued.
  if (backgroundMusic.NextClip) {
    Log::Warning(kTransitionBusy);
    return;
  }
  backgroundMusic.MusicTransition = transition;
  // transitionTime starts at the full duration and counts down. The fade works towards
  // musicVolCap, taken from _musicVolume on the next line; the volume and playbackPosition
  // arguments apply to the immediate switch above.
  backgroundMusic.TransitionDuration = transitionTime = transitionDuration;
  musicVolCap = _musicVolume;
  backgroundMusic.NextClip = clip;
  if (transition != MusicTransition::CrossFade) return;
  if (crossfadeSource) {
    Log::Warning(kTransitionBusy);
    return;
  }
  AudioSource* cross = GetGameObject()->AddComponent<AudioSource>();
  ConfigureMusicVoice(*cross);
  if (AudioSource* music = musicSource.Get()) cross->SetMute(music->Mute());
  // The second voice gets what the main voice leaves of the cap. When both values are 0.8 it
  // starts at 0, silent.
  cross->SetVolume(Clamp01(musicVolCap - currentMusicVol));
  crossfadeSource = cross;
  StartOnVoice(*cross, clip, 0, pitch);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transitionDuration) {
  PlayBGM(clip, transition, transitionDuration, _musicVolume, 1, 0);
}

void AudioManager::PlayBGM(const Clip& clip, MusicTransition transition, float transitionDuration, float volume) {
  PlayBGM(clip, transition, transitionDuration, volume, 1, 0);
}

void AudioManager::PlayBGM(std::string_view name, MusicTransition transition, float transitionDuration,
                           float volume, float pitch, float playbackPosition) {
  PlayBGM(GetClipFromPlaylist(name), transition, transitionDuration, volume, pitch, playbackPosition);
}

void AudioManager::PlayBGM(std::string_view name, MusicTransition transition, float transitionDuration) {
  PlayBGM(GetClipFromPlaylist(name), transition, transitionDuration, _musicVolume, 1, 0);
}

void AudioManager::PlayBGM(std::string_view name, MusicTransition transition, float transitionDuration,
                           float volume) {
  PlayBGM(GetClipFromPlaylist(name), transition, transitionDuration, volume, 1, 0);
}

void AudioManager::PlayBGMFromPath(std::string_view clipPath, MusicTransition transition,
                                   float transitionDuration, float volume, float pitch, float playbackPosition) {
  PlayBGM(LoadClip(clipPath, false), transition, transitionDuration, volume, pitch, playbackPosition);
}

void AudioManager::PlayBGMFromPath(std::string_view clipPath, MusicTransition transition,
                                   float transitionDuration) {
  PlayBGM(LoadClip(clipPath, false), transition, transitionDuration, _musicVolume, 1, 0);
}

void AudioManager::PlayBGMFromPath(std::string_view clipPath, MusicTransition transition,
                                   float transitionDuration, float volume) {
  PlayBGM(LoadClip(clipPath, false), transition, transitionDuration, volume, 1, 0);
}

void AudioManager::StopBGM() {
  if (IsMusicPlaying()) musicSource->Stop();
}

void AudioManager::PauseBGM() {
  if (IsMusicPlaying()) musicSource->Pause();
}

void AudioManager::ResumeBGM() {
  // A paused voice continues where it stood, while a stopped one is started with Play. A voice
  // already playing is left alone.
  AudioSource* music = musicSource.Get();
  if (!music || music->IsPlaying()) return;
  if (music->IsPaused()) {
    music->UnPause();
  } else {
    music->Play();
  }
}

bool AudioManager::IsMusicPlaying() const {
  AudioSource* music = musicSource.Get();
  return music && music->IsPlaying();
}

// The common end of immediate switches and both fades. It makes the clip current, clears NextClip
// so that new transitions are accepted, removes the second voice and applies the volume to fields,
// voice and mixer.
void AudioManager::SwitchMusic(const Clip& clip, float position, float pitch, float volume) {
  if (AudioSource* music = musicSource.Get()) StartOnVoice(*music, clip, position, pitch);
  backgroundMusic.CurrentClip = clip;
  backgroundMusic.NextClip = nullptr;
  DestroyCrossfadeSource();
  SetBGMVolume(volume);
}

// The clip is assigned before the position, since the position refers to that clip. Pitch is
// limited to -3 to 3, and a null clip leaves the voice untouched.
bool AudioManager::StartOnVoice(AudioSource& voice, const Clip& clip, float position, float pitch) {
  if (!clip) {
    Log::Error("AudioManager: no clip to play");
    return false;
  }
  voice.SetClip(clip);
  voice.SetTime(position);
  voice.SetPitch(std::clamp(pitch, -3.0f, 3.0f));
  voice.Play();
  return true;
}

void AudioManager::DestroyCrossfadeSource() {
  if (AudioSource* cross = crossfadeSource.Get()) {
    cross->Stop();
    // Just the component is destroyed, because it sits on the manager's own game object. With no
    // second voice this whole method merely clears the reference.
    GameObject::Destroy(cross);
  }
  crossfadeSource = nullptr;
}

void AudioManager::ConfigureMusicVoice(AudioSource& voice) const {
  voice.SetOutputGroup(_musicMixerGroup);
  voice.SetLoop(true);
}

// Fade out to silence, switch clips, fade back in; about twice the duration.
void AudioManager::LinearFadeStep(float deltaTime) {
  // One timer serves both halves, and the name of the clip on the voice tells which half is
  // running. With a duration of 2 and a cap of 0.8, a transitionTime of 1 gives 0.4 on the way
  // down. At 0 the clip is switched, and the timer then climbs back to 2, giving 0.8.
  AudioSource* music = musicSource.Get();
  const Clip next = backgroundMusic.NextClip;
  if (!music || !next) return;
  const float duration = backgroundMusic.TransitionDuration;
  const bool playingNext = music->Clip() && music->Clip()->Name() == next->Name();
  if (!playingNext) {
    transitionTime -= deltaTime;
    const float volume = Lerp(0, musicVolCap, Clamp01(transitionTime / duration));
    music->SetVolume(volume);
    if (volume <= 0) {
      transitionTime = 0;
      music->SetVolume(0);
      StartOnVoice(*music, next, 0, music->Pitch());
    }
    return;
  }
  transitionTime += deltaTime;
  const float volume = Lerp(0, musicVolCap, Clamp01(transitionTime / duration));
  music->SetVolume(volume);
  // With a cap of 0 this holds on the first step after the clip switch, so a silent fade still
  // completes.
  if (volume >= musicVolCap) {
    SetBGMVolume(musicVolCap);
    // The clip is already playing, so its current time is passed to keep it from starting again at
    // the beginning.
    SwitchMusic(next, music->Time(), savedPitch, musicVolCap);
  }
}

// The old clip fades out while the new one, on the second voice, fades in.
void AudioManager::CrossFadeStep(float deltaTime) {
  AudioSource* music = musicSource.Get();
  AudioSource* cross = crossfadeSource.Get();
  const Clip next = backgroundMusic.NextClip;
  if (!music || !cross || !next || backgroundMusic.MusicTransition != MusicTransition::CrossFade) return;
  if (music->Clip() && music->Clip()->Name() == next->Name()) return;
  // The two volumes add up to the cap throughout. With a duration of 2 and a cap of 0.8, a
  // transitionTime of 0.5 gives 0.2 on the old clip and 0.6 on the new one.
  transitionTime -= deltaTime;
  const float volume = Lerp(0, musicVolCap, Clamp01(transitionTime / backgroundMusic.TransitionDuration));
  music->SetVolume(volume);
  cross->SetVolume(Clamp01(musicVolCap - volume));
  // ToggleBGMMute reaches the main voice alone, so a mute change during the fade is copied across
  // here.
  cross->SetMute(music->Mute());
  if (volume <= 0) {
    SetBGMVolume(musicVolCap);
    // The main voice takes over the new clip at the second voice's position and pitch. Both are
    // read as arguments before SwitchMusic destroys that voice.
    SwitchMusic(next, cross->Time(), cross->Pitch(), musicVolCap);
  }
}

// ---------------------------------------------------------------- effects

AudioSource* AudioManager::PlaySFX(const Clip& clip, Vec2 location, float duration, float volume, bool singleton,
                                   float pitch, Callback callback) {
  // A zero, negative or NaN duration plays nothing and returns null.
  if (!(duration > 0) || !clip) return nullptr;
  // A running singleton of the same clip name is extended in place of a new voice, whatever this
  // call's own singleton argument says. The running effect keeps its volume, pitch and callback.
  if (SoundEffect* same = ExtendSingleton(clip, duration)) return same->Source();
  // A duration beyond the clip's length needs looping: a 2 second clip asked to last 5 seconds
  // loops until the countdown stops it.
  return StartEffect(clip, location, duration > clip->Length(), pitch, singleton, duration, volume,
                     std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const Clip& clip, Vec2 location, float duration, bool singleton,
                                   Callback callback) {
  return PlaySFX(clip, location, duration, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(std::string_view name, Vec2 location, float duration, bool singleton,
                                   Callback callback) {
  return PlaySFX(GetClipFromPlaylist(name), location, duration, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(const Clip& clip, float duration, bool singleton, Callback callback) {
  return PlaySFX(clip, Vec2{}, duration, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(std::string_view name, float duration, bool singleton, Callback callback) {
  return PlaySFX(GetClipFromPlaylist(name), Vec2{}, duration, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::PlaySFX(std::string_view name, bool singleton, Callback callback) {
  const Clip clip = GetClipFromPlaylist(name);
  // This overload reads the clip's length itself, so it has to stop at a failed lookup; the others
  // pass the null on to be rejected.
  if (!clip) return nullptr;
  return PlaySFX(clip, Vec2{}, clip->Length(), _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, Vec2 location, int repeat, float volume, bool singleton,
                                     float pitch, Callback callback) {
  if (!clip) return nullptr;
  if (repeat == 0) return PlayOneShot(clip, location, volume, pitch, std::move(callback));
  // Three repeats of a 1.5 second clip last 4.5 seconds. A negative count uses kEndless, and zero
  // was already handled as a single play.
  const float length = repeat > 0 ? clip->Length() * static_cast<float>(repeat) : kEndless;
  if (SoundEffect* same = ExtendSingleton(clip, length)) return same->Source();
  return StartEffect(clip, location, true, pitch, singleton, length, volume, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, Vec2 location, int repeat, bool singleton,
                                     Callback callback) {
  return RepeatSFX(clip, location, repeat, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(std::string_view name, Vec2 location, int repeat, bool singleton,
                                     Callback callback) {
  return RepeatSFX(GetClipFromPlaylist(name), location, repeat, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(const Clip& clip, int repeat, bool singleton, Callback callback) {
  return RepeatSFX(clip, Vec2{}, repeat, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::RepeatSFX(std::string_view name, int repeat, bool singleton, Callback callback) {
  return RepeatSFX(GetClipFromPlaylist(name), Vec2{}, repeat, _soundFxVolume, singleton, 1, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, Vec2 location, float volume, float pitch,
                                       Callback callback) {
  if (!clip) return nullptr;
  // Started without consulting ExtendSingleton and with the singleton flag off, so one-shots of
  // the same clip may overlap.
  return StartEffect(clip, location, false, pitch, false, clip->Length(), volume, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, Vec2 location, Callback callback) {
  return PlayOneShot(clip, location, _soundFxVolume, 1, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(std::string_view name, Vec2 location, Callback callback) {
  return PlayOneShot(GetClipFromPlaylist(name), location, _soundFxVolume, 1, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(const Clip& clip, Callback callback) {
  return PlayOneShot(clip, Vec2{}, _soundFxVolume, 1, std::move(callback));
}

AudioSource* AudioManager::PlayOneShot(std::string_view name, Callback callback) {
  return PlayOneShot(GetClipFromPlaylist(name), Vec2{}, _soundFxVolume, 1, std::move(callback));
}

AudioSource* AudioManager::StartEffect(const Clip& clip, Vec2 location, bool loop, float pitch, bool singleton,
                                       float length, float volume, Callback callback) {
  // The effect lives on its own child object, so retiring it can destroy voice and bookkeeping
  // together. The returned voice belongs to that object and goes away with it.
  GameObject* object = GameObject::Create("TempAudio", GetTransform());
  object->GetTransform()->SetPosition(Vec3{location.x, location.y, 0});
  auto* voice = object->AddComponent<AudioSource>();
  voice->SetOutputGroup(_soundFxMixerGroup);
  voice->SetClip(clip);
  voice->SetMute(!_soundFxOn);
  auto* effect = object->AddComponent<SoundEffect>();
  effect->audioSource = voice;
  voice->SetLoop(loop);
  voice->SetPitch(pitch);
  effect->singleton = singleton;
  effect->time = effect->duration = length;
  // Kept without the overall effect volume, so SetSFXVolume can rescale from it. An original 0.5
  // under an overall 0.8 plays at 0.4; lowering the overall volume to 0.4 gives 0.2.
  effect->originalVolume = volume;
  effect->callback = std::move(callback);
  voice->SetVolume(_soundFxVolume * volume);
  sfxPool.emplace_back(effect);
  voice->Play();
  return voice;
}

SoundEffect* AudioManager::ExtendSingleton(const Clip& clip, float length) {
  for (const Ref<SoundEffect>& ref : sfxPool) {
    SoundEffect* effect = ref.Get();
    if (effect && effect->singleton && effect->Name() == clip->Name()) {
      // The countdown restarts at the new length; it is not added to the time left.
      effect->time = effect->duration = length;
      return effect;
    }
  }
  return nullptr;
}

// At most one voice per frame, newest first; older ones wait for a later frame.
void AudioManager::RetireFinishedEffect(float deltaTime) {
  // The method returns after removing one entry, so older entries are neither aged nor checked in
  // that pass. Going backwards makes the newest effects the first to be considered.
  for (size_t i = sfxPool.size(); i-- > 0;) {
    SoundEffect* effect = sfxPool[i].Get();
    if (!effect || effect->GetGameObject()->IsDestroying()) {
      sfxPool.erase(sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    AudioSource* voice = effect->Source();
    const bool playing = voice && voice->IsPlaying();
    // Time runs down just while the voice plays, so a paused effect keeps its remaining time.
    // Infinite effects are not counted down at all.
    if (playing && !std::isinf(effect->time)) effect->time -= deltaTime;
    // Covers a voice that ended before its countdown did. If it stopped and rewound with 0.05
    // seconds left, the frozen countdown would otherwise keep the effect in the pool. A voice
    // paused partway has a non-zero position and is kept.
    const bool possiblyFinished =
        !playing && (!voice || std::fabs(voice->Time()) <= kTolerance) && effect->time <= kPossiblyFinishedTime;
    if (effect->time > kTolerance && !possiblyFinished) continue;
    if (voice) voice->Stop();
    // The callback is moved out and the entry erased before it runs, because it may start or stop
    // effects and so change sfxPool. Returning straight afterwards avoids using a stale index.
    Callback callback = std::move(effect->callback);
    sfxPool.erase(sfxPool.begin() + static_cast<std::ptrdiff_t>(i));
    GameObject::Destroy(effect->GetGameObject());
    if (callback) callback();
    return;
  }
}

// Searches the loaded scenes instead of sfxPool, so effects that this manager did not start are
// included. Objects already marked for destruction are left out.
std::vector<SoundEffect*> AudioManager::EffectsInScene() {
  std::vector<SoundEffect*> effects;
  for (Scene* scene : Scene::Loaded()) {
    for (GameObject* root : scene->RootObjects()) {
      for (SoundEffect* effect : root->GetComponentsInChildren<SoundEffect>()) {
        if (!effect->GetGameObject()->IsDestroying()) effects.push_back(effect);
      }
    }
  }
  return effects;
}

std::vector<SoundEffect*> AudioManager::SoundFxPool() const {
  std::vector<SoundEffect*> pool;
  for (const Ref<SoundEffect>& ref : sfxPool) {
    if (SoundEffect* effect = ref.Get()) pool.push_back(effect);
  }
  return pool;
}

void AudioManager::PauseAllSFX() {
  for (SoundEffect* effect : EffectsInScene()) {
    if (AudioSource* voice = effect->Source(); voice && voice->IsPlaying()) voice->Pause();
  }
}

void AudioManager::ResumeAllSFX() {
  for (SoundEffect* effect : EffectsInScene()) {
    // Testing for paused, not merely silent, keeps stopped or finished voices from being started
    // again.
    if (AudioSource* voice = effect->Source(); voice && voice->IsPaused()) voice->UnPause();
  }
}

// Effects ended this way do not have their callbacks run here, unlike those retired by the frame
// routine.
void AudioManager::StopAllSFX() {
  for (SoundEffect* effect : EffectsInScene()) {
    if (AudioSource* voice = effect->Source()) voice->Stop();
    GameObject::Destroy(effect->GetGameObject());
  }
  sfxPool.clear();
}

// ---------------------------------------------------------------- volumes

void AudioManager::SetBGMVolume(float volume) {
  const float v = SafeVolume(volume);
  // Wanted and applied values are set together; otherwise the next drift check would see a
  // difference and act on it.
  _musicVolume = currentMusicVol = v;
  if (AudioSource* music = musicSource.Get()) music->SetVolume(v);
  SetMixerLevel(_musicMixerGroup, _volumeOfMusicMixer, v);
}

void AudioManager::SetSFXVolume(float volume) {
  const float v = SafeVolume(volume);
  _soundFxVolume = currentSfxVol = v;
  for (SoundEffect* effect : EffectsInScene()) {
    if (AudioSource* voice = effect->Source()) {
      // Each voice is scaled from its own originalVolume, so repeated changes do not build on one
      // another.
      voice->SetVolume(v * effect->originalVolume);
      voice->SetMute(!_soundFxOn);
    }
  }
  SetMixerLevel(_soundFxMixerGroup, _volumeOfSFXMixer, v);
}

// Despite the name, the flag is the state to set and not a switch: true means audible, false means
// muted. The effect and combined versions below follow the same convention.
void AudioManager::ToggleBGMMute(bool flag) {
  _musicOn = musicOn = flag;
  if (AudioSource* music = musicSource.Get()) music->SetMute(!flag);
}

void AudioManager::ToggleSFXMute(bool flag) {
  _soundFxOn = sfxOn = flag;
  for (SoundEffect* effect : EffectsInScene()) {
    if (AudioSource* voice = effect->Source()) voice->SetMute(!flag);
  }
}

void AudioManager::ToggleMute(bool flag) {
  ToggleBGMMute(flag);
  ToggleSFXMute(flag);
}

std::optional<float> AudioManager::MixerLevel(const std::shared_ptr<AudioMixerGroup>& group,
                                              const std::string& parameter) const {
  // A null result means no level is available, which the drift checks handle by relying on the
  // fields. It is distinct from a level of 0, which means silence.
  if (!group || IsBlank(parameter)) return std::nullopt;
  const std::shared_ptr<AudioMixer> mixer = group->Mixer();
  if (!mixer) return std::nullopt;
  const std::optional<float> decibels = mixer->GetFloat(parameter);
  if (!decibels) return std::nullopt;
  return AudioMixer::NormaliseVolume(*decibels);
}

void AudioManager::SetMixerLevel(const std::shared_ptr<AudioMixerGroup>& group, const std::string& parameter,
                                 float volume) {
  // A missing group or blank parameter means the mixer is not in use and passes quietly. A
  // configured one that cannot be set is logged.
  if (!group || IsBlank(parameter)) return;
  const std::shared_ptr<AudioMixer> mixer = group->Mixer();
  if (!mixer || !mixer->SetFloat(parameter, AudioMixer::VolumeToDecibels(volume))) {
    Log::Error("AudioManager: the mixer has no exposed parameter '" + parameter + "'");
  }
}

// ---------------------------------------------------------------- preferences

void AudioManager::SaveBGMPreferences() {
  Preferences::SetFloat(BgMusicVolKey, _musicVolume);
  // The mute key stores the on state, 1 for audible, which Awake reads back the same way.
  Preferences::SetInt(BgMusicMuteKey, _musicOn ? 1 : 0);
  Preferences::Save();
}

void AudioManager::SaveSFXPreferences() {
  Preferences::SetFloat(SoundFxVolKey, _soundFxVolume);
  Preferences::SetInt(SoundFxMuteKey, _soundFxOn ? 1 : 0);
  Preferences::Save();
}

void AudioManager::SaveAllPreferences() {
  Preferences::SetFloat(SoundFxVolKey, _soundFxVolume);
  Preferences::SetFloat(BgMusicVolKey, _musicVolume);
  Preferences::SetInt(SoundFxMuteKey, _soundFxOn ? 1 : 0);
  Preferences::SetInt(BgMusicMuteKey, _musicOn ? 1 : 0);
  Preferences::Save();
}

void AudioManager::ClearAllPreferences() {
  // Only the stored keys go; the fields keep their values, so a later save, including the one in
  // OnDestroy, writes them again.
  for (const char* key : {BgMusicVolKey, SoundFxVolKey, BgMusicMuteKey, SoundFxMuteKey}) Preferences::DeleteKey(key);
  Preferences::Save();
}

// ---------------------------------------------------------------- playlist

AudioManager::Clip AudioManager::GetClipFromPlaylist(std::string_view name) const {
  // Names must match exactly, including case, and the first of several clips with the same name is
  // returned.
  for (const Clip& clip : _playlist) {
    if (clip && clip->Name() == name) return clip;
  }
  Log::Warning(std::string(name) + " does not exist in the playlist.");
  return nullptr;
}

void AudioManager::AddToPlaylist(const Clip& clip) {
  if (clip) _playlist.push_back(clip);
}

void AudioManager::RemoveFromPlaylist(const Clip& clip) {
  if (!clip) return;
  auto it = std::find(_playlist.begin(), _playlist.end(), clip);
  if (it == _playlist.end()) return;
  _playlist.erase(it);
  // The comparison dereferences both clips, so the list must hold no nulls, which AddToPlaylist
  // helps ensure. A removal reorders the whole list by name, with equal names keeping their
  // relative order.
  std::stable_sort(_playlist.begin(), _playlist.end(),
                   [](const Clip& a, const Clip& b) { return a->Name() < b->Name(); });
}

void AudioManager::LoadPlaylist(std::string_view path, bool overwrite) {
  std::vector<Clip> clips = Resources::LoadAllAudioClips(path);
  // Clearing waits until something was found, so a wrong path does not empty the playlist.
  if (overwrite && !clips.empty()) _playlist.clear();
  _playlist.insert(_playlist.end(), clips.begin(), clips.end());
}

AudioManager::Clip AudioManager::LoadClip(std::string_view path, bool addToPlaylist) {
  Clip clip = Resources::LoadAudioClip(path);
  if (!clip) {
    Log::Error(CompositeFormat("AudioClip '{0}' not found at location {1}",
                               {path, Paths::AssetsPath().string() + "/Resources/" + std::string(path)}));
    return nullptr;
  }
  if (addToPlaylist) AddToPlaylist(clip);
  return clip;
}

void AudioManager::LoadClip(std::string_view url, bool addToPlaylist, ClipCallback callback) {
  // The routine finishes on a later frame, so the lambda holds a Ref it can test instead of a raw
  // this pointer.
  Ref<AudioManager> self(this);
  StartRoutine(LoadAudioClipFromUrl(std::string(url), [self, addToPlaylist, callback](Clip clip) {
    if (clip && addToPlaylist && self) self->AddToPlaylist(clip);
    if (callback) callback(clip);
  }));
}

// The URL is taken by value because the coroutine suspends before using it; a view of the caller's
// text could dangle by then.
Routine AudioManager::LoadAudioClipFromUrl(std::string audioUrl, ClipCallback callback) {
  co_await NextFrame{};  // the request answers on a later frame, like a download
  std::string error;
  Clip clip;
  if (std::optional<std::string> bytes = FetchUrl(audioUrl, error)) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    // The stem drops folders and extension, so "Sounds/theme.ogg" gives "theme".
    clip = AudioClip::Decode(std::span<const uint8_t>(data, bytes->size()),
                             std::filesystem::path(audioUrl).stem().string());
    if (!clip) error = "not a readable audio file";
  }
  if (!error.empty()) Log::Error(CompositeFormat("Error downloading audio clip at {0} : {1}", {audioUrl, error}));
  // Called on failure too, with a null clip, so the caller learns that the load has ended.
  if (callback) callback(clip);
}

}  // namespace meow

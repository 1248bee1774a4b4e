/*
 * Keeps the sound panel and the audio manager in step. Init copies the manager's state into the
 * start and now fields and draws it; the click and slider handlers update the now fields and pass
 * them on at once. Cancel sends the start fields back through the same setters, so Init must have
 * run before it.
 */
#include "audio/AudioSettingView.h"

#include <string_view>

#include "audio/AudioManager.h"
#include "data/AtlasInfo.h"

namespace meow {
namespace {

// An empty image reference is skipped, and a sprite that is not found leaves the current picture
// in place.
void ShowSprite(Image* image, std::string_view spriteName) {
  if (!image) return;
  if (auto sprite = AtlasInfo::GetAtlasNotNumbering(AtlasInfo::AllUIAtlas, spriteName)) image->sprite = sprite;
}

void ShowSlider(Slider* slider, float volume, bool isOn) {
  if (!slider) return;
  // Set without notifying, so that drawing a value does not count as the user moving the slider.
  slider->SetValueWithoutNotify(volume);
  slider->SetInteractable(isOn);
}

}  // namespace

void AudioSettingView::Init() {
  AudioManager* audio = AudioManager::Inst();
  // Without a manager the fields and controls stay as they were.
  if (!audio) return;
  startIsOnBGM = nowIsOnBGM = prevIsOnBGM = audio->IsMusicOn();
  startIsOnSFX = nowIsOnSFX = prevIsOnSFX = audio->IsSoundOn();
  startBGMVolume = nowBGMVolume = prevBGMVolume = audio->MusicVolume();
  startSFXVolume = nowSFXVolume = prevSFXVolume = audio->SoundVolume();
  ShowSlider(sliderBGM.Get(), startBGMVolume, startIsOnBGM);
  ShowSlider(sliderSFX.Get(), startSFXVolume, startIsOnSFX);
  SetBGMStopImage(startIsOnBGM);
  SetSFXStopImage(startIsOnSFX);
}

void AudioSettingView::OnBGMStopButtonClick() {
  nowIsOnBGM = !nowIsOnBGM;
  SetBGMStopImage(nowIsOnBGM);
  ShowSlider(sliderBGM.Get(), nowBGMVolume, nowIsOnBGM);
  if (AudioManager* audio = AudioManager::Inst()) audio->ToggleBGMMute(nowIsOnBGM);
}

void AudioSettingView::OnSFXStopButtonClick() {
  nowIsOnSFX = !nowIsOnSFX;
  SetSFXStopImage(nowIsOnSFX);
  ShowSlider(sliderSFX.Get(), nowSFXVolume, nowIsOnSFX);
  if (AudioManager* audio = AudioManager::Inst()) audio->ToggleSFXMute(nowIsOnSFX);
}

void AudioSettingView::OnBGMSliderValChange() {
  // With no slider bound, the last known volume is sent again.
  if (Slider* slider = sliderBGM.Get()) nowBGMVolume = slider->Value();
  if (AudioManager* audio = AudioManager::Inst()) audio->SetBGMVolume(nowBGMVolume);
}

void AudioSettingView::OnSFXSliderValChange() {
  if (Slider* slider = sliderSFX.Get()) nowSFXVolume = slider->Value();
  if (AudioManager* audio = AudioManager::Inst()) audio->SetSFXVolume(nowSFXVolume);
}

void AudioSettingView::OnOKButtonClick() {
  if (AudioManager* audio = AudioManager::Inst()) audio->SaveAllPreferences();
  Dismiss();
}

void AudioSettingView::OnCancelButtonClick() {
  // Nothing is saved here; only the live state goes back to the start values.
  if (AudioManager* audio = AudioManager::Inst()) {
    audio->SetBGMVolume(startBGMVolume);
    audio->SetSFXVolume(startSFXVolume);
    audio->ToggleBGMMute(startIsOnBGM);
    audio->ToggleSFXMute(startIsOnSFX);
  }
  Dismiss();
}

void AudioSettingView::Dismiss() {
  if (GameObject* panel = AudioPanel.Get()) panel->SetActive(false);
}

void AudioSettingView::SetBGMStopImage(bool isOn) {
  ShowSprite(BGMOnButtonImg.Get(), isOn ? "capture_togglebtn_on" : "capture_togglebtn_off");
  ShowSprite(BGMImg.Get(), isOn ? "audio_seticon01_p" : "audio_seticon01_n");
}

void AudioSettingView::SetSFXStopImage(bool isOn) {
  ShowSprite(SFXOnButtonImg.Get(), isOn ? "capture_togglebtn_on" : "capture_togglebtn_off");
  ShowSprite(SFXImg.Get(), isOn ? "audio_seticon02_p" : "audio_seticon02_n");
}

}  // namespace meow

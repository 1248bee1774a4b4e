/*
 * Shows one tutorial page at a time, with index as the state that everything is drawn from. The
 * start and the previous and next handlers set index within the page range and then call ShowPage,
 * which redraws from it. InitTutorial swaps the settings objects for the tutorial panel, and
 * Dismiss swaps them back.
 */
#include "game/TutorialView.h"

#include "engine/base/Localization.h"
#include "engine/core/Math.h"
#include "game/TutorialImgUI.h"

namespace meow {
namespace {

constexpr Color kDotOn{1, 1, 1, 1};
constexpr Color kDotOff{0.5f, 0.5f, 0.5f, 1};

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.Get()) go->SetActive(shown);
}

void SetSize(const std::vector<Ref<Text>>& labels, float size) {
  for (const Ref<Text>& label : labels) {
    if (Text* text = label.Get()) text->fontSize = text->maxSize = size;
  }
}

}  // namespace

TutorialView::FontSizes TutorialView::FontSizesFor(const std::string& language) {
  if (language == "Japanese") return {54, 36, 28};
  return {60, 48, 32};
}

void TutorialView::InitTutorial() {
  Show(tutorialPanel, true);
  Show(settingViewObj, false);
  Show(SettingBackObj, false);
  StartTutorial();
}

void TutorialView::StartTutorial() {
  index = 0;
  ShowPage();
}

void TutorialView::OnPrevButtonClick() {
  if (index <= 0) return;
  --index;
  ShowPage();
}

void TutorialView::OnNextButtonClick() {
  // The cast keeps the subtraction signed: with no pages the bound is -1 and the call returns,
  // where an unsigned size minus 1 would wrap to a huge number.
  if (index >= static_cast<int>(tutorialImgUI.size()) - 1) return;
  ++index;
  ShowPage();
}

void TutorialView::Dismiss() {
  Show(settingViewObj, true);
  Show(SettingBackObj, true);
  Show(tutorialPanel, false);
}

void TutorialView::ShowPage() {
  // The language is read on each redraw, so a change of language reaches the labels at the next
  // page turn.
  const FontSizes sizes = FontSizesFor(Localization::Language());
  for (size_t i = 0; i < tutorialImgUI.size(); ++i) {
    TutorialImgUI* page = tutorialImgUI[i].Get();
    if (!page) continue;
    if (Text* title = page->thisTitle.Get()) title->fontSize = title->maxSize = sizes.title;
    SetSize(page->thisText, sizes.text);
    SetSize(page->thisAddText, sizes.addText);
    const bool current = static_cast<int>(i) == index;
    Show(page->tutorialObj, current);
    if (!current) continue;
    // Every page has its own dots, so only those of the page on show are coloured; the others get
    // their turn when index reaches them.
    for (size_t dot = 0; dot < page->indexImg.size(); ++dot) {
      if (Image* image = page->indexImg[dot].Get()) image->color = static_cast<int>(dot) == index ? kDotOn : kDotOff;
    }
  }
}

}  // namespace meow

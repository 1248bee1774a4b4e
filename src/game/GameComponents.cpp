#include "game/GameComponents.h"

#include <sstream>
#include <string>

#include "ads/AdsManager.h"
#include "cloud/CloudManager.h"
#include "game/CloudView.h"
#include "data/AtlasLoader.h"
#include "data/DataComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/layout/FieldSetters.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CoinImgUI.h"
#include "game/CoinTween.h"
#include "game/CoinUpEffect.h"
#include "game/InGameManager.h"
#include "game/InLoadingManager.h"
#include "game/IntroCanvas.h"
#include "game/IntroManager.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

// Space-separated template names, "-" for an unused effect number.
std::vector<InGameManager::EffectTemplate> EffectTemplates(const FieldValue& value) {
  std::vector<InGameManager::EffectTemplate> templates;
  std::istringstream words(value.String());
  std::string name;
  while (words >> name) {
    if (name == "-") {
      templates.emplace_back();
    } else {
      templates.emplace_back([name] { return Prefab::Instantiate(name); });
    }
  }
  return templates;
}

}  // namespace

void RegisterGameComponents() {
  RegisterDataComponents();
  ComponentType<InGameManager>("InGameManager")
      .Field("folderName", fields::String(&InGameManager::folderName))
      .Field("getDailyReward", fields::Bool(&InGameManager::getDailyReward))
      .Field("effectTemplates", [](InGameManager& g, const FieldValue& v) { g.effectTemplates = EffectTemplates(v); });
  ComponentType<IntroManager>("IntroManager")
      .Field("introCanvas", fields::Ref(&IntroManager::introCanvas))
      .Field("alertView", fields::Ref(&IntroManager::alertView));
  ComponentType<IntroCanvas>("IntroCanvas")
      .Field("StartButton", fields::Ref(&IntroCanvas::StartButton))
      .Field("StartButtonBackImg", fields::Ref(&IntroCanvas::StartButtonBackImg))
      .Field("alertView", fields::Ref(&IntroCanvas::alertView))
      .Field("atlasLoader", fields::Ref(&IntroCanvas::atlasLoader))
      .Field("startText", fields::Ref(&IntroCanvas::startText))
      .Field("loadingPanel", fields::Ref(&IntroCanvas::loadingPanel))
      .Method("SetStart", &IntroCanvas::SetStart)
      .Method("OnMoreGamesClick", &IntroCanvas::OnMoreGamesClick)
      .Method("QuitAlert", &IntroCanvas::QuitAlert);
  ComponentType<InLoadingManager>("InLoadingManager").Method("SetStart", &InLoadingManager::SetStart);
  ComponentType<AdsManager>("AdsManager");
  ComponentType<CoinImgUI>("CoinImgUI");
  ComponentType<CoinTween>("CoinTween")
      .Field("coin", fields::String(&CoinTween::coin))
      .Field("coinLayer", fields::Ref(&CoinTween::coinLayer))
      .Field("coinCount", fields::Int(&CoinTween::coinCount))
      .Field("endTime", fields::Float(&CoinTween::endTime));
  ComponentType<CoinUpEffect>("CoinUpEffect")
      .Field("coinObj", fields::String(&CoinUpEffect::coinObj))
      .Field("popRoot", fields::Ref(&CoinUpEffect::popRoot))
      .Field("coinCount", fields::Int(&CoinUpEffect::coinCount))
      .Field("endTime", fields::Float(&CoinUpEffect::endTime));
  ComponentType<CloudManager>("CloudManager");
  ComponentType<CloudView>("CloudView")
      .Field("goCloudPanel", fields::Ref(&CloudView::goCloudPanel))
      .Field("dontTouch", fields::Ref(&CloudView::dontTouch))
      .Field("alertView", fields::Ref(&CloudView::alertView))
      .Field("okButton", fields::Ref(&CloudView::okButton))
      .Field("infoText", fields::Ref(&CloudView::infoText))
      .Field("isConnectText", fields::Ref(&CloudView::isConnectText))
      .Method("OnGoogleConnectClick", &CloudView::OnGoogleConnectClick)
      .Method("OnCloudSLButtonClick", &CloudView::OnCloudSLButtonClick)
      .Method("Dismiss", &CloudView::Dismiss);
}

}  // namespace meow

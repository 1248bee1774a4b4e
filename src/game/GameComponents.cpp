#include "game/GameComponents.h"

#include <sstream>
#include <string>

#include "ads/AdsManager.h"
#include "cloud/CloudManager.h"
#include "data/AtlasLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/layout/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/DataServiceComponents.h"
#include "game/InGameManager.h"
#include "game/InLoadingManager.h"
#include "game/IntroCanvas.h"
#include "game/IntroManager.h"
#include "ui/AlertView.h"

namespace meow {
namespace {

// A field naming an object whose component of type C is kept in `member`.
template <class Owner, class C>
auto ComponentField(Ref<C> Owner::*member) {
  return [member](Owner& owner, const FieldValue& value) {
    Ref<Owner> self(&owner);
    const std::string path = value.String();
    value.ObjectRef([self, member, path](GameObject* target) {
      C* component = target->GetComponent<C>();
      if (!component) throw LayoutError("no such component on \"" + path + "\"");
      if (self) (*self.Get()).*member = component;
    });
  };
}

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
  RegisterDataServiceComponents();
  ComponentType<InGameManager>("InGameManager")
      .Field("folderName", [](InGameManager& g, const FieldValue& v) { g.folderName = v.String(); })
      .Field("getDailyReward", [](InGameManager& g, const FieldValue& v) { g.getDailyReward = v.Bool(); })
      .Field("effectTemplates", [](InGameManager& g, const FieldValue& v) { g.effectTemplates = EffectTemplates(v); });
  ComponentType<IntroManager>("IntroManager")
      .Field("introCanvas", ComponentField(&IntroManager::introCanvas))
      .Field("alertView", ComponentField(&IntroManager::alertView));
  ComponentType<IntroCanvas>("IntroCanvas")
      .Field("StartButton", ComponentField(&IntroCanvas::StartButton))
      .Field("StartButtonBackImg", ComponentField(&IntroCanvas::StartButtonBackImg))
      .Field("alertView", ComponentField(&IntroCanvas::alertView))
      .Field("atlasLoader", ComponentField(&IntroCanvas::atlasLoader))
      .Field("startText", ComponentField(&IntroCanvas::startText))
      .Field("loadingPanel",
             [](IntroCanvas& c, const FieldValue& v) {
               Ref<IntroCanvas> self(&c);
               v.ObjectRef([self](GameObject* panel) {
                 if (self) self->loadingPanel = panel;
               });
             })
      .Method("SetStart", &IntroCanvas::SetStart)
      .Method("OnMoreGamesClick", &IntroCanvas::OnMoreGamesClick)
      .Method("QuitAlert", &IntroCanvas::QuitAlert);
  ComponentType<InLoadingManager>("InLoadingManager").Method("SetStart", &InLoadingManager::SetStart);
  ComponentType<AdsManager>("AdsManager");
  ComponentType<CloudManager>("CloudManager");
}

}  // namespace meow

/*
 * Asks Application to open the address and, if that fails, puts the address into a localized
 * message for the alert, when there is one.
 */
#include "game/WebLink.h"

#include "engine/base/Application.h"
#include "engine/base/CompositeFormat.h"
#include "engine/base/Localization.h"
#include "ui/AlertView.h"

namespace meow {

bool WebLink::Open(const std::string& url, AlertView* alert) {
  if (Application::OpenURL(url)) return true;
  if (alert) alert->CheckAlert(CompositeFormat(Localization::Get("UI.LinkNotOpened"), {url}), std::nullopt);
  return false;
}

}  // namespace meow

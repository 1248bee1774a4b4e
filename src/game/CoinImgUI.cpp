/*
 * Stores its transform as the coin flight target; the icon enabled last wins.
 */
#include "game/CoinImgUI.h"

#include "game/InGameManager.h"

namespace meow {

void CoinImgUI::OnEnable() {
  if (InGameManager* game = InGameManager::Instance) game->coinImage = GetTransform();
}

}  // namespace meow

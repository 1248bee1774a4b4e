/*
 * Brings an object to the front when its handle is pressed and stores the new order on release.
 * The manager's sortingTop is the shared counter that the press raises, and sorting carries the
 * result from press to release.
 */
#include "stage/SortTopUtil.h"

#include "stage/Friend.h"
#include "stage/InMainManager.h"

namespace meow {

void SortTopUtil::SetCharacterSortingOrder(bool charTop, GameObject& obj) {
  Friend* owner = obj.GetComponentInChildren<Friend>(true);
  if (!owner) return;
  sorting = owner->GetGameObject()->GetComponent<SortingGroup>();
  if (!sorting) return;
  if (charTop) {
    InMainManager* manager = InMainManager::Instance;
    if (!manager) return;
    ++manager->sortingTop;
    sorting->sortingOrder = manager->sortingTop;
    owner->sortingOrder = manager->sortingTop;
  } else {
    // Without charTop the order kept in the friend is applied again.
    sorting->sortingOrder = owner->sortingOrder;
  }
  const Vec3 p = obj.GetTransform()->LocalPosition();
  // Depth follows the order, so order 5 gives z = -0.05 and higher orders get lower z.
  obj.GetTransform()->SetLocalPosition({p.x, p.y, -0.01f * static_cast<float>(sorting->sortingOrder)});
  owner->GetTransform()->SetLocalPosition({0, 0, 0});
}

void SortTopUtil::OnPointerDown() {
  pressActed_ = !IsPointerOverUI();
  if (!pressActed_ || !friendRoot) return;
  ShowPressed();
  SetCharacterSortingOrder(true, *friendRoot->GetGameObject());
}

void SortTopUtil::OnPointerUp() {
  // A release acts exactly when its press did, so screen and file agree.
  if (!pressActed_) return;
  pressActed_ = false;
  ShowNormal();
  if (!friend_ || !sorting) return;
  friend_->sortingOrder = sorting->sortingOrder;
  friend_->SetTrValueXml("tr_order", std::to_string(friend_->sortingOrder));
}

}  // namespace meow

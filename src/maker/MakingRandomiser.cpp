/*
 * Picks a random outfit from owned parts and applies it to the character one change at a time.
 * Dress first works out which kinds must stay, takes off the removable rest, then draws a part for
 * each free kind from Candidates. The set of taken kinds links the steps: each chosen part adds
 * its whole chain to it, so a later choice cannot displace an earlier one. The first change that
 * fails stops the run, leaving earlier changes for the caller to undo.
 */
#include "maker/MakingRandomiser.h"

#include <algorithm>

#include "data/LayerTable.h"
#include "data/OrderUtil.h"
#include "data/ParseItemSeq.h"
#include "data/TableName.h"
#include "data/XMLManager.h"
#include "game/CollectionSeed.h"

namespace meow {
namespace {

constexpr int kMaxChain = 32;  // a guard against a link loop in the catalog

bool Intersects(const std::set<KindType>& a, const std::set<KindType>& b) {
  return std::any_of(a.begin(), a.end(), [&](KindType kind) { return b.contains(kind); });
}

}  // namespace

// The character is held by reference and must outlive this object; the orders and locks are its
// own copies.
MakingRandomiser::MakingRandomiser(CharPartSetting& character, std::vector<OrderType> orders,
                                   std::set<KindType> locked)
    : character_(character), orders_(std::move(orders)), locked_(std::move(locked)) {}

std::set<KindType> MakingRandomiser::ChainKinds(const CharPart& part) {
  std::set<KindType> kinds{part.charPartItem.kind};
  const CharPart* link = part.linkPart.get();
  for (int n = 0; link && n < kMaxChain; ++n, link = link->linkPart.get()) kinds.insert(link->charPartItem.kind);
  return kinds;
}

// Lists each kind once even when several orders map to it. Orders whose kinds are FaceAcFront,
// CatUpper, FaceAcFront, CatHead give CatHead, CatUpper, FaceAcFront.
std::vector<KindType> MakingRandomiser::Kinds() const {
  // The head and upper body first: replacing them drops their old chains
  // before any other kind is chosen.
  std::vector<KindType> kinds;
  for (KindType first : {KindType::CatHead, KindType::CatUpper}) {
    for (OrderType order : orders_) {
      if (OrderUtil::OrderToKind(order) == first && std::find(kinds.begin(), kinds.end(), first) == kinds.end()) {
        kinds.push_back(first);
      }
    }
  }
  for (OrderType order : orders_) {
    const KindType kind = OrderUtil::OrderToKind(order);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

std::set<KindType> MakingRandomiser::KeptKinds() const {
  XMLManager* store = XMLManager::Instance();
  std::set<KindType> kept = locked_;
  for (OrderType order : orders_) {
    const auto code = OrderUtil::StringToIntOrder(OrderUtil::EnumToString(order));
    const std::string tab = code ? ParseItemSeq::numToD3(*code) : std::string();
    if (store && !store->CheckIsHave(TableName::Order, tab)) kept.insert(OrderUtil::OrderToKind(order));
  }
  std::vector<std::set<KindType>> chains;
  for (const auto& [kind, object] : character_.charPartsObjDic) {
    if (const CharPart* shown = character_.ShownPart(kind)) chains.push_back(ChainKinds(*shown));
  }
  // Repeats until a pass adds nothing, because keeping one chain can pull in another. With A
  // locked and chains {B, C} and {A, B} in that order, the first pass adds B and the second adds
  // C. Chains already contained are skipped, so each growth adds a new kind and the loop ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& chain : chains) {
      if (!Intersects(chain, kept) || std::includes(kept.begin(), kept.end(), chain.begin(), chain.end())) continue;
      kept.insert(chain.begin(), chain.end());
      grew = true;
    }
  }
  return kept;
}

// Gathers owned, non-hidden parts from every tab of the kind. A part is dropped if any kind in its
// chain is taken, since wearing it would replace something already settled.
std::vector<CharPartPtr> MakingRandomiser::Candidates(KindType kind, const std::set<KindType>& taken) const {
  std::vector<CharPartPtr> parts;
  XMLManager* store = XMLManager::Instance();
  if (!store) return parts;
  for (OrderType order : orders_) {
    if (OrderUtil::OrderToKind(order) != kind) continue;
    const auto group = store->listAllPartDic.find(LayerTable::Current().OrderValue(order));
    const auto keys = store->listAllPartKeysDic.find(LayerTable::Current().OrderValue(order));
    if (group == store->listAllPartDic.end() || keys == store->listAllPartKeysDic.end()) continue;
    for (int key : keys->second) {
      const CharPartPtr* found = group->second.Find(key);
      if (!found || !*found) continue;
      const std::string& seq = (*found)->charPartItem.seq;
      if (CollectionSeed::IsHiddenReward(seq) || !store->CheckIsHave(TableName::Item, seq)) continue;
      if (Intersects(ChainKinds(**found), taken)) continue;
      parts.push_back(*found);
    }
  }
  return parts;
}

bool MakingRandomiser::Dress(std::mt19937& random) {
  std::set<KindType> taken = KeptKinds();
  // Take off what is to be chosen anew, except what must always be worn.
  for (KindType kind : Kinds()) {
    // CheckIsOn is asked again for each kind, as an earlier removal may have taken linked parts
    // off too.
    if (taken.contains(kind) || MustBeWorn(kind) || !character_.CheckIsOn(kind)) continue;
    if (!character_.CheckRemovePart(kind)) return false;
  }
  // The rest in a new order each time, so chains get their chance as often
  // as the single parts they would replace.
  std::vector<KindType> kinds = Kinds();
  // Kinds puts head and upper body in front, so shuffling from the first optional kind keeps those
  // two ahead.
  const auto rest = std::find_if(kinds.begin(), kinds.end(), [](KindType kind) { return !MustBeWorn(kind); });
  std::shuffle(rest, kinds.end(), random);
  for (KindType kind : kinds) {
    // Also skips kinds filled by the chain of a part chosen earlier in this loop.
    if (taken.contains(kind)) continue;
    std::vector<CharPartPtr> parts = Candidates(kind, taken);
    // Optional kinds may also stay empty, as often as any one part is chosen.
    const size_t choices = parts.size() + (MustBeWorn(kind) ? 0 : 1);
    // Only head or upper body can get here, since optional kinds have at least the empty choice.
    // Leaving now also keeps choices - 1 from wrapping around.
    if (choices == 0) {
      // Nothing fits: what is worn stays, with its chain put back whole.
      const CharPart* shown = character_.ShownPart(kind);
      if (shown && !character_.CheckCreatePart(XMLManager::Instance()->UsePartByItemSeq(shown->charPartItem.seq))) {
        return false;
      }
      continue;
    }
    // With 4 parts for an optional kind there are 5 choices, each with a chance of 1 in 5; a pick
    // of 4 lies past the parts and leaves the kind empty.
    const size_t pick = std::uniform_int_distribution<size_t>(0, choices - 1)(random);
    if (pick >= parts.size()) continue;
    if (!character_.CheckCreatePart(parts[pick])) return false;
    const std::set<KindType> chain = ChainKinds(*parts[pick]);
    taken.insert(chain.begin(), chain.end());
  }
  return true;
}

}  // namespace meow

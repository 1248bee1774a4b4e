#pragma once

#include <random>
#include <set>
#include <vector>

#include "data/CharPart.h"
#include "data/KindType.h"
#include "data/OrderType.h"
#include "maker/CharPartSetting.h"

namespace meow {

// Dresses a character with one random owned part per kind, keeping the
// locked kinds (and every link chain that touches them) as they are. All
// changes go through the part rules, so the head and upper body are never
// empty and chains stay whole.
class MakingRandomiser {
 public:
  // `orders`: the tabs the player can open, in strip order.
  MakingRandomiser(CharPartSetting& character, std::vector<OrderType> orders, std::set<KindType> locked);

  // False when a change of the making record could not be saved.
  bool Dress(std::mt19937& random);

 private:
  // The kinds a part brings with it: its own and those down its link chain.
  static std::set<KindType> ChainKinds(const CharPart& part);
  static bool MustBeWorn(KindType kind) { return kind == KindType::CatHead || kind == KindType::CatUpper; }
  // The kinds left alone: locked ones, tabs not owned, and every chain worn across them.
  std::set<KindType> KeptKinds() const;
  std::vector<CharPartPtr> Candidates(KindType kind, const std::set<KindType>& taken) const;
  std::vector<KindType> Kinds() const;

  CharPartSetting& character_;
  std::vector<OrderType> orders_;
  std::set<KindType> locked_;
};

}  // namespace meow

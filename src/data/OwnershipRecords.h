#pragma once

#include <string_view>

#include "data/CatalogIndexes.h"

namespace meow {

// The owned-items file ("UserHave") and the ownership test.
class OwnershipRecords : public CatalogIndexes {
 public:
  // Appends an owned record and saves; no duplicate check.
  bool AddUserHaveItem(std::string_view seqName, std::string_view itemSeq);
  pugi::xpath_node_set SelectHAVE_ITEMBySeq_name(std::string_view seqName);
  pugi::xml_node SelectUserHave(std::string_view seqName, std::string_view userSeq);
  bool IsUserHaveItem(std::string_view seqName, std::string_view itemSeq);

  // Whether the item or tab is the player's; decides every lock state.
  bool CheckIsHave(std::string_view seqName, std::string_view itemSeq);
  int CheckAdCount(std::string_view seqName, std::string_view itemSeq) override;

  bool LoadUserHave_RmAD();
  bool LoadUserHave_RmWaterMark();
  bool SaveUserHave_RmAD(bool rmAD);
  bool SaveUserHave_RmWaterMark(bool rmWaterMark);

 private:
  bool OwnedTab(std::string_view seqName, std::string_view itemSeq);
  bool ReadFlag(const char* element, const char* attribute);
  bool WriteFlag(const char* element, const char* attribute, bool value);
};

}  // namespace meow

#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharPart.h"
#include "data/KindType.h"
#include "data/ProgressRecords.h"

namespace meow {

// Made characters: the wear records of stage group 0, with the making record
// (number -1) of the character being made. Writers save the scene data file
// before returning and report failure as false.
class WearRecords : public ProgressRecords {
 public:
  // Names of characters and slots are cut to this many code points.
  static constexpr size_t kMaxNameLength = 20;

  std::map<int, std::vector<CharPartPtr>> listAllMainWEAR;
  std::vector<CharPartPtr> listTmpCharPart;
  std::vector<CharPartPtr> listMakingPARTInit;
  CharPartPtr newTmpPart;

  pugi::xml_node SelectGroup(pugi::xml_node targetParentNode, const SeqKey& groupSeq);
  pugi::xml_node SelectWear(pugi::xml_node targetParentNode, const SeqKey& wearSeq);
  bool IsOneMAINWEARByWearSeq(const SeqKey& wearSeq);
  std::string LoadMAIN_WEARname(const SeqKey& wearSeq);

  bool LoadAllMAIN_WEAR();
  bool LoadOneMAIN_WEAR(const SeqKey& wearSeq);
  bool SetModifyWEAR(const SeqKey& wearSeq);

  bool SetMakedWEAR();
  bool CreateOnePartMain_Negative(std::string_view itemSeq);
  bool RemovePartByPartKind(KindType partKind);
  bool isPartByPartKind(KindType kindType);
  // Stores the making record as character `modifyNum` when a character is
  // being changed, else as a new character; returns the number it was stored
  // under (the caller keeps it as its modify number), nullopt on failure.
  std::optional<int> SaveMakedWEAR(bool inModify, int modifyNum);
  bool LoadseqWEARToWEARNegative(const SeqKey& fromWearSeq, const SeqKey& toWearSeq);

  bool SaveMAIN_WEARname(std::string_view name, const SeqKey& wearSeq);
  bool RemoveOneMAIN_GROUP_WEAR(const SeqKey& groupSeq, const SeqKey& wearSeq);

  // The making record and its place among the made characters, as compact
  // text; RestoreMaking puts one back and saves (false, changing nothing,
  // when it does not parse or names a part the catalog lacks). The parts
  // list for the making screen is read again from the record.
  std::string MakingSnapshot();
  bool RestoreMaking(std::string_view snapshot);

  bool CreateOnePartXML(pugi::xml_node parentGROUP, const SeqKey& wearSeq, std::string_view itemSeq,
                        std::string_view wearName);

 protected:
  // CreateOnePartXML without the save; false when the group or number is unusable.
  bool AddOnePart(pugi::xml_node parentGROUP, const SeqKey& wearSeq, std::string_view itemSeq,
                  std::string_view wearName);
  // The parts of a wear record, in child order; false when a code is unknown.
  bool ReadWearParts(pugi::xml_node wear, std::vector<CharPartPtr>& parts);
  pugi::xml_node MainGroup(int groupSeq);
  pugi::xml_node MakingRecord();
};

}  // namespace meow

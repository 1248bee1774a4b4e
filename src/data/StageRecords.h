#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/BubbleText.h"
#include "data/CharTr.h"
#include "data/StageChanges.h"
#include "data/WearRecords.h"

namespace meow {

// The current stage ("MAIN": seven stage groups of transform records, the
// bubble texts) and the saved slots ("ALL_SLOT"). Writers save the scene data
// file before returning and report failure as false; the stage's frequent
// edits may queue their save instead (see XmlDocuments).
class StageRecords : public WearRecords {
 public:
  std::vector<CharTr> listMAIN_ObjTr;
  std::map<std::string, BubbleText> dicTmpBubble;
  std::vector<int> listTmpTrSeq;

  bool LoadAllMAINGROUPTr(const SeqKey& groupSeq);
  pugi::xml_node SelectOneMAINGTOUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq);
  bool IsOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq);
  bool CreateOneMAINGROUPTr(const SeqKey& groupSeq, const SeqKey& trSeq, const SeqKey& useqSeq, const CharTr& charTr);
  // `att` is one of the transform attributes ("tr_seq", "used_seq",
  // "position_x", "position_y", "scale", "tr_order", "is_reversed").
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                std::string_view value);
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                const char* value);
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att,
                                const std::string& value);
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att, float value);
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att, int value);
  bool SetOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq, std::string_view att, bool value);
  // Several attributes of one record with a single save; nothing changes when
  // one name is not a transform attribute.
  bool SetSomeMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq,
                                 const std::vector<std::pair<std::string_view, std::string>>& values,
                                 SaveMode mode = SaveMode::Now);
  bool RemoveOneMAINGROUPTrByTrSeq(const SeqKey& groupSeq, const SeqKey& trSeq);
  bool SelectSomeMAINGROUPTrByUsedSeq(const SeqKey& groupSeq, std::string_view usedSeq);
  bool RemoveAllMAINGROUPTr(const SeqKey& groupSeq);

  bool CreateOneBubbleMAIN(const SeqKey& bubbleSeq, const SeqKey& trSeq, std::string_view text);
  bool LoadOneMAIN_BUBBLE(const SeqKey& bubbleSeq);
  bool SaveOneMAIN_BUBBLE(const BubbleText& bubbleText, SaveMode mode = SaveMode::Now);
  bool RemoveOneMAIN_GROUP_Bubble(const SeqKey& groupSeq, const SeqKey& wearSeq, const SeqKey& trSeq);
  // Does not save by itself.
  void RemoveAllMAIN_BUBBLE();

  // The stage as the file holds it (every group's records and bubble texts,
  // not the made characters), as compact text.
  std::string StageSnapshot() const;
  // Puts a StageSnapshot back and saves; false, changing nothing, when it
  // does not parse or does not hold the seven stage groups.
  bool RestoreStage(std::string_view snapshot, SaveMode mode = SaveMode::Now);
  // The moved records a RestorePlacements put back, each with its stage
  // group; `only` is false when one of them cannot be read.
  struct RestoredMoves {
    bool only = false;
    std::vector<std::pair<int, CharTr>> records;
  };
  // Puts back a StageSnapshot that differs from `current`, the stage's own
  // snapshot now, only in where objects are placed: those records' values
  // change, with one save, whose result it returns. Nothing, changing
  // nothing, when the two differ in anything else (use RestoreStage).
  std::optional<bool> RestorePlacements(std::string_view current, std::string_view snapshot, SaveMode mode,
                                        RestoredMoves& moves);

  // Puts a checked picture stage (see StageFragment) in place of the stage
  // with one save. The made characters it places join the made ones: one with
  // the same name and parts is used as it is, any other is added under a new
  // number and the stage records follow; one it carries without placing is left out. False, changing nothing, when either side
  // lacks a stage group.
  bool LoadPictureStage(pugi::xml_node fragment);

  pugi::xml_node SelectSlot(const SeqKey& slotSeq);
  bool isSelectSlot(const SeqKey& slotSeq);
  bool SaveMainToSlotXML(const SeqKey& slotSeq);
  // The slot exists and holds each of the seven stage groups once, each with
  // its transform list.
  bool IsSlotWhole(const SeqKey& slotSeq);
  // False, changing nothing, when the slot is missing or not whole.
  bool LoadSlotToMain(const SeqKey& slotSeq);
  bool RemoveOneSlotXML(const SeqKey& slotSeq);
  std::string LoadSlotName(const SeqKey& slotSeq);
  bool SaveSlotName(const SeqKey& slotSeq, std::string_view name);
  bool LoadAllSLOTGROUPTr(const SeqKey& slotSeq, const SeqKey& groupSeq);
  pugi::xml_node SelectOneSLOTGTOUPTrByTrSeq(const SeqKey& slotSeq, const SeqKey& groupSeq, const SeqKey& trSeq);
  bool IsOneSLOTGROUPTrByTrSeq(const SeqKey& slotSeq, const SeqKey& groupSeq, const SeqKey& trSeq);
  bool LoadOneSLOTCharWearXML(const SeqKey& slotSeq, const SeqKey& wearSeq);

 private:
  pugi::xml_node TrList(pugi::xml_node stage, const SeqKey& groupSeq);
  bool ReadTrList(pugi::xml_node list);
  pugi::xml_node RecordAt(const StageChanges::Placement& placement);
};

}  // namespace meow

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "data/DocumentText.h"
#include "data/SeqKey.h"
#include "engine/base/FileWriter.h"

struct stat;

namespace meow {

// The data files of the game: where their working copies live, the rule that
// copies them from the package, the documents loaded from them, the nodes
// looked up once, the keyed node lookup and the atomic save of a document.
//
// Saving: a save prints the document at once, on the main thread, into the
// exact bytes of its file; the writer thread puts them on disk (in order, a
// burst coalesced into one write of the newest, a kill leaving the old file
// or the new one, never a mix).
// - SaveMode::Now, the default, for every save whose caller tells the player
//   how it went: returns once the file holds the bytes. False means the
//   write failed and memory is already back to what the file holds.
// - SaveMode::Queued, for the stage's frequent edits (move, scale, flip,
//   order, bubble text): returns at once. A failed write is posted back;
//   ApplyFailedSaves, on the main thread, puts memory back to what the file
//   holds and counts a rollback, and the screen that showed the edit draws
//   itself again from the file and tells the player (no caller heard of it).
// Whatever reads the files (loads, the cloud copy, checks) flushes first,
// and so does the end of the store.
class XmlDocuments {
 public:
  enum class SaveMode { Now, Queued };

  XmlDocuments();
  XmlDocuments(const XmlDocuments&) = delete;
  XmlDocuments& operator=(const XmlDocuments&) = delete;
  virtual ~XmlDocuments();

  // File names.
  static constexpr std::string_view xmlUserName = "User";
  static constexpr std::string_view xmlUserHaveName = "UserHave";
  static constexpr std::string_view xmlFileName = "PomletData";
  static constexpr std::string_view xmlPositionName = "PartItemPosition";
  static constexpr std::string_view xmlPartItemName = "PartItemData";
  static constexpr std::string_view xmlBGItemName = "BGItemData";
  static constexpr std::string_view xmlObject1ItemName = "Object1ItemData";
  static constexpr std::string_view xmlObject2ItemName = "Object2ItemData";
  static constexpr std::string_view xmlAnimalItemName = "AnimalItemData";
  static constexpr std::string_view xmlTextItemName = "TextItemData";
  static constexpr std::string_view xmlBubbleItemName = "BubbleItemData";
  static constexpr std::string_view xmlItemSeedName = "ItemSeedData";
  static constexpr std::string_view xmlStoreItemName = "StoreItemData";
  static constexpr std::string_view xmlOrderButtonName = "OrderButtonData";
  static constexpr std::string_view xmlMissionName = "MissionData";
  static constexpr std::string_view xmlCollecionName = "CollectionData";

  // True while the preference key "IsNew" is absent (set by InitXml).
  bool isNew = false;

  // Working paths, set by GetAllPath.
  std::string userDataPath, userHaveDataPath, gameDataPath, positionPath, partItemPath, bgItemPath,
      object1ItemPath, object2ItemPath, animalItemPath, textItemPath, bubbleItemPath, itemSeedPath, storeItemPath,
      orderButtonPath, missionPath, collectionPath;

  // Documents.
  pugi::xml_document data, user, userHave, position, partItem, bgItem, object1Item, object2Item, animalItem,
      textItem, bubbleItem, itemSeed, storeItem, orderButton, collection;

  // Nodes looked up once per load (AllocateXmlNodeRoot).
  pugi::xml_node root, nodeALL_SLOT, nodeMAIN;
  pugi::xml_node userRoot, nodeDateTime, nodeCoins, nodeHaveBundle, nodeCollections;
  pugi::xml_node userHaveRoot;
  pugi::xml_node positionRoot, partItemRoot, bgItemRoot, object1ItemRoot, object2ItemRoot, animalItemRoot,
      textItemRoot, bubbleItemRoot, orderButtonRoot, itemSeedRoot, storeItemRoot, collectionRoot, collections;

  // A save file the last LoadXml could not load and restored: from its last
  // good copy, or from the packaged copy (the progress it held starts over;
  // the damaged file is kept in the backup folder). The start-up flow tells
  // the player. Catalogs are re-copied from the package without a word.
  struct Recovery {
    std::string name;
    bool fromLastGood = false;
    bool operator==(const Recovery&) const = default;
  };
  std::vector<Recovery> recoveredFiles;
  // Set when a document could not be loaded even from its packaged copy.
  bool loadFailed = false;

  // The working folder: <persistent data>/XML.
  static std::filesystem::path DataFolder();
  // Where replaced save files are moved: <persistent data>/XML/Backup/<date>-<time>.
  std::filesystem::path BackupFolder();
  // The last copy of each save file that loaded well.
  static std::filesystem::path LastGoodFolder();

  // Resolves the sixteen paths, making every working copy present.
  void GetAllPath();
  // Working path of one file after applying the copy-and-keep rule.
  std::string GetPath(std::string_view fileName, bool isUserSaveFile);
  // Copies the packaged file to `path`; false (nothing written) when the
  // packaged file cannot be read, is not a loadable document, or the write fails.
  bool CopyFile(std::string_view fileName, const std::string& path);
  // Replaces the working copy by the packaged one. A save file is moved into
  // the backup folder first; a catalog copy is deleted. Nothing changes when
  // the packaged copy cannot be read or loaded.
  bool RemoveFile(std::string_view fileName, const std::string& path);

  // Loads every document from its working copy, recovering damaged ones, and
  // refreshes the cached nodes. False when some document could not be loaded.
  bool LoadXml();
  void AllocateXmlNodeRoot();

  // The first child `nodeName` of `parent` whose attribute `att` equals `seq`
  // as a number. `seq` must be a decimal integer; anything else selects none
  // (with an error log).
  pugi::xml_node SelectNode(pugi::xml_node parent, std::string_view nodeName, std::string_view att, const SeqKey& seq);
  // The attribute `name` of `node`, appended first when it has none.
  static pugi::xml_attribute AttributeOrAppend(pugi::xml_node node, const char* name);

  // Why `bytes` cannot be used as the save file `fileName` ("User", ...):
  // not well-formed or without a node the game needs; empty when usable.
  static std::string SaveFileProblem(std::string_view fileName, std::string_view bytes);

  // A document as one line of text without declaration (for snapshots).
  static std::string CompactText(const pugi::xml_document& doc);

  // Atomic saves of the three save documents. On failure (logged, false)
  // the document goes back to what its file holds and the cached nodes are
  // looked up again, so every node taken before the save is stale. After a
  // save the content it replaced becomes the last good copy.
  bool SaveData(SaveMode mode = SaveMode::Now);
  bool SaveUser();
  bool SaveUserHave();

  // Waits until every queued save is in its file.
  void FlushSaves();
  // Prints ahead the part of the scene data file that queued saves reuse
  // (the slots), so that the first queued edit costs no more than the next.
  void PrepareQueuedSaves();
  // Puts back to what its file holds every document whose queued save
  // failed (main thread, once a frame).
  void ApplyFailedSaves();
  // Saves of a save file ("User", ...) that went through; the times its
  // document was put back to the file after a failed save, and how many of
  // those were of queued saves.
  uint64_t SaveCount(std::string_view fileName) const;
  uint64_t RollbackCount(std::string_view fileName) const;
  uint64_t QueuedRollbackCount(std::string_view fileName) const;

 protected:
  // XPath selection of the text key seq_name='<name>' below `parent`; only
  // known table names are accepted (an error log and an empty set otherwise).
  pugi::xpath_node_set SelectBySeqName(pugi::xml_node parent, std::string_view element, std::string_view seqName);
  // True for a known table name; false with an error log otherwise.
  static bool AcceptedTableName(std::string_view seqName);

  std::string stringBuilder;

 private:
  // Which file a path names and how it was last changed (all zero when it
  // cannot be read).
  struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
  };
  static FileIdentity IdentityOf(const std::string& path);
  static FileIdentity IdentityFrom(const struct ::stat& info);
  struct FileInfo;
  // What a save file holds on disk and what its last good copy holds. Used
  // by the writer thread while it writes the file, by the main thread only
  // while it does not (after a flush or a failure).
  struct SavedCopies {
    std::optional<std::string> committed;
    std::optional<std::string> lastGood;
  };
  // Main thread only.
  struct SaveTally {
    uint64_t saves = 0;
    uint64_t rollbacks = 0;
    uint64_t queuedRollbacks = 0;
  };
  static const std::vector<FileInfo>& Files();
  static const FileInfo& File(std::string_view name);
  std::optional<std::string> LoadablePackaged(std::string_view fileName);
  // True when a catalog's working copy can be read and holds exactly the
  // packaged bytes; the bytes are kept for LoadXml while the file stays as it was.
  bool KeepWhenSameAsPackaged(std::string_view fileName, const std::string& path);
  std::optional<std::string> ReadWorkingCopy(const FileInfo& file);
  bool LoadDocument(const FileInfo& file);
  bool Recover(const FileInfo& file, std::string_view reason);
  void AddMissingChildren(const FileInfo& file);
  void RefreshLastGood(const FileInfo& file, const std::string& bytes);
  bool KeepLastGoodByLink(const FileInfo& file, const std::string& committed);
  bool SaveDocument(const FileInfo& file, SaveMode mode);
  // Runs on the writer thread.
  bool Commit(const FileInfo& file, const std::string& bytes);
  void RollBack(const FileInfo& file, SaveMode failed);

  std::filesystem::path backupFolder;
  std::map<std::string_view, SavedCopies> savedCopies;  // one entry per save file from the start
  std::map<std::string_view, SaveTally> tallies;
  DocumentText dataText;  // the scene data file, its slots kept
  struct CheckedCatalog {
    std::string bytes;
    FileIdentity identity;
  };
  std::map<std::string_view, CheckedCatalog> checkedCatalogs;
  FileWriter writer;      // last: stops (writing what is queued) before the rest goes
};

}  // namespace meow

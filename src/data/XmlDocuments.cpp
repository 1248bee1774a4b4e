/*
 * Keeps a working copy of each packaged data file, loads the copies into pugixml documents and
 * writes the save documents back atomically. GetAllPath puts the copies in place, LoadXml parses
 * them, replacing a damaged one by its last good or packaged copy, and AllocateXmlNodeRoot looks
 * up the node handles the store uses. A save goes from SaveDocument through the writer to Commit;
 * a failed one ends in RollBack, which parses the committed bytes again. GetAllPath has to run
 * before LoadXml, and the handles have to be looked up again after a document is reparsed.
 */
#include "data/XmlDocuments.h"

#include <dirent.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "data/StringWriter.h"
#include "data/TableName.h"
#include "data/XmlValue.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Paths.h"

namespace meow {

namespace fs = std::filesystem;

// One row of the file table. Path and document are pointers to members, so the same load, recover
// and save code serves every file; a new file needs a row here and, if it is to be loaded, a place
// in LoadXml's order.
struct XmlDocuments::FileInfo {
  std::string_view name;
  bool userSave;
  std::string XmlDocuments::*path;
  pugi::xml_document XmlDocuments::*doc;  // null: copied, never loaded
  std::vector<const char*> required;      // children the document element must have
  // A part whose text is kept between the stage's edits (see DocumentText).
  pugi::xml_node XmlDocuments::*kept = nullptr;
};

namespace {

std::optional<std::string> ReadPackaged(std::string_view fileName) {
  return PackagedData::Read("xml/" + std::string(fileName) + ".xml");
}

// Loads the bytes into `doc`; why they are not a document, or empty when they are.
std::string Problem(pugi::xml_document& doc, const std::optional<std::string>& bytes) {
  // Comes before the check for missing bytes, so an unreadable file leaves an empty document
  // instead of the nodes of an earlier load.
  doc.reset();
  if (!bytes) return "the file cannot be read";
  const pugi::xml_parse_result result = doc.load_buffer(bytes->data(), bytes->size());
  if (!result) return std::string("not well-formed XML: ") + result.description();
  if (!doc.document_element()) return "no document element";
  return {};
}

// Parses into a throwaway document, so bytes can be tried without touching the one in use.
bool Loads(const std::string& bytes) {
  pugi::xml_document doc;
  return Problem(doc, bytes).empty();
}

// The number an XPath comparison reads from `text`: optional whitespace, an
// optional minus, digits with an optional fraction, optional whitespace;
// anything else is no number and equals nothing.
std::optional<double> XPathNumber(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t begin = 0, end = text.size();
  while (begin < end && space(text[begin])) ++begin;
  while (end > begin && space(text[end - 1])) --end;
  size_t at = begin;
  if (at < end && text[at] == '-') ++at;
  size_t digits = 0;
  while (at < end && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  if (at < end && text[at] == '.') {
    ++at;
    while (at < end && text[at] >= '0' && text[at] <= '9') ++at, ++digits;
  }
  // At least one digit is needed and the scan has to reach the end: " -07.50 " reads as -7.5 and
  // ".5" as 0.5, while "-", ".", "+5" and "1e3" give no number.
  if (digits == 0 || at != end) return std::nullopt;
  double value = 0;
  // from_chars ignores the locale, so a decimal point is read the same on every device. It would
  // also take exponents and "inf", which the scan above has already ruled out; a value out of
  // range for a double gives no number.
  const std::from_chars_result read = std::from_chars(text.data() + begin, text.data() + end, value);
  if (read.ec != std::errc() || read.ptr != text.data() + end) return std::nullopt;
  return value;
}

// ASCII letters, digits and underscores, with no digit in front: a narrower set than XML names,
// without colons, dots or hyphens.
bool IsName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return !(text.front() >= '0' && text.front() <= '9');
}

// Temporary files of writes that a crash interrupted (".<name>.xml.tmpXXXXXX").
void RemoveStaleTemporaries(const fs::path& folder) {
  DIR* const listing = ::opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    // Both the leading dot and the ".xml.tmp" part are required, so working copies such as
    // "User.xml" and the subfolders stay. A file that cannot be removed is passed over.
    if (name.size() > 1 && name.front() == '.' && name.find(".xml.tmp") != std::string_view::npos) {
      std::error_code error;
      fs::remove(folder / name, error);
    }
  }
  ::closedir(listing);
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d_%H%M%S", &local);
  return buffer;
}

}  // namespace

const std::vector<XmlDocuments::FileInfo>& XmlDocuments::Files() {
  using X = XmlDocuments;
  // The names are views of string literals and the table is static, so a row's name can serve as a
  // map key for the whole run. A row with a null document has to stay out of LoadXml's order,
  // because LoadDocument dereferences that pointer.
  static const std::vector<FileInfo> files = {
      {xmlUserName, true, &X::userDataPath, &X::user, {"DateTime", "Coins", "HaveBundle", "Collections"}},
      {xmlUserHaveName, true, &X::userHaveDataPath, &X::userHave, {}},
      {xmlFileName, true, &X::gameDataPath, &X::data, {"ALL_SLOT", "MAIN"}, &X::nodeALL_SLOT},
      {xmlPositionName, false, &X::positionPath, &X::position, {}},
      {xmlPartItemName, false, &X::partItemPath, &X::partItem, {}},
      {xmlBGItemName, false, &X::bgItemPath, &X::bgItem, {}},
      {xmlObject1ItemName, false, &X::object1ItemPath, &X::object1Item, {}},
      {xmlObject2ItemName, false, &X::object2ItemPath, &X::object2Item, {}},
      {xmlAnimalItemName, false, &X::animalItemPath, &X::animalItem, {}},
      {xmlTextItemName, false, &X::textItemPath, &X::textItem, {}},
      {xmlBubbleItemName, false, &X::bubbleItemPath, &X::bubbleItem, {}},
      {xmlItemSeedName, false, &X::itemSeedPath, &X::itemSeed, {}},
      {xmlStoreItemName, false, &X::storeItemPath, &X::storeItem, {}},
      {xmlOrderButtonName, false, &X::orderButtonPath, &X::orderButton, {}},
      {xmlMissionName, false, &X::missionPath, nullptr, {}},
      {xmlCollecionName, false, &X::collectionPath, &X::collection, {"Collections"}},
  };
  return files;
}

// Every save file gets its map entries here, before any save can be queued. Later code reaches
// them with at() or find(), so the maps never change shape while the writer thread is using an
// entry.
XmlDocuments::XmlDocuments()
    : writer([this](const std::string& name, const std::string& bytes) { return Commit(File(name), bytes); }) {
  for (const FileInfo& file : Files()) {
    if (file.userSave) {
      savedCopies[file.name];
      tallies[file.name];
    }
  }
}

// The flush runs while all members still exist, since Commit, called by the writer, uses the paths
// and the saved copies.
XmlDocuments::~XmlDocuments() { FlushSaves(); }

// Checks in two stages: the bytes must parse, then the document element must have each required
// child. The first problem found is the one returned; once it is set, the loop looks for no other.
// A catalog's name is answered like an unknown one.
std::string XmlDocuments::SaveFileProblem(std::string_view fileName, std::string_view bytes) {
  for (const FileInfo& file : Files()) {
    if (file.name != fileName || !file.userSave) continue;
    pugi::xml_document doc;
    std::string problem = Problem(doc, std::string(bytes));
    for (const char* child : file.required) {
      if (problem.empty() && !doc.document_element().child(child)) problem = std::string("no \"") + child + "\" node";
    }
    return problem;
  }
  return "not a save file";
}

// Throws for a name that is not in the table, so callers pass one of the xml...Name constants or
// an equal string.
const XmlDocuments::FileInfo& XmlDocuments::File(std::string_view name) {
  for (const FileInfo& file : Files()) {
    if (file.name == name) return file;
  }
  throw std::logic_error("no data file " + std::string(name));
}

fs::path XmlDocuments::DataFolder() { return Paths::PersistentDataPath() / "XML"; }

fs::path XmlDocuments::LastGoodFolder() { return DataFolder() / "LastGood"; }

// The folder is chosen at first use and then remembered, so all save files this store replaces end
// up together. If the stamp is already taken, "-2" is tried, then "-3" and so on. The folder is
// only named here; callers create it.
fs::path XmlDocuments::BackupFolder() {
  if (!backupFolder.empty()) return backupFolder;
  const fs::path base = DataFolder() / "Backup";
  const std::string stamp = LocalStamp();
  fs::path candidate = base / stamp;
  std::error_code error;
  for (int n = 2; fs::exists(candidate, error); ++n) candidate = base / (stamp + "-" + std::to_string(n));
  backupFolder = candidate;
  return backupFolder;
}

XmlDocuments::FileIdentity XmlDocuments::IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return IdentityFrom(info);
}

// The change time is compared as well as the modification time: a program can set the latter back
// after a rewrite, but doing so itself moves the change time.
XmlDocuments::FileIdentity XmlDocuments::IdentityFrom(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec, info.st_ctim.tv_sec,
          info.st_ctim.tv_nsec};
}

// Queued saves have to reach their files first, because a save file may be moved to the backup
// folder below. Remembered catalog bytes are dropped, as each catalog is compared with the package
// again.
void XmlDocuments::GetAllPath() {
  FlushSaves();
  checkedCatalogs.clear();
  RemoveStaleTemporaries(DataFolder());
  RemoveStaleTemporaries(LastGoodFolder());
  for (const FileInfo& file : Files()) {
    // Save files are kept unless the game is new, in which case existing ones are replaced by the
    // packaged copies. Catalogs pass false each time, so they follow the package whenever it
    // changes.
    this->*file.path = GetPath(file.name, file.userSave ? !isNew : false);
  }
}

// Three outcomes: a missing file is copied from the package, an existing one is replaced when
// `isUserSaveFile` is false, and otherwise it stays. The path is returned even when the copy
// failed; LoadXml then finds the file unreadable and turns to Recover.
std::string XmlDocuments::GetPath(std::string_view fileName, bool isUserSaveFile) {
  const fs::path folder = DataFolder();
  const std::string path = folder.native() + '/' + std::string(fileName) + ".xml";
  // A catalog that already holds the packaged bytes stays as it is: the same result without a write.
  if (!isUserSaveFile && !File(fileName).userSave && KeepWhenSameAsPackaged(fileName, path)) return path;
  std::error_code error;
  if (!fs::exists(path, error)) {
    if (!fs::is_directory(folder, error)) {
      fs::create_directories(folder, error);
      if (error) Log::Error("XMLManager: cannot create " + folder.string() + ": " + error.message());
    }
    CopyFile(fileName, path);
  } else if (!isUserSaveFile) {
    RemoveFile(fileName, path);
  }
  return path;
}

bool XmlDocuments::KeepWhenSameAsPackaged(std::string_view fileName, const std::string& path) {
  // Taken before the read: a change after it shows as another identity.
  struct stat before {};
  std::optional<std::string> working = AtomicFile::ReadAll(path, before);
  // An unreadable package compares as unequal to the bytes read, so it also ends here and the
  // usual rule in GetPath decides.
  if (!working || working != ReadPackaged(fileName)) return false;
  // The key is the table's own name, not the argument, whose characters may not live as long as
  // the map.
  checkedCatalogs[File(fileName).name] = {std::move(*working), IdentityFrom(before)};
  return true;
}

// Spares a second disk read of a catalog that GetAllPath has just compared. The remembered bytes
// are used once and only while the file's identity is unchanged; a later load, or a file touched
// in between, reads the disk.
std::optional<std::string> XmlDocuments::ReadWorkingCopy(const FileInfo& file) {
  const std::string& path = this->*file.path;
  if (path.empty()) return std::nullopt;
  const auto checked = checkedCatalogs.find(file.name);
  if (checked != checkedCatalogs.end()) {
    // Moved out before the erase, which destroys the entry `checked` points to.
    CheckedCatalog copy = std::move(checked->second);
    checkedCatalogs.erase(checked);
    if (copy.identity == IdentityOf(path)) return std::move(copy.bytes);
  }
  return AtomicFile::ReadAll(path);
}

// Reads the packaged file and tries to parse it, so a caller that gets bytes can put them in place
// of a working copy knowing they load.
std::optional<std::string> XmlDocuments::LoadablePackaged(std::string_view fileName) {
  stringBuilder.clear();
  stringBuilder.append("xml/").append(fileName).append(".xml");
  std::optional<std::string> bytes = PackagedData::Read(stringBuilder);
  if (!bytes) {
    Log::Error("XMLManager: the packaged " + std::string(fileName) + ".xml cannot be read");
    return std::nullopt;
  }
  if (!Loads(*bytes)) {
    Log::Error("XMLManager: the packaged " + std::string(fileName) + ".xml cannot be loaded");
    return std::nullopt;
  }
  return bytes;
}

bool XmlDocuments::CopyFile(std::string_view fileName, const std::string& path) {
  const std::optional<std::string> bytes = LoadablePackaged(fileName);
  if (!bytes) {
    Log::Error("XMLManager: nothing copied to " + path);
    return false;
  }
  return AtomicFile::Write(path, *bytes);
}

bool XmlDocuments::RemoveFile(std::string_view fileName, const std::string& path) {
  // Checked before the old file is touched: without a loadable replacement, the working copy stays
  // where it is.
  if (!LoadablePackaged(fileName)) {
    Log::Error("XMLManager: " + path + " kept");
    return false;
  }
  const bool userSave = File(fileName).userSave;
  std::error_code error;
  if (userSave) {
    const fs::path folder = BackupFolder();
    fs::create_directories(folder, error);
    // This call overwrites the error of the folder creation, which loses nothing: without the
    // folder the rename fails too, and the old file stays.
    fs::rename(path, folder / fs::path(path).filename(), error);
    if (error) {
      Log::Error("XMLManager: cannot move " + path + " into " + folder.string() + ": " + error.message() + "; kept");
      return false;
    }
    Log::Warning("XMLManager: " + std::string(fileName) + ".xml replaced by the packaged copy; the old file is in " +
                 folder.string());
  } else {
    fs::remove(path, error);
  }
  return CopyFile(fileName, path);
}

bool XmlDocuments::LoadXml() {
  static constexpr std::array<std::string_view, 15> loadOrder = {
      xmlFileName,       xmlUserName,       xmlUserHaveName,    xmlPositionName,    xmlPartItemName,
      xmlItemSeedName,   xmlStoreItemName,  xmlOrderButtonName, xmlCollecionName,   xmlBGItemName,
      xmlObject1ItemName, xmlObject2ItemName, xmlAnimalItemName, xmlTextItemName,   xmlBubbleItemName,
  };
  // With nothing left to write, the main thread may use the saved copies, and the files hold the
  // newest content.
  FlushSaves();
  // Every save file is read again: memory becomes what the files hold.
  for (const FileInfo& file : Files()) {
    if (file.userSave) writer.TakeFailure(std::string(file.name));
  }
  recoveredFiles.clear();
  loadFailed = false;
  bool allLoaded = true;
  for (std::string_view name : loadOrder) {
    for (const FileInfo& file : Files()) {
      // LoadDocument stands on the left of && so that it runs even after an earlier file failed;
      // with the operands swapped, the first failure would leave the remaining documents unloaded.
      if (file.name == name) allLoaded = LoadDocument(file) && allLoaded;
    }
  }
  loadFailed = !allLoaded;
  // Runs after a failure too: a document that did not load has no document element, and pugixml
  // then gives null handles instead of stale ones.
  AllocateXmlNodeRoot();
  return allLoaded;
}

bool XmlDocuments::LoadDocument(const FileInfo& file) {
  pugi::xml_document& doc = this->*file.doc;
  const std::optional<std::string> bytes = ReadWorkingCopy(file);
  const std::string problem = Problem(doc, bytes);
  if (!problem.empty()) return Recover(file, problem);
  if (file.userSave) {
    // From here on `committed` mirrors the file. RollBack restores from it and Commit turns it
    // into the last good copy, so it has to be the exact bytes read, before AddMissingChildren
    // changes the document.
    savedCopies.at(file.name).committed = *bytes;
    RefreshLastGood(file, *bytes);
  }
  AddMissingChildren(file);
  return true;
}

// A readable file without a node the store relies on keeps its content and
// gets the node, shaped like the packaged copy's (empty when that has none).
void XmlDocuments::AddMissingChildren(const FileInfo& file) {
  pugi::xml_node top = (this->*file.doc).document_element();
  pugi::xml_document packaged;
  bool packagedRead = false;
  std::string added;
  for (const char* child : file.required) {
    if (top.child(child)) continue;
    if (!packagedRead) {
      packagedRead = true;
      // The reason returned is not needed: if the packaged copy cannot be read or parsed,
      // `packaged` stays without the node and an empty one is appended below.
      if (const std::optional<std::string> bytes = ReadPackaged(file.name)) Problem(packaged, bytes);
    }
    const pugi::xml_node model = packaged.document_element().child(child);
    if (model) {
      // Copies the whole subtree, with attributes and children, since a node cannot be shared
      // between two documents.
      top.append_copy(model);
    } else {
      top.append_child(child);
    }
    added += std::string(added.empty() ? "" : ", ") + "\"" + child + "\"";
  }
  if (added.empty()) return;
  Log::Warning("XMLManager: " + std::string(file.name) + ".xml had no " + added + " node; added as in the packaged copy");
  // Only save files are written back. A catalog gets its node in memory alone and is compared with
  // the package again at the next GetAllPath.
  if (file.userSave) SaveDocument(file, SaveMode::Now);
}

// Writes `bytes` as the last good copy of a save file unless it already holds them.
void XmlDocuments::RefreshLastGood(const FileInfo& file, const std::string& bytes) {
  SavedCopies& copies = savedCopies.at(file.name);
  const fs::path path = LastGoodFolder() / (std::string(file.name) + ".xml");
  // The last good file is read at most once while its content is known; after that, the comparison
  // below needs no disk access and unchanged bytes cost no write.
  if (!copies.lastGood) copies.lastGood = AtomicFile::ReadAll(path);
  if (copies.lastGood == bytes) return;
  std::error_code error;
  fs::create_directories(LastGoodFolder(), error);
  if (!AtomicFile::Write(path, bytes)) {
    Log::Warning("XMLManager: the last good copy of " + std::string(file.name) + ".xml was not refreshed");
    // After a failed write the content is treated as unknown, so the next refresh reads the file
    // again before comparing.
    copies.lastGood.reset();
    return;
  }
  copies.lastGood = bytes;
}

// Makes the last good copy of a save file a second name of its working copy,
// which holds `committed` (the caller records it as the last good content);
// false when links cannot be made there.
bool XmlDocuments::KeepLastGoodByLink(const FileInfo& file, const std::string& committed) {
  SavedCopies& copies = savedCopies.at(file.name);
  // The last good copy already has this content, so no link is needed and Commit may treat it as
  // kept.
  if (copies.lastGood == committed) return true;
  std::error_code error;
  fs::create_directories(LastGoodFolder(), error);
  // Sharing one file under two names works because the next write puts a new file in place of the
  // working copy and leaves the old one to this name. Writing in place would change both.
  return AtomicFile::LinkCopy(this->*file.path, LastGoodFolder() / (std::string(file.name) + ".xml"));
}

// Tries the last good copy of a save file first, then the packaged one; a catalog goes straight to
// the package. A false return means neither could be loaded, and the document is left empty.
bool XmlDocuments::Recover(const FileInfo& file, std::string_view reason) {
  pugi::xml_document& doc = this->*file.doc;
  const std::string& path = this->*file.path;
  const std::string name(file.name);
  std::optional<std::string> bytes;
  bool fromLastGood = false;
  if (file.userSave) {
    bytes = AtomicFile::ReadAll(LastGoodFolder() / (name + ".xml"));
    fromLastGood = bytes && Loads(*bytes);
    if (!fromLastGood) bytes.reset();
  }
  if (!bytes) bytes = LoadablePackaged(file.name);
  if (!bytes) {
    doc.reset();
    Log::Error("XMLManager: " + name + ".xml cannot be loaded (" + std::string(reason) +
               ") and no good copy is left");
    return false;
  }
  // Loads the chosen bytes into the real document, as the checks so far parsed them only into
  // temporary ones.
  Problem(doc, bytes);
  const std::string source = fromLastGood ? "the last good copy" : "the packaged copy";
  if (!file.userSave) {
    Log::Warning("XMLManager: " + name + ".xml cannot be loaded (" + std::string(reason) + "); copied again from " +
                 source);
  } else {
    Log::Error("XMLManager: " + name + ".xml cannot be loaded (" + std::string(reason) + "); restored from " +
               source);
    recoveredFiles.push_back({name, fromLastGood});
  }
  if (!path.empty()) {
    std::error_code error;
    if (file.userSave && fs::exists(path, error)) {
      const fs::path folder = BackupFolder();
      fs::create_directories(folder, error);
      // The damaged file is moved aside under its own name, "User.damaged.xml" for instance, so it
      // cannot collide with a "User.xml" that RemoveFile put into the same folder.
      fs::rename(path, folder / (name + ".damaged.xml"), error);
    }
    // The bytes count as committed only once they are in the file; otherwise RollBack would
    // restore something the disk does not hold.
    if (AtomicFile::Write(path, *bytes) && file.userSave) savedCopies.at(file.name).committed = *bytes;
  }
  AddMissingChildren(file);
  return true;
}

// Has to follow every reparse of a document, because that frees the nodes the old handles point
// to. The kept slot text is dropped first, as it belongs to the old tree. A missing child gives a
// null handle.
void XmlDocuments::AllocateXmlNodeRoot() {
  dataText.Forget();
  root = data.document_element();
  nodeALL_SLOT = root.child("ALL_SLOT");
  nodeMAIN = root.child("MAIN");
  userRoot = user.document_element();
  nodeDateTime = userRoot.child("DateTime");
  nodeCoins = userRoot.child("Coins");
  nodeHaveBundle = userRoot.child("HaveBundle");
  nodeCollections = userRoot.child("Collections");
  userHaveRoot = userHave.document_element();
  positionRoot = position.document_element();
  partItemRoot = partItem.document_element();
  bgItemRoot = bgItem.document_element();
  object1ItemRoot = object1Item.document_element();
  object2ItemRoot = object2Item.document_element();
  animalItemRoot = animalItem.document_element();
  textItemRoot = textItem.document_element();
  bubbleItemRoot = bubbleItem.document_element();
  orderButtonRoot = orderButton.document_element();
  itemSeedRoot = itemSeed.document_element();
  storeItemRoot = storeItem.document_element();
  collectionRoot = collection.document_element();
  collections = collectionRoot.child("Collections");
}

pugi::xml_node XmlDocuments::SelectNode(pugi::xml_node parent, std::string_view nodeName, std::string_view att,
                                        const SeqKey& seq) {
  // Checked before the parent, so a bad key is logged even when there is nothing to search.
  if (!XmlValue::IsDecimalInteger(seq.Text()) || !IsName(nodeName) || !IsName(att)) {
    Log::Error("XMLManager: refused lookup " + std::string(nodeName) + "[@" + std::string(att) + "=" + seq.Text() +
               "] (the key must be a decimal integer)");
    return {};
  }
  if (!parent) return {};
  // What the query nodeName[@att=seq] selects first, without compiling it.
  const std::optional<double> wanted = XPathNumber(seq.Text());
  if (!wanted) return {};
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || nodeName != child.name()) continue;
    for (pugi::xml_attribute attribute = child.first_attribute(); attribute; attribute = attribute.next_attribute()) {
      if (att != attribute.name()) continue;
      const std::optional<double> value = XPathNumber(attribute.value());
      // Values compare as numbers, so the key 7 finds "7", "07" and "7.0", while text that is no
      // number matches nothing. With duplicates, the first in document order is returned and later
      // ones are never reached.
      if (value && *value == *wanted) return child;
    }
  }
  return {};
}

pugi::xml_attribute XmlDocuments::AttributeOrAppend(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? attribute : node.append_attribute(name);
}

bool XmlDocuments::AcceptedTableName(std::string_view seqName) {
  if (TableName::IsValid(seqName)) return true;
  Log::Error("XMLManager: refused lookup of the table name \"" + std::string(seqName) + "\"");
  return false;
}

pugi::xpath_node_set XmlDocuments::SelectBySeqName(pugi::xml_node parent, std::string_view element,
                                                   std::string_view seqName) {
  // The name goes between single quotes in the query below, where a quote inside it would end the
  // literal early; limiting it to known table names rules that out.
  if (!AcceptedTableName(seqName)) return {};
  if (!parent) return {};
  stringBuilder.clear();
  stringBuilder.append(element).append("[@seq_name='").append(seqName).append("']");
  return parent.select_nodes(stringBuilder.c_str());
}

std::string XmlDocuments::CompactText(const pugi::xml_document& doc) {
  std::string text;
  StringWriter writer(text);
  // The raw format adds no indentation or line breaks, so the text stays on one line as long as
  // the content itself has none.
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return text;
}

bool XmlDocuments::SaveData(SaveMode mode) { return SaveDocument(File(xmlFileName), mode); }
bool XmlDocuments::SaveUser() { return SaveDocument(File(xmlUserName), SaveMode::Now); }
bool XmlDocuments::SaveUserHave() { return SaveDocument(File(xmlUserHaveName), SaveMode::Now); }

void XmlDocuments::FlushSaves() { writer.Flush(); }

void XmlDocuments::PrepareQueuedSaves() { dataText.Keep(nodeALL_SLOT); }

void XmlDocuments::ApplyFailedSaves() {
  for (const FileInfo& file : Files()) {
    // Passed on as Queued because a save made with SaveMode::Now rolls back inside SaveDocument
    // and never waits for this poll.
    if (file.userSave && writer.Failed(std::string(file.name))) RollBack(file, SaveMode::Queued);
  }
}

uint64_t XmlDocuments::SaveCount(std::string_view fileName) const {
  // An unknown name or a catalog has no tally and counts as 0, where at() would throw.
  const auto found = tallies.find(fileName);
  return found == tallies.end() ? 0 : found->second.saves;
}

uint64_t XmlDocuments::RollbackCount(std::string_view fileName) const {
  const auto found = tallies.find(fileName);
  return found == tallies.end() ? 0 : found->second.rollbacks;
}

uint64_t XmlDocuments::QueuedRollbackCount(std::string_view fileName) const {
  const auto found = tallies.find(fileName);
  return found == tallies.end() ? 0 : found->second.queuedRollbacks;
}

// The document is printed in full before the writer gets anything, so the main thread can go on
// editing while older bytes are on their way to disk.
bool XmlDocuments::SaveDocument(const FileInfo& file, SaveMode mode) {
  pugi::xml_document& doc = this->*file.doc;
  const std::string name(file.name);
  if ((this->*file.path).empty()) {
    Log::Error("XMLManager: " + name + ".xml has no working path; not saved");
    return false;
  }
  std::string bytes;
  if (!file.kept) {
    StringWriter out(bytes);
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  } else if (mode == SaveMode::Queued) {
    // A queued save comes from a stage edit, which never touches the slots.
    dataText.PrintKeeping(doc, this->*file.kept, bytes);
  } else {
    // A save that is not queued may follow a change to the slots, so their text is not taken from
    // what was kept.
    dataText.Print(doc, this->*file.kept, bytes);
  }
  const uint64_t ticket = writer.Put(name, std::move(bytes));
  // Ticket 0 means the writer refused the bytes. The mode is tested before the wait, so a queued
  // save never blocks; it is tallied on being accepted, and a write that fails later adds a
  // rollback.
  if (ticket != 0 && (mode == SaveMode::Queued || writer.Wait(name, ticket))) {
    ++tallies.at(file.name).saves;
    return true;
  }
  RollBack(file, mode);
  return false;
}

bool XmlDocuments::Commit(const FileInfo& file, const std::string& bytes) {
  const std::string& path = this->*file.path;
  SavedCopies& copies = savedCopies.at(file.name);
  // What the file holds now becomes the last good copy: given a second name
  // before the write replaces it (no bytes written), else written after it.
  const bool kept = copies.committed && KeepLastGoodByLink(file, *copies.committed);
  if (!AtomicFile::Write(path, bytes)) {
    Log::Error("XMLManager: saving " + std::string(file.name) + ".xml failed; the file keeps its previous content");
    // The link was made but the working copy was not replaced, so both names now hold the
    // committed content.
    if (kept) copies.lastGood = copies.committed;
    return false;
  }
  if (kept) {
    copies.lastGood = std::move(copies.committed);
  } else if (copies.committed) {
    // Without a link, the old content is written out from memory, and only after the new file is
    // in place, so a failed save leaves the last good copy alone.
    RefreshLastGood(file, *copies.committed);
  }
  copies.committed = bytes;
  return true;
}

// The writer does not touch this file now: its save failed (or was refused
// after a failure), so nothing of it is queued or being written.
void XmlDocuments::RollBack(const FileInfo& file, SaveMode failed) {
  const std::optional<std::string>& committed = savedCopies.at(file.name).committed;
  // With nothing committed there is nothing to go back to: the document keeps its content and only
  // the failure and the tallies are handled.
  if (committed) {
    // Used here as the loader: it empties the document and parses the committed bytes, which
    // invalidates every node taken from it, hence the new lookup that follows.
    Problem(this->*file.doc, committed);
    AllocateXmlNodeRoot();
  }
  writer.TakeFailure(std::string(file.name));
  SaveTally& tally = tallies.at(file.name);
  ++tally.rollbacks;
  // Queued rollbacks are counted in both tallies: one failed immediate save and two failed queued
  // ones give 3 rollbacks, 2 of them queued.
  if (failed == SaveMode::Queued) ++tally.queuedRollbacks;
}

}  // namespace meow

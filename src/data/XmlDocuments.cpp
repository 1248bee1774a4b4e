#include "data/XmlDocuments.h"

#include <array>
#include <ctime>
#include <system_error>

#include "data/TableName.h"
#include "data/XmlValue.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedData.h"
#include "engine/base/Paths.h"

namespace meow {

namespace fs = std::filesystem;

struct XmlDocuments::FileInfo {
  std::string_view name;
  bool userSave;
  std::string XmlDocuments::*path;
  pugi::xml_document XmlDocuments::*doc;  // null: copied, never loaded
  std::vector<const char*> required;      // children the document element must have
};

namespace {

std::optional<std::string> ReadPackaged(std::string_view fileName) {
  return PackagedData::Read("xml/" + std::string(fileName) + ".xml");
}

// True when the working copy at `path` holds exactly the packaged bytes.
bool SameAsPackaged(std::string_view fileName, const std::string& path) {
  const std::optional<std::string> packaged = ReadPackaged(fileName);
  return packaged && AtomicFile::ReadAll(path) == packaged;
}

// Why the bytes are not a usable document, or empty when they are.
std::string Problem(pugi::xml_document& doc, const std::optional<std::string>& bytes,
                    const std::vector<const char*>& required) {
  doc.reset();
  if (!bytes) return "the file cannot be read";
  const pugi::xml_parse_result result = doc.load_buffer(bytes->data(), bytes->size());
  if (!result) return std::string("not well-formed XML: ") + result.description();
  for (const char* child : required) {
    if (!doc.document_element().child(child)) return std::string("no \"") + child + "\" node";
  }
  return {};
}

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
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 1 && name.front() == '.' && name.find(".xml.tmp") != std::string::npos) {
      fs::remove(entry.path(), error);
    }
  }
}

// Collects a document's text without a stream in between.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out_) : out(out_) {}
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }

 private:
  std::string& out;
};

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
  static const std::vector<FileInfo> files = {
      {xmlUserName, true, &X::userDataPath, &X::user, {"DateTime", "Coins", "HaveBundle", "Collections"}},
      {xmlUserHaveName, true, &X::userHaveDataPath, &X::userHave, {}},
      {xmlFileName, true, &X::gameDataPath, &X::data, {"ALL_SLOT", "MAIN"}},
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

std::string XmlDocuments::SaveFileProblem(std::string_view fileName, std::string_view bytes) {
  for (const FileInfo& file : Files()) {
    if (file.name != fileName || !file.userSave) continue;
    pugi::xml_document doc;
    return Problem(doc, std::string(bytes), file.required);
  }
  return "not a save file";
}

fs::path XmlDocuments::DataFolder() { return Paths::PersistentDataPath() / "XML"; }

fs::path XmlDocuments::LastGoodFolder() { return DataFolder() / "LastGood"; }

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

void XmlDocuments::GetAllPath() {
  RemoveStaleTemporaries(DataFolder());
  RemoveStaleTemporaries(LastGoodFolder());
  for (const FileInfo& file : Files()) {
    this->*file.path = GetPath(file.name, file.userSave ? !isNew : false);
  }
}

std::string XmlDocuments::GetPath(std::string_view fileName, bool isUserSaveFile) {
  const fs::path folder = DataFolder();
  const std::string path = (folder / (std::string(fileName) + ".xml")).string();
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error) Log::Error("XMLManager: cannot create " + folder.string() + ": " + error.message());
  }
  if (!fs::exists(path, error)) {
    CopyFile(fileName, path);
  } else if (!isUserSaveFile) {
    // A catalog that already holds the packaged bytes stays as it is: the same result without a write.
    if (IsUserSave(fileName) || !SameAsPackaged(fileName, path)) RemoveFile(fileName, path);
  }
  return path;
}

bool XmlDocuments::IsUserSave(std::string_view fileName) {
  for (const FileInfo& file : Files()) {
    if (file.name == fileName) return file.userSave;
  }
  return false;
}

bool XmlDocuments::CopyFile(std::string_view fileName, const std::string& path) {
  stringBuilder.clear();
  stringBuilder.append("xml/").append(fileName).append(".xml");
  const std::optional<std::string> bytes = PackagedData::Read(stringBuilder);
  if (!bytes) {
    Log::Error("XMLManager: the packaged " + std::string(fileName) + ".xml cannot be read; nothing copied");
    return false;
  }
  return AtomicFile::Write(path, *bytes);
}

bool XmlDocuments::RemoveFile(std::string_view fileName, const std::string& path) {
  if (!ReadPackaged(fileName)) {
    Log::Error("XMLManager: the packaged " + std::string(fileName) + ".xml cannot be read; " + path + " kept");
    return false;
  }
  std::error_code error;
  if (IsUserSave(fileName)) {
    const fs::path folder = BackupFolder();
    fs::create_directories(folder, error);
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
  recoveredFiles.clear();
  loadFailed = false;
  bool allLoaded = true;
  for (std::string_view name : loadOrder) {
    for (const FileInfo& file : Files()) {
      if (file.name == name) allLoaded = LoadDocument(file) && allLoaded;
    }
  }
  loadFailed = !allLoaded;
  AllocateXmlNodeRoot();
  return allLoaded;
}

bool XmlDocuments::LoadDocument(const FileInfo& file) {
  pugi::xml_document& doc = this->*file.doc;
  const std::string& path = this->*file.path;
  const std::optional<std::string> bytes = path.empty() ? std::nullopt : AtomicFile::ReadAll(path);
  const std::string problem = Problem(doc, bytes, file.required);
  if (problem.empty()) {
    const fs::path lastGood = LastGoodFolder() / (std::string(file.name) + ".xml");
    if (file.userSave && AtomicFile::ReadAll(lastGood) != bytes) {
      std::error_code error;
      fs::create_directories(LastGoodFolder(), error);
      AtomicFile::Write(lastGood, *bytes);
    }
    return true;
  }
  return Recover(file, problem);
}

bool XmlDocuments::Recover(const FileInfo& file, std::string_view reason) {
  pugi::xml_document& doc = this->*file.doc;
  const std::string& path = this->*file.path;
  const std::string name(file.name);
  std::optional<std::string> bytes;
  std::string source;
  if (file.userSave) {
    bytes = AtomicFile::ReadAll(LastGoodFolder() / (name + ".xml"));
    if (bytes && Problem(doc, bytes, file.required).empty()) source = "the last good copy";
  }
  if (source.empty()) {
    bytes = ReadPackaged(file.name);
    if (bytes && Problem(doc, bytes, file.required).empty()) source = "the packaged copy";
  }
  if (source.empty()) {
    doc.reset();
    Log::Error("XMLManager: " + name + ".xml cannot be loaded (" + std::string(reason) +
               ") and no good copy is left");
    return false;
  }
  Log::Error("XMLManager: " + name + ".xml cannot be loaded (" + std::string(reason) + "); restored from " + source);
  recoveredFiles.push_back(name);
  if (!path.empty()) {
    std::error_code error;
    if (file.userSave && fs::exists(path, error)) {
      const fs::path folder = BackupFolder();
      fs::create_directories(folder, error);
      fs::rename(path, folder / (name + ".damaged.xml"), error);
    }
    AtomicFile::Write(path, *bytes);
  }
  return true;
}

void XmlDocuments::AllocateXmlNodeRoot() {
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
  if (!XmlValue::IsDecimalInteger(seq.Text()) || !IsName(nodeName) || !IsName(att)) {
    Log::Error("XMLManager: refused lookup " + std::string(nodeName) + "[@" + std::string(att) + "=" + seq.Text() +
               "] (the key must be a decimal integer)");
    return {};
  }
  if (!parent) return {};
  stringBuilder.clear();
  stringBuilder.append(nodeName).append("[@").append(att).append("=").append(seq.Text()).append("]");
  return parent.select_node(stringBuilder.c_str()).node();
}

pugi::xml_attribute XmlDocuments::AttributeOrAppend(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attribute = node.attribute(name);
  return attribute ? attribute : node.append_attribute(name);
}

pugi::xpath_node_set XmlDocuments::SelectBySeqName(pugi::xml_node parent, std::string_view element,
                                                   std::string_view seqName) {
  if (!TableName::IsKnown(seqName)) {
    Log::Error("XMLManager: refused lookup of unknown table name \"" + std::string(seqName) + "\"");
    return {};
  }
  if (!parent) return {};
  stringBuilder.clear();
  stringBuilder.append(element).append("[@seq_name='").append(seqName).append("']");
  return parent.select_nodes(stringBuilder.c_str());
}

bool XmlDocuments::SaveData() { return SaveDocument(data, gameDataPath, xmlFileName); }
bool XmlDocuments::SaveUser() { return SaveDocument(user, userDataPath, xmlUserName); }
bool XmlDocuments::SaveUserHave() { return SaveDocument(userHave, userHaveDataPath, xmlUserHaveName); }

bool XmlDocuments::SaveDocument(const pugi::xml_document& doc, const std::string& path, std::string_view name) {
  if (path.empty()) {
    Log::Error("XMLManager: " + std::string(name) + ".xml has no working path; not saved");
    return false;
  }
  saveBuffer.clear();
  StringWriter writer(saveBuffer);
  doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
  if (!AtomicFile::Write(path, saveBuffer)) {
    Log::Error("XMLManager: saving " + std::string(name) + ".xml failed; the file keeps its previous content");
    return false;
  }
  return true;
}

}  // namespace meow

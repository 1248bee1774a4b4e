/*
 * Finds sprites by atlas name and sprite name. The UI name searches the published atlases in
 * order, while the other known names become a resource path that is loaded.
 */
#include "data/AtlasInfo.h"

#include "engine/platform/Resources.h"

namespace meow {
namespace {

bool Has(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

// Folder of a part sprite below Sprites/Parts1920.
std::string_view PartFolder(std::string_view spriteName) {
  // Without an underscore, find gives npos and the whole name is kept as the folder.
  const std::string_view first = spriteName.substr(0, spriteName.find('_'));
  if (Has(first, "Hand")) {
    // The longer names are tested before the plain "Hand", which they contain: "HandBackLeft_3"
    // gives "HandBack", not "Hand". The arm names below follow the same order.
    if (Has(first, "HandBack")) return "HandBack";
    if (Has(first, "HandTrans")) return "HandTrans";
    return "Hand";
  }
  if (Has(first, "Arm")) {
    if (Has(first, "ArmBack")) return "ArmBack";
    if (Has(first, "ArmTrans")) return "ArmTrans";
    if (Has(first, "ShirtsArm")) return "ShirtsArm";
    return "Arm";
  }
  return first;
}

}  // namespace

std::array<std::shared_ptr<SpriteAtlas>, 2> AtlasInfo::atlases;
std::shared_ptr<Sprite> AtlasInfo::tmpSprite;

std::optional<std::string> AtlasInfo::SpritePath(std::string_view atlasName, std::string_view spriteName) {
  std::string path = "Sprites/";
  path.append(atlasName).append("/");
  if (atlasName == AllPartsAtlas) {
    path.append(PartFolder(spriteName)).append("/");
  } else if (atlasName != AllBGAtlas && atlasName != AllObject1Atlas && atlasName != AllObject2Atlas &&
             atlasName != AllAnimalAtlas && atlasName != AllTextAtlas && atlasName != AllBubbleAtlas) {
    return std::nullopt;
  }
  path.append(spriteName);
  return path;
}

std::shared_ptr<Sprite> AtlasInfo::GetAtlasNotNumbering(std::string_view atlasName, std::string_view spriteName) {
  std::shared_ptr<Sprite> sprite;
  if (atlasName == AllUIAtlas) {
    for (const auto& atlas : atlases) {
      if (atlas && (sprite = atlas->GetSprite(spriteName))) break;
    }
  } else if (const auto path = SpritePath(atlasName, spriteName)) {
    sprite = Resources::LoadSprite(*path);
  }
  // Set on each call, so a failed lookup replaces the previous sprite with null.
  tmpSprite = sprite;
  return sprite;
}

}  // namespace meow

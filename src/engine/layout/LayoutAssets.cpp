/*
 * Finds sprites by name through a replaceable resolver, or in the resources when none is set.
 */
#include "engine/layout/LayoutAssets.h"

#include <string>

#include "engine/platform/Resources.h"

namespace meow {

namespace {

// A static inside a function is created on first use, so it is ready however early it is needed.
LayoutAssets::SpriteResolver& Resolver() {
  static LayoutAssets::SpriteResolver resolver;
  return resolver;
}

std::shared_ptr<Sprite> FromResources(std::string_view name) {
  if (auto sprite = Resources::LoadSprite(name)) return sprite;
  size_t slash = name.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return nullptr;
  std::string_view atlasPath = name.substr(0, slash), spriteName = name.substr(slash + 1);
  auto atlas = Resources::LoadAtlas(atlasPath);
  // "AllUIAtlas0/btn_save_n" splits at its last slash, and "SpriteAtlas/AllUIAtlas0" is tried once
  // "AllUIAtlas0" fails.
  if (!atlas) atlas = Resources::LoadAtlas("SpriteAtlas/" + std::string(atlasPath));
  return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

}  // namespace

void LayoutAssets::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

std::shared_ptr<Sprite> LayoutAssets::FindSprite(std::string_view name) {
  return Resolver() ? Resolver()(name) : FromResources(name);
}

}  // namespace meow

/*
 * Looks the link up through the settings on each call.
 */
#include "data/StringInfo.h"

#include "engine/base/Settings.h"

namespace meow {

std::string StringInfo::OpenURL() { return Settings::Get("links.moreGames"); }

}  // namespace meow

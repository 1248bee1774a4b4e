// StageChanges::PlacementsBetween: a move, scale, flip or order change of one
// placed object, found from the two snapshots' text.
#include <algorithm>

#include "data/StageChanges.h"
#include "data/XmlValue.h"

namespace meow {
namespace {

bool IsPlacement(std::string_view name) {
  return name == "position_x" || name == "position_y" || name == "scale" || name == "tr_order" ||
         name == "is_reversed";
}

std::string_view NameOf(std::string_view tag) {
  const size_t end = tag.find_first_of(" />", 1);
  return tag.substr(1, (end == std::string_view::npos ? tag.size() : end) - 1);
}

// The attributes of a start tag, `<name a="1" b="2"/>`, in order; false when
// the tag is not of that form. Values hold no quote: the printer escapes it.
bool ReadAttributes(std::string_view tag, std::vector<std::pair<std::string_view, std::string_view>>& out) {
  out.clear();
  size_t at = 1 + NameOf(tag).size();
  while (at < tag.size() && tag[at] == ' ') {
    const size_t equals = tag.find("=\"", at + 1);
    if (equals == std::string_view::npos) return false;
    const size_t close = tag.find('"', equals + 2);
    if (close == std::string_view::npos) return false;
    const std::string_view name = tag.substr(at + 1, equals - at - 1);
    if (name.empty() || name.find(' ') != std::string_view::npos) return false;
    out.emplace_back(name, tag.substr(equals + 2, close - equals - 2));
    at = close + 1;
  }
  const std::string_view rest = tag.substr(std::min(at, tag.size()));
  return rest == ">" || rest == "/>";
}

std::string_view ValueOf(std::string_view tag, std::string_view name) {
  std::vector<std::pair<std::string_view, std::string_view>> attributes;
  if (!ReadAttributes(tag, attributes)) return {};
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return {};
}

// Where a tag sits: the stage group's place among MAIN's groups, whether its
// parent is the group's first transform list, and its place in its parent.
struct TagPlace {
  std::string_view group;  // the group's start tag
  size_t groupIndex = 0;
  bool inFirstList = false;
  size_t index = 0;
};

// Walks the tags of `text` before `target` (a tag's start) from '<' to '<':
// no text lies between tags, so a tag ends just before the next one. False
// when the text is not of that form or `target` is not MAIN > ITEM_GROUP >
// TR_CHAR > TR.
bool PlaceOf(std::string_view text, size_t target, TagPlace& place) {
  struct Open {
    std::string_view name;
    std::string_view tag;
    size_t children = 0;
    size_t lists = 0;  // transform lists among the children
  };
  std::vector<Open> open;
  size_t groups = 0;
  for (size_t at = 0; at <= target;) {
    if (text[at] != '<') return false;
    const size_t next = std::min(text.find('<', at + 1), text.size());
    const std::string_view tag = text.substr(at, next - at);
    if (tag.size() < 3 || tag.back() != '>' || tag[1] == '!' || tag[1] == '?') return false;
    if (tag[1] == '/') {
      if (open.empty() || tag.substr(2, tag.size() - 3) != open.back().name) return false;
      open.pop_back();
    } else {
      const std::string_view name = NameOf(tag);
      const bool closed = tag[tag.size() - 2] == '/';
      if (at == target) {
        if (name != "TR" || open.size() != 3 || open[0].name != "MAIN" || open[1].name != "ITEM_GROUP" ||
            open[2].name != "TR_CHAR") {
          return false;
        }
        place.group = open[1].tag;
        place.groupIndex = groups - 1;
        place.inFirstList = open[1].lists == 1;
        place.index = open[2].children;
        return true;
      }
      if (!open.empty()) {
        ++open.back().children;
        if (name == "TR_CHAR") ++open.back().lists;
      }
      if (open.size() == 1 && name == "ITEM_GROUP") ++groups;
      if (!closed) open.push_back({name, tag});
    }
    at = next;
  }
  return false;
}

}  // namespace

std::optional<std::vector<StageChanges::Placement>> StageChanges::PlacementsBetween(std::string_view before,
                                                                                    std::string_view after) {
  const size_t common = std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin();
  if (common == before.size() && common == after.size()) return std::vector<Placement>{};
  // The tag the first difference is in: '<' is always escaped in values.
  const size_t start = common == 0 ? std::string_view::npos : before.rfind('<', common - 1);
  if (start == std::string_view::npos) return std::nullopt;
  const size_t endBefore = std::min(before.find('<', start + 1), before.size());
  const size_t endAfter = std::min(after.find('<', start + 1), after.size());
  if (before.substr(endBefore) != after.substr(endAfter)) return std::nullopt;  // more than one tag differs
  const std::string_view tagBefore = before.substr(start, endBefore - start);
  const std::string_view tagAfter = after.substr(start, endAfter - start);

  std::vector<std::pair<std::string_view, std::string_view>> was, is;
  if (!ReadAttributes(tagBefore, was) || !ReadAttributes(tagAfter, is) || was.size() != is.size() ||
      NameOf(tagBefore) != NameOf(tagAfter) || tagBefore.ends_with("/>") != tagAfter.ends_with("/>")) {
    return std::nullopt;
  }
  Placement placement;
  for (size_t i = 0; i < was.size(); ++i) {
    if (was[i].first != is[i].first) return std::nullopt;
    if (was[i].second == is[i].second) continue;
    // Only numbers and words are placements: a value with entities is not.
    if (!IsPlacement(is[i].first) || is[i].second.find('&') != std::string_view::npos) return std::nullopt;
    placement.values.emplace_back(is[i].first, is[i].second);
  }
  TagPlace place;
  if (!PlaceOf(before, start, place) || !place.inFirstList) return std::nullopt;
  const auto group = XmlValue::ParseInt(ValueOf(place.group, "group_seq"));
  const auto tr = XmlValue::ParseInt(ValueOf(tagBefore, "tr_seq"));
  if (!group || !tr) return std::nullopt;
  placement.key = {*group, *tr};
  placement.groupIndex = place.groupIndex;
  placement.recordIndex = place.index;
  return std::vector<Placement>{std::move(placement)};
}

}  // namespace meow

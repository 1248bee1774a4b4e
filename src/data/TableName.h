#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace meow {

// Table names under which items are recorded ("seq_name").
class TableName {
 public:
  TableName() = delete;

  static constexpr std::string_view Item = "item_seq";
  static constexpr std::string_view BG = "bg_seq";
  static constexpr std::string_view Object1 = "object1_seq";
  static constexpr std::string_view Object2 = "object2_seq";
  static constexpr std::string_view Animal = "animal_seq";
  static constexpr std::string_view Bubble = "bubble_seq";
  static constexpr std::string_view Text = "text_seq";
  static constexpr std::string_view Order = "order_seq";
  static constexpr std::string_view ObjType = "obj_type_seq";
  static constexpr std::string_view Eyes = "eyes_seq";
  static constexpr std::string_view Hair = "hair_seq";
  static constexpr std::string_view Piece1 = "item_seq_piece1";
  static constexpr std::string_view Piece2 = "item_seq_piece2";
  static constexpr std::string_view Piece3 = "item_seq_piece3";

  // Whether `name` may be an item record's table name and go into a query:
  // a letter, then letters, digits and underscores.
  static bool IsValid(std::string_view name);

  // Table name of a placed-object kind 1-6, by FriendType number.
  static constexpr std::array<std::string_view, 7> ByFriendType = {"", BG, Object1, Object2, Animal, Bubble, Text};
  // FriendType number 1-6 of a placed-item table name.
  static std::optional<int> FriendTypeOf(std::string_view name);
};

}  // namespace meow

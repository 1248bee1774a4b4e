#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/KindType.h"
#include "data/OrderType.h"
#include "data/SerializedDictionary.h"

namespace meow {

using OrderIntDictionary = SerializedDictionary<OrderType, int>;
using KindIntDictionary = SerializedDictionary<KindType, int>;

// The layer table: the draw-order value of each `OrderType` (also the
// three-digit group code of its item codes) and the slot value of each
// `KindType`, plus the five default part codes derived from them.
class LayerTable {
 public:
  OrderIntDictionary Order;
  KindIntDictionary Kind;
  std::string headInitSeq;
  std::string upperInitSeq;
  std::string lowerInitSeq;
  std::string tailInitSeq;
  std::string footInitSeq;

  // Reads the stored form: <LayerTable><Order><keyData><Item>Name</Item>...
  // </keyData><valueData><Item>0</Item>...</valueData></Order><Kind>...</Kind>.
  // Nullopt (with an error log) when the text is not that form.
  static std::optional<LayerTable> Parse(std::string_view xmlText);
  // The stored form of this table.
  std::string ToXml();

  // What the rest of the system requires of the values; empty when all hold.
  std::vector<std::string> Problems() const;

  // Draw-order / kind value, or -1 when the table lacks the entry.
  int OrderValue(OrderType order) const;
  int KindValue(KindType kind) const;

  // The process-wide table the conversion helpers read.
  static LayerTable& Current();
  // Replaces the process-wide table and computes its default part codes.
  static void SetCurrent(LayerTable table);

 private:
  void ComputeDefaults();
};

}  // namespace meow

/*
 * Checks how the text typed for a page on the slot screen becomes a page index, with one
 * parameterised case for each text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stage/SLCanvas.h"

namespace meow {
namespace {

struct PageCase {
  const char* typed;
  std::optional<int> page;  // 0-based; nullopt keeps the current page
};

class SLCanvasPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(SLCanvasPage, TypedNumberGivesThePage) {
  EXPECT_EQ(SLCanvas::PageOf(GetParam().typed), GetParam().page) << '"' << GetParam().typed << '"';
}

// Typed pages count from 1 and indexes from 0, so "7" gives 6. Numbers past the end, such as 50,
// stop at the last index, 32, and zero gives the first page.
INSTANTIATE_TEST_SUITE_P(Cases, SLCanvasPage,
                         ::testing::Values(PageCase{"1", 0}, PageCase{"7", 6}, PageCase{"33", 32}, PageCase{"50", 32},
                                           PageCase{"99", 32}, PageCase{"0", 0}, PageCase{"00", 0},
                                           PageCase{"", std::nullopt}, PageCase{"100", std::nullopt},
                                           PageCase{"123456789012", std::nullopt}, PageCase{"-2", std::nullopt},
                                           PageCase{"1a", std::nullopt}, PageCase{" 3", std::nullopt}),
                         [](const ::testing::TestParamInfo<PageCase>& param) {
                           // Test names may hold only letters, digits and underscores, and must
                           // differ. "-2" becomes typed__2_10; the index at the end keeps similar
                           // texts apart.
                           std::string name = std::string("typed_") + param.param.typed;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name + "_" + std::to_string(param.index);
                         });

}  // namespace
}  // namespace meow

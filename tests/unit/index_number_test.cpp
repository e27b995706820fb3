/*
 * Checks by table how ConvertNumber turns the text of an index field into a 16-bit number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/index_entry.h"

namespace lw::test {
namespace {

TEST(IndexNumber, ConvertNumber) {
  // Blanks between digits are skipped, and halves go to the even neighbour: 12.5 gives 12 but 13.5
  // gives 14. Decimal values out of range stop at the nearer limit, while &HFFFF is taken as 16
  // bits and gives -1.
  const std::vector<std::pair<std::string, std::int16_t>> cases = {
      {"120", 120},       {"", 0},
      {"abc", 0},         {"1 2", 12},
      {" \t1\r\n2 ", 12}, {"12abc", 12},
      {"12.5", 12},       {"13.5", 14},
      {"-2.5", -2},       {"0.5", 0},
      {"1.5", 2},         {"12.49", 12},
      {"&H1F", 31},       {"&h1f", 31},
      {"&HFFFF", -1},     {"&O17", 15},
      {"&17", 15},        {"1E2", 100},
      {"1D2", 100},       {"2.5e1", 25},
      {"1E-1", 0},        {"1E", 1},
      {"+7", 7},          {"-7", -7},
      {"99999", 32767},   {"-99999", -32768},
      {"32767", 32767},   {"-32768", -32768},
      {"1e999", 32767},   {"-1e999", -32768},
      {".", 0},           {"-", 0},
  };
  for (const auto& [field, value] : cases) {
    SCOPED_TRACE('"' + field + '"');
    EXPECT_EQ(ConvertNumber(field), value);
  }
}

}  // namespace
}  // namespace lw::test

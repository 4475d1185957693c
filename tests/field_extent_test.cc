// The stretch of a line a diagnostic at one column is about.
#include "parse/field_extent.h"

#include <gtest/gtest.h>

namespace scen {
namespace {

TEST(FieldExtent, TheFieldFromTheColumnElseTheWholeLine) {
  const struct {
    const char* line;
    int64_t column;
    int64_t start, end;  // 1-based, the end just past the last byte
  } cases[] = {
      {"segnale,    1350,   1, 4", 13, 13, 17},   // a field's first byte: to its comma
      {"segnale,    1350,   1, 4", 9, 13, 17},    // on the blanks before it: the field itself
      {"segnale,    1350,   1, 4", 1, 1, 8},      // the keyword
      {"segnale,    1350,   1, 4", 24, 24, 25},   // the last field, to the line's end
      {"stazione, 0, Magr\xc3\xa8  ", 18, 18, 20},  // inside a field: from there, trailing blanks out
      {"  pendenza,  4000  ", 19, 3, 18},         // past the text (a line short of values): the line
      {"pendenza,\t4000,", 16, 1, 16},            // after the last comma: the line
      {"pendenza,  4000", 99, 1, 16},             // far past the end
      {"pendenza, , 3", 10, 1, 14},               // an empty field: the line
      {"   ", 2, 2, 2},                           // nothing to mark
      {"", 1, 1, 1},
  };
  for (const auto& c : cases) {
    const FieldExtent e = field_extent(c.line, c.column);
    EXPECT_EQ(e.column, c.start) << c.line << " @" << c.column;
    EXPECT_EQ(e.end_column, c.end) << c.line << " @" << c.column;
  }
}

}  // namespace
}  // namespace scen

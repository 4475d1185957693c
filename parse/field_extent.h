// The stretch of a source line that a diagnostic given at one column is
// about, so that an editor or a reader of the JSON can mark it: the field
// from that column to its comma or the line's end, its trailing blanks left
// out; where that is empty (the column on a comma, on blanks only, or past
// the line's text, as for a line short of values), the whole line without
// its blanks at either end. Columns are 1-based and count bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace scen {

struct FieldExtent {
  int64_t column = 0;
  int64_t end_column = 0;  // just past the last byte; equal to `column` for a blank line
};

FieldExtent field_extent(std::string_view line, int64_t column);

}  // namespace scen

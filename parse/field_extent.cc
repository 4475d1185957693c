/*
 * Finds the 1-based byte range a diagnostic at one column covers: the field from that column to
 * its comma, trailing blanks dropped, or else the whole line trimmed of blanks.
 */
#include "parse/field_extent.h"

#include <algorithm>

namespace scen {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

FieldExtent field_extent(std::string_view line, int64_t column) {
  const size_t size = line.size();
  // A column below 1 clamps to the line's start, one past the end clamps to its size.
  const size_t start = static_cast<size_t>(std::clamp<int64_t>(column - 1, 0, static_cast<int64_t>(size)));
  size_t end = std::min(line.find(',', start), size);
  while (end > start && blank(line[end - 1])) --end;
  size_t first = start;
  while (first < end && blank(line[first])) ++first;
  if (first < end) return {static_cast<int64_t>(first) + 1, static_cast<int64_t>(end) + 1};
  size_t a = 0, b = size;
  while (a < b && blank(line[a])) ++a;
  while (b > a && blank(line[b - 1])) --b;
  // Blank or empty line: a zero-width extent at the column as given.
  if (a == b) return {column, column};
  return {static_cast<int64_t>(a) + 1, static_cast<int64_t>(b) + 1};
}

}  // namespace scen

/*
 * Finds the first UTF-8 sequence of 2 to 4 bytes in a file's bytes and reports where an editor
 * that decodes the file as UTF-8 shows it. first_utf8_in counts the line breaks and decoded
 * characters before that sequence, and utf8_on_disk reads the file at a path and passes its bytes
 * to first_utf8_in.
 */
#include "tools/lsp/disk_encoding.h"

#include "parse/source_text.h"
#include "parse/utf8_scan.h"
#include "platform/path_text.h"

namespace scenc::lsp {

std::optional<Utf8OnDisk> first_utf8_in(std::string_view bytes) {
  const size_t at = scen::first_utf8_multibyte(bytes);
  if (at == std::string_view::npos) return std::nullopt;
  Utf8OnDisk u;
  size_t line_start = 0;
  for (size_t i = 0; i < at; ++i) {
    if (bytes[i] != '\n' && bytes[i] != '\r') continue;
    if (bytes[i] == '\r' && i + 1 < at && bytes[i + 1] == '\n') ++i;
    ++u.line;
    line_start = i + 1;
  }
  for (size_t i = line_start; i < at;) {
    const size_t n = scen::utf8_sequence_length(bytes, i);
    // A length of 0 still moves on by one byte and counts one character, so the loop always
    // advances and ends.
    i += n == 0 ? 1 : n;
    ++u.characters;
  }
  u.sequence = std::string(bytes.substr(at, scen::utf8_sequence_length(bytes, at)));
  return u;
}

std::optional<Utf8OnDisk> utf8_on_disk(const std::string& path) {
  // Only a regular file, opened without waiting: a pipe would be read to
  // its end, or wait for a writer.
  scen::SourceText read;
  std::string error;
  if (!scen::read_source_file(scen::path_from_utf8(path), read, error, scen::kLargestSource,
                              scen::SourceNaming::found_by_name))
    return std::nullopt;
  return first_utf8_in(read.bytes);
}

}  // namespace scenc::lsp

// What an open source holds on disk, where the editor's buffer does not
// show it: an editor that decodes a file saved as UTF-8 as UTF-8 shows its
// letters right and saves them back so, while the compile reads the same
// bytes as code page 1252 ("Magrè" as "MagrÃ¨").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scenc::lsp {

// The first UTF-8 sequence of 2 to 4 bytes in a file's bytes, where an
// editor that decoded the file as UTF-8 shows it.
struct Utf8OnDisk {
  int64_t line = 0;        // 0-based
  int64_t characters = 0;  // characters before it on its line, as UTF-8 decodes them
  std::string sequence;    // its bytes
};

std::optional<Utf8OnDisk> first_utf8_in(std::string_view bytes);

// The same of the file at `path`; none when it holds none or cannot be read.
std::optional<Utf8OnDisk> utf8_on_disk(const std::string& path);

}  // namespace scenc::lsp

// The line of a source file that a diagnostic points at, with a caret under
// the field, as editors and compilers show it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace scenc {

// Line `linea` (1-based) of the file, counted as the compile counts lines
// (CR LF, LF or CR alone end a line); "" when the file or line is missing.
std::string riga_del_file(const std::filesystem::path& file, int64_t linea);

// Text of the sources as UTF-8 for the terminal (control bytes as '?'):
// converted from code page 1252, or kept when it already is UTF-8.
std::string testo_leggibile(const std::string& testo, bool utf8 = false);

// The column just past the field of `riga` that starts at `colonna` (up
// to its comma or the line's end, its trailing blanks left out); 0 when no
// field starts there.
int64_t field_end(std::string_view riga, int64_t colonna);

// The source line for display (code page 1252 shown as UTF-8, control
// bytes as '?', long lines cut around the column) and a caret line under
// column `colonna` (1-based, in bytes), the rest of the field up to
// `colonna_fine` (just past its last byte; 0: none) underlined with '~'.
// Empty when `riga` is empty. Any column is taken, also one past the line.
std::string estratto_con_cursore(const std::string& riga, int64_t colonna, bool utf8 = false,
                                 int64_t colonna_fine = 0);

}  // namespace scenc

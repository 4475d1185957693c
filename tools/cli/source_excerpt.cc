/*
 * Turns a source line into what a terminal shows: control bytes replaced, code page 1252
 * converted, and a caret line under it that is aligned byte for byte, with tabs copied so they
 * expand the same way. riga_del_file fetches a line by number from disk, field_end finds where an
 * underline should stop, and estratto_con_cursore shows a window of a long line around the column.
 */
#include "tools/cli/source_excerpt.h"

#include "util/cp1252.h"

#include <algorithm>
#include <fstream>
#include <memory>

namespace scenc {

namespace {

// The window is this many bytes wide. Past column 81 it starts 80 bytes before the column: column
// 300 gives bytes 219 to 378.
constexpr size_t kLarghezzaMassima = 160;

// Control bytes cannot be shown: they become '?' (a tab stays a tab).
std::string mostrabile(std::string_view testo, bool utf8) {
  std::string s(testo);
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    // 0x7f (DEL) is the only byte at or above 0x20 that is replaced.
    if ((b < 0x20 && b != '\t') || b == 0x7f) c = '?';
  }
  return utf8 ? s : scen::da_cp1252(s);
}

}  // namespace

// Tabs become single blanks here, since messages are shown on one line with no caret to keep
// aligned.
std::string testo_leggibile(const std::string& testo, bool utf8) {
  std::string s = mostrabile(testo, utf8);
  for (char& c : s)
    if (c == '\t') c = ' ';
  return s;
}

std::string riga_del_file(const std::filesystem::path& file, int64_t linea) {
  std::ifstream f(file, std::ios::binary);
  // An unopenable file or a line number below 1 gives "".
  if (!f || linea < 1) return {};
  std::streambuf& in = *f.rdbuf();
  constexpr int kFine = std::char_traits<char>::eof();
  int64_t corrente = 1;
  std::string riga;
  for (int c = in.sbumpc(); c != kFine; c = in.sbumpc()) {
    if (c == '\r' || c == '\n') {
      // CR followed by LF is one line end, not two.
      if (c == '\r' && in.sgetc() == '\n') in.sbumpc();
      if (corrente == linea) return riga;
      ++corrente;
      continue;
    }
    // Only the wanted line's bytes are kept, at most 2^20; the rest of the file is only scanned.
    if (corrente == linea && riga.size() < (size_t{1} << 20)) riga.push_back(static_cast<char>(c));
  }
  // A last line with no line end is still returned when it is the one asked for.
  return corrente == linea ? riga : std::string();
}

int64_t field_end(std::string_view riga, int64_t colonna) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  if (colonna < 1 || static_cast<size_t>(colonna) > riga.size()) return 0;
  const auto pos = static_cast<size_t>(colonna - 1);
  // Example: in "a, bc ,d", column 4 ('b') starts a field; the blank before 'c''s comma is
  // trimmed, so the result is 6, just past "bc".
  if (blank(riga[pos]) || riga[pos] == ',') return 0;
  for (size_t i = pos; i > 0 && riga[i - 1] != ','; --i)
    if (!blank(riga[i - 1])) return 0;  // within a field, not at its start
  size_t end = std::min(riga.find(',', pos), riga.size());
  while (end > pos && blank(riga[end - 1])) --end;
  return static_cast<int64_t>(end) + 1;
}

std::string estratto_con_cursore(const std::string& riga, int64_t colonna, bool utf8, int64_t colonna_fine) {
  if (riga.empty()) return {};
  const size_t col = colonna > 0 ? static_cast<size_t>(colonna - 1) : 0;
  // A column past the line's end shows the line's end.
  const size_t inizio = col > kLarghezzaMassima / 2 ? std::min(col - kLarghezzaMassima / 2, riga.size()) : 0;
  const size_t fine = std::min(riga.size(), inizio + kLarghezzaMassima);
  std::string testo = (inizio > 0 ? "..." : "") + mostrabile(std::string_view(riga).substr(inizio, fine - inizio), utf8);
  std::string cursore = inizio > 0 ? "   " : "";
  // A UTF-8 continuation byte takes no column.
  const auto takes_column = [&](size_t i) { return !utf8 || (static_cast<unsigned char>(riga[i]) & 0xc0) != 0x80; };
  // Tabs are copied rather than turned into blanks, so the caret lines up however the terminal
  // expands them.
  for (size_t i = inizio; i < col && i < fine; ++i)
    if (takes_column(i)) cursore += riga[i] == '\t' ? '\t' : ' ';
  cursore += '^';
  // With `colonna_fine` at or before the column, nothing is underlined and only the caret shows.
  const size_t underline_end = colonna_fine > colonna ? static_cast<size_t>(colonna_fine - 1) : 0;
  for (size_t i = col + 1; i < underline_end && i < fine; ++i)
    if (takes_column(i)) cursore += '~';
  // A trailing "..." marks a line cut at the window's right edge.
  if (fine < riga.size()) testo += "...";
  return "  " + testo + "\n  " + cursore + "\n";
}

}  // namespace scenc

#include "tools/cli/diagnostic_printer.h"

#include <string>

#include "run/error_report.h"
#include "tools/cli/source_excerpt.h"

namespace scenc {

namespace {

// A warning ends with the flag that silences it; made an error by
// --strict, with both, as compilers write a warning made an error.
std::string flag(const scen::Diagnostic& d) {
  if (d.flag.empty()) return "";
  return d.level == scen::Level::error ? " [--strict,--" + d.flag + "]" : " [--" + d.flag + "]";
}

std::string testo(const scen::Diagnostic& d) {
  if (d.number == 0) return " " + d.message + flag(d);
  std::string t = scen::testo_errore(d.number);
  const std::string_view spiegazione = d.message.empty() ? scen::descrizione_errore(d.number) : d.message;
  if (!spiegazione.empty()) t += ": " + std::string(spiegazione);
  return t;
}

// The excerpt of a range's line: its first line, underlined to the range's
// end there, or for a range of one place (a warning's), to the end of the
// field that starts there.
std::string excerpt(const RigaSorgente& riga, const std::string& file, const scen::SourceRange& r, bool utf8) {
  const std::string testo = riga(file, r.line);
  int64_t fine = r.end_line == r.line ? r.end_column : 0;
  if (fine <= r.column) fine = field_end(testo, r.column);
  return estratto_con_cursore(testo, r.column, utf8, fine);
}

}  // namespace

void stampa_diagnostica(std::ostream& err, const scen::Diagnostic& d, bool utf8, const RigaSorgente& riga) {
  const bool luogo = !d.file.empty() && d.range.line > 0;
  if (!d.file.empty()) {
    err << d.file;
    if (luogo) err << ":" << d.range.line << ":" << d.range.column;
    err << ": ";
  } else {
    err << "scenc: ";
  }
  err << scen::level_name(d.level) << ":" << testo_leggibile(testo(d), utf8) << "\n";
  if (luogo) err << excerpt(riga, d.file, d.range, utf8);
  // The other places the message names, each a note with its line.
  for (const scen::RelatedLocation& r : d.related) {
    if (r.file.empty() || r.range.line <= 0) continue;
    err << r.file << ":" << r.range.line << ":" << r.range.column
        << ": note: " << testo_leggibile(r.message, utf8) << "\n";
    err << excerpt(riga, r.file, r.range, utf8);
  }
}

}  // namespace scenc

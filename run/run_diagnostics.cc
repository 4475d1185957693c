/*
 * Builds the Diagnostic values a run reports beyond the compile's own error: code-track conflicts,
 * a taken reserved slot of cell 1, and a file not written. It also holds helpers that pick the
 * number to show and the file failure. Places come from Diagnostica::origini, which maps a cell to
 * the source line and field that placed its object.
 */
#include "run/run_diagnostics.h"

#include <optional>
#include <vector>

#include "format/cell_kinds.h"
#include "platform/path_text.h"

#include "compiler/diagnostic_text.h"
#include "compiler/stamping.h"
#include "writer/compiled_writer.h"

namespace scen {

namespace {

// A line of 0 or less means the place is unknown and gives an empty range; otherwise the range is
// a zero-width point at that line and column.
SourceRange punto(const PosizioneCampo& p) {
  if (p.linea <= 0) return {};
  return {p.linea, p.colonna, p.linea, p.colonna};
}

// The diagnostic's place: the line that placed the object in `cella`, if
// the compile knows it.
void alla_cella(Diagnostic& g, const Diagnostica& d, const SorgentiCompilazione& s, int64_t cella) {
  const auto o = d.origini.find(cella);
  if (o == d.origini.end()) return;
  g.file = nome_sorgente(o->second.file, s);
  g.range = punto(o->second.campo);
}

// The same at the position of that line (the value after its keyword):
// what puts the object in the cell, and what the author moves.
void at_position(Diagnostic& g, const Diagnostica& d, const SorgentiCompilazione& s, int64_t cella) {
  // alla_cella runs first, so a field that is not found among the line's fields still leaves the
  // diagnostic at the keyword.
  alla_cella(g, d, s, cella);
  const auto o = d.origini.find(cella);
  if (o == d.origini.end()) return;
  const std::optional<ParsedSource>& source = o->second.file == FileSorgente::linea ? d.linea : d.treno;
  if (!source) return;
  const int64_t linea = o->second.campo.linea;
  const std::vector<FieldSpan> campi = source->fields(linea);
  // The loop stops one short of the end because the value is the field after the matched one; an
  // empty value keeps the keyword's point.
  for (size_t i = 0; i + 1 < campi.size(); ++i)
    if (campi[i].colonna == o->second.campo.colonna && !campi[i + 1].testo.empty()) {
      g.range = {linea, campi[i + 1].colonna, linea, campi[i + 1].colonna_fine};
      return;
    }
}

}  // namespace

std::string nome_sorgente(FileSorgente f, const SorgentiCompilazione& s) {
  return f == FileSorgente::linea ? utf8_of(s.linea) : f == FileSorgente::treno ? utf8_of(s.treno) : std::string();
}

Diagnostic diagnostica_conflitto(const ConflittoCodici& c, const Diagnostica& d, const SorgentiCompilazione& s) {
  Diagnostic g;
  g.level = Level::warning;
  g.number = c.codice;
  g.message = "no room for a code cut-down point " + c.dove + "; the first cell tried is " + nome_cella(d, c.cella);
  // The place is the rule's cell (cella_regola), while the message names the first cell tried
  // (cella).
  alla_cella(g, d, s, c.cella_regola);
  return g;
}

namespace {

// Where an object stands to fall in cell 1: a code point from 25 to 75 m,
// anything else (a signal, a board, a mark) from -25 to 25 m.
std::string metri_cella_1(const Cella& c) {
  const bool punto = c.tipo == numero(TipoCella::abbattimento) || c.tipo == numero(TipoCella::abbattimento_senza_codice);
  return punto ? "code points from 25 to 75 m fall in it" : "objects from -25 to 25 m fall in it";
}

}  // namespace

Diagnostic diagnostica_slot_riservato(int32_t numero, const Modello& m, const Diagnostica& d,
                                      const SorgentiCompilazione& s) {
  Diagnostic g;
  g.number = numero;
  at_position(g, d, s, 1);
  // The grid must be sized: memorizza_percorso reaches this only after it has checked griglia.
  const Cella& c = m.celle->at(1);
  const bool marcatore = numero == kErroreMarcatore;
  // Record 85 is checked before cell 1: parametro_1 for the format marker, orario for the check
  // code.
  if (marcatore && m.dati_sim[85].parametro_1 != 0) {
    g.message = "record 85 already holds " + std::to_string(m.dati_sim[85].parametro_1) +
                " where the format marker 610 goes";
  } else if (!marcatore && m.dati_sim[85].orario != 0) {
    g.message = "record 85 already holds " + std::to_string(m.dati_sim[85].orario) + " where the check code goes";
  } else {
    const int valore = marcatore ? c.valore_1 : c.valore_2;
    g.message = std::string(marcatore ? "valore_1" : "valore_2") + " of " + nome_cella(d, 1) + " holds " +
                std::to_string(valore) + " (" + occupante(m, d, 1) + "), but " +
                (marcatore ? "the format marker 5121" : "the check code") +
                " goes there: nothing may stand in cell 1 (" + metri_cella_1(c) + ")";
  }
  return g;
}

Diagnostic diagnostica_file(const std::string& file, const std::string& motivo) {
  Diagnostic g;
  g.flag = kCannotWrite;
  g.file = file;
  g.message = motivo;
  return g;
}

// The last nonzero number wins, so numbers 1203, 0, 1250 give 1250; with no numbers the result is
// 0.
int32_t numero_da_mostrare(const DiagnosticList& l) {
  int32_t numero = 0;
  for (const Diagnostic& d : l.items())
    if (d.number != 0) numero = d.number;
  return numero;
}

const Diagnostic* file_non_scritto(const DiagnosticList& l) {
  for (const Diagnostic& d : l.items())
    if (d.flag == kCannotWrite) return &d;
  return nullptr;
}

}  // namespace scen

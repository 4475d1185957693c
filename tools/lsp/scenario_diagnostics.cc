/*
 * Builds the diagnostics the editor shows for a line and train file pair. `diagnostiche_scenario`
 * runs the same check as the command line on both sources, taking the given texts where there are
 * any, and places each diagnostic in the file it names. Each read file gets two line indexes. The
 * code-page index finds the field a point is about, and the UTF-8 index turns character counts
 * into the editor's position units. What is said of an unread file goes to the first read file of
 * the pair. After the check come one error for each character the code page lacks and, for a
 * buffer, a warning when its file holds UTF-8 on disk.
 */
#include "tools/lsp/scenario_diagnostics.h"

#include <cstdio>
#include <utility>

#include "parse/field_extent.h"
#include "parse/source_text.h"
#include "parse/utf8_scan.h"
#include "platform/path_text.h"
#include "run/error_report.h"
#include "tools/lint/scenario_check.h"
#include "tools/lsp/uri.h"
#include "util/cp1252.h"

namespace scenc::lsp {

namespace {

using json = nlohmann::json;

constexpr size_t kAvvisiTenuti = 1000;
constexpr size_t kErroriMassimi = 50;  // as `scenc check` reports by default

// A file of the pair with what positions are counted in.
struct FileCoppia {
  // Both indexes stay null when `testo` is null; `luogo` and `ripiego` only ever pick a file with
  // text, so `intervallo` always finds them set.
  const std::string* percorso;
  const TestoSorgente* testo;
  std::unique_ptr<LineIndex> indice_utf8;
  std::unique_ptr<LineIndex> indice_cp1252;
};

json posizione(int64_t riga, int64_t carattere) { return {{"line", riga}, {"character", carattere}}; }

// The editor's range of a compile's range: columns count characters. A
// point is widened to the field or the line it is about, so that the
// editor marks it.
json intervallo(const FileCoppia& f, const scen::SourceRange& r, Codifica codifica) {
  // A diagnostic with no line lands on the file's first character, as a zero-width range.
  if (r.line <= 0) return {{"start", posizione(0, 0)}, {"end", posizione(0, 0)}};
  const auto riga = static_cast<size_t>(r.line - 1);
  const std::string_view testo_utf8 = f.testo->utf8;
  const std::string_view testo_cp = *f.testo->cp1252;
  // The compile counts lines and columns from 1, the editor from 0; a column of 0 still clamps to
  // 0.
  int64_t inizio = std::max<int64_t>(r.column - 1, 0);
  size_t riga_fine = riga;
  int64_t fine = inizio;
  // A real range has an end that differs from its start; an end line of 0, or an end equal to the
  // start, is a point.
  if (r.end_line > 0 && (r.end_line != r.line || r.end_column != r.column)) {
    riga_fine = static_cast<size_t>(r.end_line - 1);
    fine = std::max<int64_t>(r.end_column - 1, 0);
  } else {
    // The code-page line is searched because each character there is one byte, so the compile's
    // column indexes it directly. The extent comes back 1-based: a point at column 5 inside a
    // field spanning columns 3 to 8 becomes characters 2 to 7.
    const scen::FieldExtent e = scen::field_extent(f.indice_cp1252->riga(testo_cp, riga), inizio + 1);
    inizio = e.column - 1;
    fine = e.end_column - 1;
  }
  // Character counts are turned into the editor's units on the UTF-8 line. Under UTF-16, a line
  // starting "è=5" puts character 2 at unit 2 although it is byte 3.
  const auto unita = [&](size_t n, int64_t caratteri) {
    return unita_da_caratteri(f.indice_utf8->riga(testo_utf8, n), caratteri, codifica);
  };
  return {{"start", posizione(static_cast<int64_t>(riga), unita(riga, inizio))},
          {"end", posizione(static_cast<int64_t>(riga_fine), unita(riga_fine, fine))}};
}

// A diagnostic without a number keeps its own message. A numbered one gets the number's error
// text, then ": " and its message, or the number's stock description when the message is empty.
// Leading spaces are cut, and the code-page text is turned into UTF-8.
std::string messaggio(const scen::Diagnostic& d) {
  std::string t;
  if (d.number == 0) {
    t = d.message;
  } else {
    t = scen::testo_errore(d.number);
    const std::string_view spiegazione = d.message.empty() ? scen::descrizione_errore(d.number) : d.message;
    if (!spiegazione.empty()) t += ": " + std::string(spiegazione);
  }
  // An all-space text has no first non-space, so it is kept as it is.
  const size_t inizio = t.find_first_not_of(' ');
  return scen::da_cp1252(inizio == std::string::npos ? t : t.substr(inizio));
}

// The protocol's severities: 1 error, 2 warning, 3 information. A level outside the enum counts as
// an error.
int gravita(scen::Level l) {
  switch (l) {
    case scen::Level::error: return 1;
    case scen::Level::warning: return 2;
    case scen::Level::note: return 3;
  }
  return 1;
}

// Gives at least four upper-case hex digits: 0xE9 gives "U+00E9", 0x1F600 gives "U+1F600".
std::string codice_carattere(uint32_t c) {
  char t[16];
  std::snprintf(t, sizeof t, "U+%04X", static_cast<unsigned>(c));
  return t;
}

// Two upper-case hex digits for each byte, joined by spaces: "\xC3\xA8" gives "C3 A8". The cast
// through unsigned char keeps a byte above 0x7F from widening to FFFFFFxx; " XX" and its
// terminator fill `t` exactly.
std::string in_hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char t[4];
    std::snprintf(t, sizeof t, out.empty() ? "%02X" : " %02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    out += t;
  }
  return out;
}

}  // namespace

// `per_compilare` gives the code-page text and the characters it could not hold. The UTF-8 is kept
// for counting positions, and `utf8_on_disk` is left empty.
TestoSorgente da_editor(std::string utf8) {
  TestoPerCompilare c = per_compilare(utf8);
  return {std::move(utf8), std::make_shared<const std::string>(std::move(c.cp1252)), std::move(c.mancanti), std::nullopt};
}

// The bytes are read as they are, up to `kLargestSource`. The UTF-8 is decoded from those same
// bytes, so both texts have the same characters and lines, and nothing is missing.
std::optional<TestoSorgente> da_disco(const std::string& percorso) {
  scen::SourceText letto;
  std::string errore;
  if (!scen::read_source_file(scen::path_from_utf8(percorso), letto, errore, scen::kLargestSource,
                              scen::SourceNaming::found_by_name))
    return std::nullopt;
  TestoSorgente t;
  t.utf8 = scen::da_cp1252(letto.bytes);
  t.cp1252 = std::make_shared<const std::string>(std::move(letto.bytes));
  return t;
}

DiagnosticheScenario diagnostiche_scenario(const CoppiaScenario& c, const TestoSorgente* linea,
                                           const TestoSorgente* treno, Codifica codifica) {
  RichiestaControllo r;
  r.route = c.route;
  // An empty train name is passed as "_".
  r.train = c.train.empty() ? "_" : c.train;
  r.opzioni.scrivi = false;
  r.opzioni.scrivi_linea = true;
  r.opzioni.sorgenti.elimina_sorgenti = false;
  r.opzioni.sorgenti.found_by_name = true;
  r.opzioni.sorgenti.linea = scen::path_from_utf8(c.linea);
  // A line file alone is read against a train file that is nowhere: the
  // line file is compiled first, and what is said of the missing train
  // file is left out.
  r.opzioni.sorgenti.treno = scen::path_from_utf8(c.treno.empty() ? c.linea + ".nessun-treno" : c.treno);
  // A null text sets nothing, and the source is left to the check's own reading.
  if (linea) r.opzioni.sorgenti.testo_linea = linea->cp1252;
  if (treno) r.opzioni.sorgenti.testo_treno = treno->cp1252;
  // Every warning is turned on.
  r.attivi.assign(std::begin(kTuttiAvvisi), std::end(kTuttiAvvisi));
  r.avvisi_tenuti = kAvvisiTenuti;
  r.max_errori = kErroriMassimi;
  const EsitoControllo esito = controlla_scenario(r);

  std::vector<FileCoppia> files;
  // Line first, then train: this order makes the line file the fallback when both were read. A
  // pair without a train file has only one entry.
  for (auto [percorso, testo] : {std::pair{&c.linea, linea}, {&c.treno, treno}}) {
    if (percorso->empty()) continue;
    FileCoppia f{percorso, testo, nullptr, nullptr};
    if (testo) {
      f.indice_utf8 = std::make_unique<LineIndex>(testo->utf8);
      f.indice_cp1252 = std::make_unique<LineIndex>(*testo->cp1252);
    }
    files.push_back(std::move(f));
  }
  DiagnosticheScenario risultato;
  risultato.riferimenti_km = esito.percorso.compilazione.riferimenti_km;
  std::map<std::string, json>& per_file = risultato.per_file;
  // Every file starts with an empty array, so that publishing it also clears what an earlier
  // compile said about a file that is now clean.
  for (const FileCoppia& f : files) per_file[*f.percorso] = json::array();
  // The file a diagnostic is shown in, and where: its own, or the first
  // line of a file of the pair that was read.
  const auto luogo = [&files](const std::string& file) -> const FileCoppia* {
    for (const FileCoppia& f : files)
      if (*f.percorso == file && f.testo) return &f;
    return nullptr;
  };
  // The first file of the pair that was read; null when neither was.
  const FileCoppia* ripiego = nullptr;
  for (const FileCoppia& f : files)
    if (f.testo && !ripiego) ripiego = &f;

  const auto aggiungi = [&](const scen::Diagnostic& d) {
    const FileCoppia* f = luogo(d.file);
    scen::SourceRange range = d.range;
    std::string testo = messaggio(d);
    // A diagnostic about a file with no text goes to the fallback file, with the file's name in
    // front and its range emptied so it lands at the start. When there is no train file, what is
    // said of the made-up train path is dropped.
    if (!f) {
      if (c.treno.empty() && d.file == scen::utf8_of(r.opzioni.sorgenti.treno)) return;  // no train file: not a fault
      f = ripiego;
      if (!f) return;
      if (!d.file.empty()) testo = d.file + ": " + testo;
      range = {};
    }
    json j = {{"range", intervallo(*f, range, codifica)},
              {"severity", gravita(d.level)},
              {"source", "scenc"},
              {"message", testo}};
    // The code shown is the error number, or else the warning's flag.
    if (d.number != 0)
      j["code"] = d.number;
    else if (!d.flag.empty())
      j["code"] = d.flag;
    json collegati = json::array();
    // Related places in a file that was not read are dropped, since they cannot be positioned.
    for (const scen::RelatedLocation& l : d.related) {
      const FileCoppia* altro = luogo(l.file);
      if (!altro) continue;
      collegati.push_back({{"location", {{"uri", uri_da_percorso(l.file)}, {"range", intervallo(*altro, l.range, codifica)}}},
                           {"message", scen::da_cp1252(l.message)}});
    }
    if (!collegati.empty()) j["relatedInformation"] = std::move(collegati);
    per_file[*f->percorso].push_back(std::move(j));
  };
  // Warnings first, then the compile's own diagnostics, then the other errors; each file's array
  // keeps this order.
  for (const scen::Diagnostic& d : esito.diagnostiche_avvisi) aggiungi(d);
  for (const scen::Diagnostic& d : esito.percorso.diagnostiche.items()) aggiungi(d);
  for (const scen::Diagnostic& d : esito.altri.errori) aggiungi(d);

  for (const FileCoppia& f : files) {
    if (!f.testo) continue;
    // Each lacking character marks exactly one character. The message quotes it by cutting the
    // line's bytes between the range's two unit offsets; a code of 0 is a stray byte and is not
    // quoted.
    for (const CarattereMancante& m : f.testo->mancanti) {
      const std::string_view riga = f.indice_utf8->riga(f.testo->utf8, static_cast<size_t>(m.riga));
      const int64_t inizio = unita_da_caratteri(riga, m.carattere, codifica);
      const int64_t fine = unita_da_caratteri(riga, m.carattere + 1, codifica);
      const std::string nome = m.codice == 0 ? "a byte that is not UTF-8"
                                             : "'" + std::string(riga.substr(byte_da_unita(riga, inizio, codifica),
                                                                             byte_da_unita(riga, fine, codifica) -
                                                                                 byte_da_unita(riga, inizio, codifica))) +
                                                   "' (" + codice_carattere(m.codice) + ")";
      per_file[*f.percorso].push_back(
          {{"range", {{"start", posizione(m.riga, inizio)}, {"end", posizione(m.riga, fine)}}},
           {"severity", 1},
           {"source", "scenc"},
           {"code", "cp1252"},
           {"message", nome + " has no place in code page 1252, which the sources are stored in: the compile reads '?'"}});
    }
    // The warning is given only when the converted text holds no multibyte UTF-8, that is when the
    // editor decoded the file and hides its bytes.
    if (const std::optional<Utf8OnDisk>& u = f.testo->utf8_on_disk;
        u && scen::first_utf8_multibyte(*f.testo->cp1252) == std::string_view::npos) {
      const auto riga = static_cast<size_t>(std::min<int64_t>(u->line, static_cast<int64_t>(f.indice_utf8->righe()) - 1));
      const std::string_view testo_riga = f.indice_utf8->riga(f.testo->utf8, riga);
      const int64_t inizio = unita_da_caratteri(testo_riga, u->characters, codifica);
      const int64_t fine = unita_da_caratteri(testo_riga, u->characters + 1, codifica);
      per_file[*f.percorso].push_back(
          {{"range", {{"start", posizione(static_cast<int64_t>(riga), inizio)}, {"end", posizione(static_cast<int64_t>(riga), fine)}}},
           {"severity", 2},
           {"source", "scenc"},
           {"code", flag_avviso(scen::Avviso::sembra_utf8)},
           {"message", "the file is saved as UTF-8, not in code page 1252: the compile reads '" + u->sequence +
                           "' (bytes " + in_hex(u->sequence) + ") as '" + scen::da_cp1252(u->sequence) +
                           "'; save it in Windows-1252 from the editor, which converts what it shows, or compile it with "
                           "--input-encoding utf-8"}});
    }
  }
  return risultato;
}

}  // namespace scenc::lsp

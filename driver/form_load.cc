#include "driver/form_load.h"

#include <filesystem>
#include <system_error>

#include "model/model.h"
#include "run/compile_and_write.h"
#include "run/error_report.h"
#include "run/run_diagnostics.h"
#include "driver/run_place.h"
#include "format/errors.h"
#include "platform/directory_lock.h"
#include "platform/path_text.h"
#include "util/file_replace.h"
#include "util/cp1252.h"
#include "sources/scenario_writers.h"

namespace scen {

namespace {

void elimina_se_esiste(const std::filesystem::path& percorso) {
  std::error_code ec;
  std::filesystem::remove(percorso, ec);
}

// For a failure of a whole file (a source missing, or one that cannot be
// read), a second line naming the file and why; otherwise nothing.
std::string file_coinvolto(const DiagnosticList& l, int32_t mostrato) {
  const Diagnostic* d = nullptr;
  for (const Diagnostic& x : l.items())
    if (x.number == mostrato) d = &x;
  if (!d || d->file.empty() || d->range.line > 0) return {};
  if (mostrato != numero(Errore::linea_mancante) && mostrato != numero(Errore::lettura)) return {};
  const std::string perche = d->message.empty() ? std::string(descrizione_errore(mostrato)) : d->message;
  return "\n" + (perche.find(d->file) != std::string::npos ? perche : d->file + ": " + perche);
}

}  // namespace

int Form_Load(platform::ProgramWindow& finestra, const Programma& programma, const NomiScenario& nomi,
              std::ostream& uscita, TemporaryFiles* temporanei) {
  return Form_Load(finestra, programma, nomi, uscita, temporanei, scrivi_sorgenti_e_documenti);
}

int Form_Load(platform::ProgramWindow& finestra, const Programma& programma, const NomiScenario& nomi,
              std::ostream& uscita, TemporaryFiles* temporanei, const SourcesWriter& write_sources) {
  if (const auto rifiuto = refusal_to_run_here(programma, directory_writability(programma.cartella))) {
    finestra.show_message(*rifiuto);
    return kEsitoErroreFile;
  }
  const std::string& cartella = programma.cartella;
  Modello m;
  m.nome_percorso = nomi.percorso;
  m.nome_treno = nomi.treno;
  finestra.show_waiting();

  const Destinazione destinazione{cartella, m.nome_percorso, m.nome_treno, temporanei};
  OpzioniPercorso opzioni;
  opzioni.scrivi_linea = true;
  opzioni.sorgenti = {path_from_utf8(destinazione.file("_linea.txt")), path_from_utf8(destinazione.file_treno("-.txt")),
                      true};
  opzioni.cartella_uscita = path_from_utf8(cartella);
  opzioni.temporanei = temporanei;
  // The two sources live only for the compile: listed from before they
  // are written, so that a run ended by a signal leaves neither behind.
  if (temporanei)
    for (const auto& f : {opzioni.sorgenti.linea, opzioni.sorgenti.treno}) temporanei->add(f);

  // One run at a time in the folder, from writing the sources to deleting
  // them: a second run started meanwhile would otherwise overwrite the
  // sources this one reads, or delete them before it has read them.
  const DirectoryLock blocco(opzioni.cartella_uscita, [&uscita, &cartella] {
    uscita << "another run is working in " << cartella << "; waiting for it to finish" << std::endl;
  });
  opzioni.directory_already_locked = blocco.held();

  EsitoPercorso esito;
  try {
    write_sources(destinazione);
  } catch (const ErroreFile& e) {
    elimina_se_esiste(opzioni.sorgenti.linea);
    elimina_se_esiste(opzioni.sorgenti.treno);
    finestra.show_message("cannot write " + utf8_of(e.file()) + ": " + e.motivo());
    return kEsitoErroreFile;
  }
  for (const char* documento : {"_note.txt", "_rallentamenti.txt", "_scheda_treno.txt"})
    uscita << "wrote " << destinazione.file_treno(documento) << "\n";
  esito = memorizza_percorso(m, opzioni);
  for (const auto& f : esito.scritti) uscita << "wrote " << utf8_of(f) << "\n";
  if (const Diagnostic* f = file_non_scritto(esito.diagnostiche)) {
    elimina_se_esiste(opzioni.sorgenti.linea);
    elimina_se_esiste(opzioni.sorgenti.treno);
    finestra.show_message("cannot write " + f->file + ": " + f->message);
    return kEsitoErroreFile;
  }
  // The program wrote the sources itself: none is left behind, also when
  // the compile stopped before reading the train file.
  elimina_se_esiste(opzioni.sorgenti.linea);
  elimina_se_esiste(opzioni.sorgenti.treno);

  const int32_t numero = numero_da_mostrare(esito.diagnostiche);
  if (numero == 0) return kEsitoPulito;
  finestra.show_message(testo_errore(numero) + file_coinvolto(esito.diagnostiche, numero));
  return kEsitoErrore;
}

}  // namespace scen

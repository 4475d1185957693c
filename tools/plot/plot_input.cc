/*
 * Reads a compiled scenario's three output files for plotting. Each file is read whole, within its
 * own size limit, and decoded. A failure to read or decode becomes an `ErroreIngresso` naming the
 * file. The grid and the line table are then checked against the simulation data by the dump
 * command's rules before anything is drawn.
 */
#include "tools/plot/plot_input.h"

#include "model/image_reader.h"
#include "tools/dump/structure_check.h"
#include "util/regular_file.h"

namespace scenc::plot {

namespace {

// The reason the read failed becomes the error's text.
std::string leggi_file(const std::filesystem::path& p, size_t massimo) {
  std::string byte, perche;
  if (!scen::read_regular_file(p, massimo, byte, perche)) throw ErroreIngresso(p, perche);
  return byte;
}

// When `dimensione` is given it receives the file's size in bytes. A decoding error is reported as
// "corrupt" followed by its text.
template <typename Decodifica>
auto decodifica(const std::filesystem::path& p, size_t massimo, Decodifica d, size_t* dimensione = nullptr) {
  const std::string byte = leggi_file(p, massimo);
  if (dimensione) *dimensione = byte.size();
  try {
    return d(byte);
  } catch (const scen::ErroreDecodifica& e) {
    throw ErroreIngresso(p, std::string("corrupt ") + e.what());
  }
}

}  // namespace

ScenarioCompilato leggi_scenario_compilato(const scen::NomiCompilati& nomi) {
  ScenarioCompilato s;
  size_t byte_piano = 0;
  // The line table's byte size is kept for its rule below.
  s.tabella_linea =
      decodifica(nomi.linea_dat, scen::kMassimoTabellaLinea, scen::leggi_immagine_tabella_linea, &byte_piano);
  // Both rules below check against the simulation data, so it is decoded before either runs.
  s.dati_sim = decodifica(nomi.sim, scen::kMassimoDatiSim, scen::leggi_immagine_dati_sim);
  s.celle = decodifica(nomi.dat, scen::kMassimoCelle, scen::leggi_immagine_celle);
  // The rules `scenc dump` checks: a grid or plan cut short, or one of
  // another compile beside these records, is corrupt, not drawn.
  if (const auto rotta = dump::regola_celle(s.celle, &s.dati_sim)) throw ErroreIngresso(nomi.dat, "corrupt " + *rotta);
  if (const auto rotta = dump::regola_tabella_linea(s.tabella_linea, byte_piano, &s.dati_sim))
    throw ErroreIngresso(nomi.linea_dat, "corrupt " + *rotta);
  return s;
}

}  // namespace scenc::plot

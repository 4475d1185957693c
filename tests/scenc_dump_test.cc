// scenc dump as its users run it: the embedded scenario's compiled files
// shown with known values, as text and as JSON; decoding reads back what the
// writer wrote; broken files and names are reported.
#include <gtest/gtest.h>

#include <limits>

#include <bit>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "model/byte_images.h"
#include "model/image_reader.h"
#include "test_support.h"

namespace scen {
namespace {

// A grid of two cells, cell 1 holding the format marker 5121 (01 14).
const std::string kDueCelle = std::string(16, '\0') + "\x01\x14" + std::string(12, '\0');

using nlohmann::json;

using test::Risultato;

// The three files the embedded scenario compiles to: the cell grid, the records and the track
// plan, named by route and train as compile names them.
const std::string kCelle = "Valcerra_Mosina_IR20588.dat";
const std::string kSim = "Valcerra_Mosina_IR20588.sim";
const std::string kLinea = "Valcerra_Mosina_linea.dat";

// Blanks collapsed, so that a line can be compared without its column widths.
std::string compatta(const std::string& s) {
  // Words are split by operator>>, so any run of blanks, tabs or line ends becomes one blank, and
  // a line of blanks alone gives the empty string; "311   15550  signal" becomes "311 15550
  // signal".
  std::string r;
  std::istringstream in(s);
  for (std::string parola; in >> parola;) r += (r.empty() ? "" : " ") + parola;
  return r;
}

// The output line whose first word is `inizio`, compacted, and the line after it.
std::pair<std::string, std::string> riga(const std::string& out, const std::string& inizio) {
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (compatta(l).starts_with(inizio + " ")) {
      std::string dopo;
      // A signal's approach-mark line follows its own line, so the next line is returned too;
      // after the last line it stays empty.
      std::getline(in, dopo);
      return {compatta(l), compatta(dopo)};
    }
  // No matching line gives two empty strings, which is how tests show that a cell holds no object.
  return {};
}

// Each test gets its own temporary directory, and scenc runs there, so the bare file names in its
// arguments are found and written in it.
class DumpTest : public ::testing::Test {
 protected:
  test::TempDir dir;

  Risultato scenc(const std::string& argomenti) {
    return test::esegui(dir.path(), SCENC_PATH, argomenti, dir.path());
  }

  // The embedded scenario's sources, compiled into the three files.
  void compila_scenario() {
    // sources writes the embedded scenario's source texts into the directory; compile then finds
    // them by its default names from the route and train alone.
    ASSERT_EQ(scenc("sources --out .").stato, 0);
    const Risultato r = scenc("compile --route Valcerra_Mosina --train IR20588");
    ASSERT_EQ(r.stato, 0) << r.err;
  }
};

TEST_F(DumpTest, EmbeddedScenarioAsJson) {
  compila_scenario();
  // With --rows 351 the plan's "rows" list holds row 351 alone, beside the "first_rows" it reports
  // anyway.
  const Risultato r = scenc("dump --json --rows 351 " + kCelle + " " + kSim + " " + kLinea);
  ASSERT_EQ(r.stato, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // json::parse throws on output that is not one JSON value, which fails the test.
  const json j = json::parse(r.out);
  // One array element for each file, in the order the files were given.
  ASSERT_EQ(j.size(), 3u);

  const json& celle = j[0];
  EXPECT_EQ(celle["file"], kCelle);
  EXPECT_EQ(celle["kind"], "grid");
  // 3241 cells of 15 bytes each make the 48615-byte grid checked in
  // DecodingThenEncodingGivesTheSameBytes.
  EXPECT_EQ(celle["cell_count"], 3241);
  EXPECT_EQ(celle["line_length_m"], 155000);
  EXPECT_EQ(celle["cell_1"]["format_marker"], 5121);
  EXPECT_EQ(celle["cell_1"]["check_code"], celle["cell_1"]["check_code_expected"]);
  std::map<int, json> oggetti;
  // Objects are keyed by cell, so the checks do not depend on their order in the array; at()
  // throws if a cell has no object.
  for (const json& o : celle["objects"]) oggetti[o["cell"].get<int>()] = o;
  const json& segnale = oggetti.at(311);
  EXPECT_EQ(segnale["kind"], "signal");
  // Each cell is 50 m, as the tables show: cell 311 gives 311 × 50 = 15550.
  EXPECT_EQ(segnale["metre"], 15550);
  EXPECT_EQ(segnale["at"], 15500);
  EXPECT_EQ(segnale["valore_1"], 42);
  EXPECT_EQ(segnale["valore_2"], 11);
  EXPECT_EQ(segnale["valore_4"], 8);
  EXPECT_EQ(segnale["fields"], json::parse(R"({"s1":4,"d1":2,"s2":1,"d2":1,"s3":0,"d3":0,"rapp":0,"sx":2,"dx":2,"tempo":0})"));
  EXPECT_EQ(segnale["approach_marks"], json::parse(R"([{"cell":309,"preavviso":81},{"cell":307,"preavviso":82},
                                                        {"cell":305,"preavviso":83},{"cell":303,"preavviso":84}])"));
  EXPECT_EQ(oggetti.at(2532)["kind"], "code_cut_down_point");
  EXPECT_EQ(oggetti.at(2532)["description"], "code cut-down point");
  EXPECT_EQ(oggetti.at(1)["kind"], "format_marker");
  EXPECT_EQ(oggetti.at(2532)["fields"]["code"], 180);
  EXPECT_EQ(oggetti.at(15)["fields"]["vas"], 95);
  EXPECT_EQ(oggetti.at(24)["text"], "(FINE ZONA   )(CADUTA MASSI)");  // record 80, from the .sim beside it
  EXPECT_EQ(celle["approach_marks"]["without_object"], json::array());
  EXPECT_EQ(celle["profiles"]["pendenza"][1], json::parse(R"({"from_cell":332,"to_cell":427,"from_m":16600,
                                                              "to_m":21400,"value":96,"per_mille":-4})"));

  const json& sim = j[1];
  EXPECT_EQ(sim["kind"], "records");
  const json& r85 = sim["records"][85];
  EXPECT_EQ(r85["testo"], "Valcerra_Mosina");
  EXPECT_EQ(r85["parametro_1"], 610);
  // The check code the dump derives from the names equals the one the compile stored in record 85.
  EXPECT_EQ(r85["orario"], sim["check_code_expected"]);
  // Texts reach the output as UTF-8, not as the bytes stored in the file.
  EXPECT_EQ(sim["records"][22]["testo"], "Dolc\xC3\xA8");
  std::map<std::string, int> ruoli;
  for (const json& x : sim["records"]) ++ruoli[x["role"].get<std::string>()];
  EXPECT_EQ(ruoli["station"], 28);
  EXPECT_EQ(ruoli["text_board"], 47);
  EXPECT_EQ(ruoli["empty"], 6);  // record 0 and 29 .. 33

  const json& linea = j[2];
  EXPECT_EQ(linea["kind"], "plan");
  // Rows 0 .. 162000 make 162001; the last two are empty, so the last computed row is 161998.
  EXPECT_EQ(linea["row_count"], 162001);
  EXPECT_EQ(linea["first_rows"][0], json::parse(R"({"row":0,"x":{"type":"int16","value":0},"y":{"type":"int16","value":0}})"));
  EXPECT_EQ(linea["first_rows"][1], json::parse(R"({"row":1,"x":{"type":"int16","value":0},"y":{"type":"int16","value":1}})"));
  EXPECT_EQ(linea["first_rows"][2]["x"], json::parse(R"({"type":"double","value":0.0})"));
  EXPECT_EQ(linea["first_rows"][2]["y"]["value"].get<double>(), 2.0);
  // rows[0] is row 351, the one --rows asked for.
  EXPECT_EQ(linea["rows"][0]["x"]["value"].get<double>(), -0.003);
  EXPECT_EQ(linea["last_computed_row"]["row"], 161998);
  EXPECT_EQ(linea["empty_rows_at_end"], 2);
}

TEST_F(DumpTest, EmbeddedScenarioAsTables) {
  compila_scenario();
  // Both ends of 351:352 are included, so rows 351 and 352 are printed.
  const Risultato r = scenc("dump --rows 351:352 " + kCelle + " " + kSim + " " + kLinea);
  ASSERT_EQ(r.stato, 0) << r.err;
  const std::string& o = r.out;
  EXPECT_NE(o.find("cell grid: 3241 cells (0 .. 3240)"), std::string::npos);
  EXPECT_NE(o.find("line length: 155000 m"), std::string::npos);
  // riga compacts blanks, so these expected lines hold single spaces whatever widths the table's
  // columns have.
  EXPECT_EQ(riga(o, "311").first,
            "311 15550 15500 signal 42 11 0 8 s1/d1 4/2, s2/d2 1/1, s3/d3 0/0, rapp 0, sx/dx 2/2, tempo 0");
  EXPECT_EQ(riga(o, "311").second, "approach marks in cells 309 307 305 303: 81 82 83 84");
  EXPECT_EQ(riga(o, "2532").first, "2532 126600 126600 code cut-down point 180 0 0 0 code 180");
  // Compaction also collapses the blanks inside the quoted text, hence "(FINE ZONA )" where the
  // JSON test keeps the stored blanks.
  EXPECT_EQ(riga(o, "24").first, "24 1200 1150 text board 80 0 0 0 text_record 80 \"(FINE ZONA )(CADUTA MASSI)\"");
  EXPECT_EQ(riga(o, "1362").first, "");  // montagna without a mark is no object
  EXPECT_EQ(riga(o, "1365").first, "1365 68250 mountain mark 0 0 0 0");
  EXPECT_EQ(riga(o, "cells").first, "cells 0 .. 13 0 .. 700 m 55 km/h");
  EXPECT_NE(o.find("route \"Valcerra_Mosina\", format marker 610 (correct), check code 33588 (matches the names)"),
            std::string::npos);
  EXPECT_EQ(riga(o, "22").first, "22 12 117400 117200 117600 - 0 0/0/0 1/1/0/4/1/1 \"Dolc\xC3\xA8\"");
  EXPECT_EQ(o.find('\xE8'), std::string::npos);  // never the code page byte itself
  // Doubles are printed with 17 significant digits, as both expected rows show, so -0.003 appears
  // as -0.0030000000000000001.
  EXPECT_EQ(riga(o, "351").first, "351 double -0.0030000000000000001 double 351");
  EXPECT_EQ(riga(o, "352").first, "352 double -0.0090000000000000011 double 351.99999100000002");
  EXPECT_NE(o.find("empty rows at the end: 2 (161999 .. 162000)"), std::string::npos);
}

TEST_F(DumpTest, DecodingThenEncodingGivesTheSameBytes) {
  compila_scenario();
  const std::string celle = test::leggi(dir / kCelle);
  const std::string sim = test::leggi(dir / kSim);
  const std::string linea = test::leggi(dir / kLinea);
  // 48615 = 3241 × 15, the same grid the JSON dump counts.
  EXPECT_EQ(celle.size(), 48615u);
  // Each reader followed by its writer must give back the original bytes; a field a reader dropped
  // or changed would show here.
  EXPECT_EQ(immagine_celle(leggi_immagine_celle(celle)), celle);
  EXPECT_EQ(immagine_dati_sim(leggi_immagine_dati_sim(sim)), sim);
  EXPECT_EQ(immagine_tabella_linea(leggi_immagine_tabella_linea(linea)), linea);
}

// JSON has no number for NaN or the infinities: they are named, with the
// 64 bits that read back the same value, payload and sign included.
TEST_F(DumpTest, JsonKeepsEveryDoubleBitForBit) {
  // Values a plain JSON number cannot hold, or whose sign it could lose: a NaN with a payload,
  // both infinities and negative zero, with 0.1 as an ordinary case.
  const double valori[] = {std::bit_cast<double>(uint64_t{0x7ff8000000000001}), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::infinity(), -0.0, 0.1};
  // Rows 0 and 1 as every plan starts, (0, 0) and (0, 1); the values from
  // row 2 on.
  TabellaLinea t;
  // Seven rows: the two fixed ones and the five values, so --rows 2:6 covers exactly the values.
  t.x.dimensiona(std::size(valori) + 2);
  t.y.dimensiona(std::size(valori) + 2);
  for (size_t r = 0; r < 2; ++r) {
    t.x.metti_intero(r, 0);
    t.y.metti_intero(r, static_cast<int16_t>(r));
  }
  // Row r + 2 holds valori[r] in x; y is set only in rows 0 and 1.
  for (size_t r = 0; r < std::size(valori); ++r) t.x.metti_reale(r + 2, valori[r]);
  test::scrivi(dir / "R_linea.dat", immagine_tabella_linea(t));
  const Risultato r = scenc("dump --json --rows 2:6 R_linea.dat");
  ASSERT_EQ(r.stato, 0) << r.err;
  const json righe = json::parse(r.out)[0]["rows"];
  ASSERT_EQ(righe.size(), std::size(valori));
  for (size_t i = 0; i < std::size(valori); ++i) {
    const json& x = righe[i]["x"];
    // A named value carries its 64 bits as a hexadecimal string, parsed in base 16; otherwise the
    // number itself is read. Either way the bits must match, which also tells -0.0 from 0.0.
    const double letto = x.contains("bits") ? std::bit_cast<double>(std::stoull(x["bits"].get<std::string>(), nullptr, 16))
                                            : x["value"].get<double>();
    EXPECT_EQ(std::bit_cast<uint64_t>(letto), std::bit_cast<uint64_t>(valori[i])) << i;
  }
  EXPECT_EQ(righe[0]["x"]["value"], "NaN");
  EXPECT_EQ(righe[1]["x"]["value"], "-Infinity");
}

TEST_F(DumpTest, EveryKindOfCellIsNamed) {
  // Forty default cells. With no records file beside the grid, cell 1's check code 77 is printed
  // without any verdict on it.
  std::vector<Cella> celle(40);
  celle[1].valore_1 = 5121;
  celle[1].valore_2 = 77;
  // Sets a cell's kind and its four values; preavviso and tempo are set directly where a case
  // needs them.
  auto metti = [&](size_t i, uint8_t tipo, int16_t v1, int16_t v2, int16_t v3, int16_t v4) {
    celle[i].tipo = tipo;
    celle[i].valore_1 = v1;
    celle[i].valore_2 = v2;
    celle[i].valore_3 = v3;
    celle[i].valore_4 = v4;
  };
  metti(3, 5, 4, 4, 0, 0);
  metti(7, 4, 60, 10, 0, 0);
  metti(9, 3, 60, 10, 1, 0);
  metti(12, 2, 60, 10, 1, 0);
  metti(14, 6, 1414, 1515, 1616, 21);
  metti(16, 10, 3, 0, 0, 0);
  metti(18, 12, 75, 0, 0, 0);
  metti(20, 13, 0, 0, 0, 0);
  metti(22, 7, 1, 2, 3, 4);
  metti(25, 1, 30, -8, 0, 13);  // rapp 1, sx 1, dx 0; -8 = s2 -1, d2 2
  celle[25].tempo = 0;
  celle[30].preavviso = 44;  // points at cell 38, which holds nothing
  test::scrivi(dir / "R_T.dat", immagine_celle(celle));

  // Without --json the dump prints a table with one line for each cell that holds an object.
  const Risultato r = scenc("dump R_T.dat");
  ASSERT_EQ(r.stato, 0) << r.err;
  const std::string& o = r.out;
  EXPECT_NE(o.find("cell 1: format marker 5121 (correct), check code 77\n"), std::string::npos);
  struct {
    const char* cella;
    const char* atteso;
  } casi[] = {
      {"1", "1 50 marker and check code 5121 77 0 0"},
      {"3", "3 150 pre-warning 4 4 0 0 step 4, d_v_step 4"},
      {"7", "7 350 300 slowdown warning point 60 10 0 0 v 60, d_v 10"},
      {"9", "9 450 400 slowdown start 60 10 1 0 v 60, d_v 10, f_tt 1"},
      {"12", "12 600 550 slowdown end 60 10 1 0 v 60, d_v 10, f_tt 1"},
      {"14", "14 700 650 speed indicator board 1414 1515 1616 21 vas/vad 70/70, vbs/vbd 75/75, vcs/vcd 80/80 km/h, "
             "strisces/strisced 2/1"},
      {"16", "16 800 station stop mark 3 0 0 0 station_record 3"},
      {"18", "18 900 900 code cut-down point 75 0 0 0 code 75"},
      {"20", "20 1000 1000 code point without code 0 0 0 0"},
      {"22", "22 1100 unknown kind 7 1 2 3 4"},
      {"25", "25 1250 1200 signal 30 -8 0 13 s1/d1 3/0, s2/d2 -1/2, s3/d3 0/0, rapp 1, sx/dx 1/0, tempo 0"},
  };
  // Each expected line is the compacted row: cell, metre, for some kinds a second metre, the
  // kind's name, the four raw values, then the decoded fields.
  for (const auto& c : casi) EXPECT_EQ(riga(o, c.cella).first, c.atteso);
  // Cell 30's approach mark is listed as cell:value because the cell it points at holds neither a
  // signal nor a stop mark.
  EXPECT_NE(o.find("with no signal or stop mark where they point: 30:44\n"), std::string::npos);
}

TEST_F(DumpTest, TextsAreShownAsUtf8AndCheckCodesVerified) {
  // Default records; only record 80's text and the general records 85 and 86, holding the names R
  // and T, are filled.
  std::array<RecordSim, kNumeroRecord> d;
  d[80].testo = "a\x81" "b\x01\xE8\x80\"";
  d[85].testo = "R";
  d[86].testo = "T";
  d[85].parametro_1 = 610;
  // A check code of 1, which is not the one the names R and T give, so the dump reports the
  // mismatch and the value they do give.
  d[85].orario = 1;
  test::scrivi(dir / "R_T.sim", immagine_dati_sim(d));

  Risultato r = scenc("dump R_T.sim");
  ASSERT_EQ(r.stato, 0) << r.err;
  EXPECT_EQ(riga(r.out, "80").first, "80 \"a\xEF\xBF\xBD" "b\\x01\xC3\xA8\xE2\x82\xAC\\\"\"");
  // The control byte never appears raw in the text output; it is shown escaped.
  EXPECT_EQ(r.out.find('\x01'), std::string::npos);
  EXPECT_NE(r.out.find("check code 1 (the names give "), std::string::npos);
  // The empty records before 80 are shown as one range line, not 80 lines.
  EXPECT_EQ(riga(r.out, "records").first, "records 0 .. 79 empty");
  EXPECT_EQ(riga(r.out, "text").first, "text board: record 80");

  r = scenc("dump --json R_T.sim");
  ASSERT_EQ(r.stato, 0) << r.err;
  const json j = json::parse(r.out);
  // In JSON the escaping is JSON's own, so the parsed text holds the control byte and the quote
  // raw.
  EXPECT_EQ(j[0]["records"][80]["testo"], "a\xEF\xBF\xBD" "b\x01\xC3\xA8\xE2\x82\xAC\"");
  EXPECT_EQ(j[0]["records"][80]["role"], "text_board");
  EXPECT_NE(j[0]["check_code_expected"], 1);
}

TEST_F(DumpTest, BrokenFilesAreReportedAndTheOthersStillDumped) {
  std::array<RecordSim, kNumeroRecord> d;
  // The first 40 bytes of a valid records file: the reader stops at byte 39, where a field needs 4
  // bytes and only 1 is left.
  test::scrivi(dir / "R_T.sim", immagine_dati_sim(d).substr(0, 40));
  // 31 bytes are two 15-byte cells and one byte over, so the error is placed at byte 30, the first
  // byte of no whole cell.
  test::scrivi(dir / "R_T.dat", std::string(31, '\0'));
  test::scrivi(dir / "S_T.dat", kDueCelle);
  // A directory named like a records file.
  std::filesystem::create_directory(dir / "D_T.sim");
  // Named like small files: an endless device, and a sparse file larger
  // than the longest line's plan; neither is read.
  std::filesystem::create_symlink("/dev/zero", dir / "Z_T.dat");
  {
    // resize_file makes a 2 GiB file without writing its bytes; the size check refuses it before
    // any is read.
    test::scrivi(dir / "G_linea.dat", "");
    std::filesystem::resize_file(dir / "G_linea.dat", uintmax_t{2} << 30);
  }
  struct {
    std::string file, errore;
  } casi[] = {
      {"R_T.sim", "scenc: R_T.sim: corrupt or truncated at byte 39: truncated: fine needs 4 bytes, 1 left\n"},
      {"R_T.dat", "scenc: R_T.dat: corrupt or truncated at byte 30: truncated: the cell grid is 31 bytes, not a "
                  "multiple of 15\n"},
      {"X_T.sim", "scenc: X_T.sim: No such file or directory\n"},
      {"D_T.sim", "scenc: D_T.sim: Is a directory\n"},
      {"Z_T.dat", "scenc: Z_T.dat: not a regular file\n"},
      {"G_linea.dat", "scenc: G_linea.dat: 2147483648 bytes, larger than the largest one can be (20139964 bytes)\n"},
  };
  for (const auto& c : casi) {
    // Each broken file is followed by the good S_T.dat: the exit status is 1, S_T.dat is still
    // dumped and the broken file gets no heading.
    const Risultato r = scenc("dump " + c.file + " S_T.dat");
    EXPECT_EQ(r.stato, 1) << c.file;
    EXPECT_EQ(r.err, c.errore);
    EXPECT_NE(r.out.find("== S_T.dat (cell grid)\ncell grid: 2 cells"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("== " + c.file), std::string::npos);
  }
  // In JSON the broken grid still has its element, holding the error and the kind its name says,
  // before the good file's element.
  const Risultato r = scenc("dump --json R_T.dat S_T.dat");
  EXPECT_EQ(r.stato, 1);
  const json j = json::parse(r.out);
  EXPECT_EQ(j[0]["error"], "corrupt or truncated at byte 30: truncated: the cell grid is 31 bytes, not a multiple of 15");
  EXPECT_EQ(j[0]["kind"], "grid");
  EXPECT_EQ(j[1]["cell_count"], 2);
}

// Files that decode but break a rule every compiled file obeys, alone or
// beside the general records of the same compile.
TEST_F(DumpTest, FilesThatBreakARuleAreCorrupt) {
  compila_scenario();
  const std::string celle = test::leggi(dir / kCelle);
  const std::string piano = test::leggi(dir / kLinea);
  // One copy with byte 16, the format marker's first byte, changed, and one with the lowest bit of
  // byte 18, the check code right after it, flipped. The marker is stored 01 14; a 2 in byte 16
  // makes it 5122. Cutting the grid at 30000 bytes leaves 2000 cells, fewer than the 3241 record
  // 84's line length needs.
  std::string marcatore = celle, codice = celle;
  marcatore[16] = 2;
  codice[18] ^= 1;
  const struct {
    std::string contenuto, file, insieme, detto;
  } casi[] = {
      {"", "X_T.dat", "", "at byte 0: the cell grid is empty"},
      {"", "X_linea.dat", "", "at byte 0: the track plan has no rows"},
      {marcatore, "X_T.dat", "", "at byte 16: the format marker is 5122, not 5121"},
      {celle.substr(0, 30000), "Valcerra_Mosina_IR20588.dat", kSim,
       "at byte 30000: the grid has 2000 cells where the line of 155000 m (record 84 of the general records) takes 3241"},
      {codice, "Valcerra_Mosina_IR20588.dat", kSim, "at byte 18: the check code is"},
      {piano.substr(0, piano.size() - 4), "Valcerra_Mosina_linea.dat", kSim,
       "at byte 3239960: the plan has 162000 rows where the line of 155000 m (record 84 of the general records) takes "
       "162001"},
      // Alone, a plan cut inside its y column by whole rows still splits
      // into two columns of one length: the y column's first rows tell.
      {piano.substr(0, piano.size() - 4 - 20 * 1000), "X_linea.dat", "",
       "at byte 1609988: the y column, which starts here at half the plan's entries, does not begin with the "
       "integers 0 and 1"},
      {std::string("\x02\x00\x00\x00\x02\x00\x01\x00", 8) + piano.substr(8), "X_linea.dat", "",
       "at byte 0: the x column does not begin with the integers 0 and 0"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file + " " + c.detto);
    // A fresh directory for each case, removed after it, so no broken file from one case sits
    // beside the next.
    std::filesystem::create_directory(dir / "rotto");
    test::scrivi(dir / "rotto" / c.file, c.contenuto);
    // A records file copied beside the broken one lets the dump compare the grid or plan with the
    // general records.
    if (!c.insieme.empty()) std::filesystem::copy_file(dir / c.insieme, dir / "rotto" / c.insieme,
                                                       std::filesystem::copy_options::overwrite_existing);
    const Risultato r = scenc("dump rotto/" + c.file + (c.insieme.empty() ? "" : " rotto/" + c.insieme));
    EXPECT_EQ(r.stato, 1);
    EXPECT_NE(r.err.find("scenc: rotto/" + c.file + ": corrupt or truncated " + c.detto), std::string::npos) << r.err;
    std::filesystem::remove_all(dir / "rotto");
  }
}

TEST_F(DumpTest, CommandLine) {
  test::scrivi(dir / "S_T.dat", kDueCelle);
  // One command line is listed twice so that both parts of its message are checked.
  struct {
    std::string argomenti;
    int stato;
    std::string errore;
  } casi[] = {
      {"dump", 2, "FILE is required"},
      {"dump S_T.dat R_T.txt", 2, "scenc: R_T.txt: not a compiled file name"},
      {"dump S_T.dat R_T.txt", 2, "--kind grid, records or plan says it"},
      {"dump -", 2, "scenc: -: standard input has no name to tell what it holds; --kind"},
      {"dump --kind grid - -", 2, "scenc: - (standard input) can be read only once"},
      {"dump --kind cells S_T.dat", 2, "--kind: cells not in {grid,records,plan}"},
      {"dump --rows 5:2 S_T.dat", 2, "scenc: --rows 5:2: expected A:B"},
      {"dump --rows x S_T.dat", 2, "scenc: --rows x: expected A:B"},
  };
  // Every case is a usage error with status 2 and no "==" heading, so nothing is dumped, not even
  // the valid S_T.dat.
  for (const auto& c : casi) {
    const Risultato r = scenc(c.argomenti);
    EXPECT_EQ(r.stato, c.stato) << c.argomenti;
    EXPECT_NE(r.err.find(c.errore), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("=="), std::string::npos);
  }
}

// Standard input, a pipe or a redirected file, and a file whose name says
// nothing: --kind tells what they hold; a pipe is read no further than the
// largest grid can be.
TEST_F(DumpTest, StandardInputAndFilesNamedAnyhow) {
  test::scrivi(dir / "S_T.dat", kDueCelle);
  test::scrivi(dir / "griglia.bin", kDueCelle);
  const std::string scenc_path = SCENC_PATH;
  // The whole line goes to sh inside single quotes, so no case may contain a single quote; the
  // shell makes the redirections and pipes.
  const auto in_shell = [&](const std::string& riga) { return test::esegui(dir.path(), "sh", "-c '" + riga + "'", dir.path()); };
  // 302115 bytes is the largest grid, 20141 cells of 15 bytes; head sends one byte more, and the
  // pipe is refused rather than read to its end.
  const struct {
    std::string riga;
    int stato;
    std::string nell_uscita, nell_errore;
  } casi[] = {
      {scenc_path + " dump --kind grid - < S_T.dat", 0, "== - (cell grid)\ncell grid: 2 cells", ""},
      {"cat S_T.dat | " + scenc_path + " dump --json --kind grid -", 0, "\"cell_count\": 2", ""},
      {scenc_path + " dump --kind grid griglia.bin", 0, "== griglia.bin (cell grid)", ""},
      {"head -c 302116 /dev/zero | " + scenc_path + " dump --kind grid -", 1, "",
       "scenc: -: more than 302115 bytes, larger than the largest one can be (302115 bytes)\n"},
      {scenc_path + " dump --kind records - < S_T.dat", 1, "", "scenc: -: corrupt or truncated"},
  };
  for (const auto& c : casi) {
    const Risultato r = in_shell(c.riga);
    EXPECT_EQ(r.stato, c.stato) << c.riga << "\n" << r.err;
    EXPECT_NE(r.out.find(c.nell_uscita), std::string::npos) << c.riga << "\n" << r.out;
    // An empty nell_errore is a prefix of any text, so the cases that succeed check only their
    // output.
    EXPECT_TRUE(r.err.starts_with(c.nell_errore)) << c.riga << "\n" << r.err;
  }
}

TEST_F(DumpTest, RowsOfTheTrackPlan) {
  compila_scenario();
  // The plan's last two rows, the empty ones at the end, are printed as "empty".
  Risultato r = scenc("dump --rows 161999:162000 " + kLinea);
  EXPECT_EQ(r.stato, 0) << r.err;
  EXPECT_NE(r.out.find("rows 161999 .. 162000"), std::string::npos) << r.out;
  EXPECT_EQ(riga(r.out, "162000").first, "162000 empty empty");
  // Rows outside the plan, or no rows at all: a usage error with the plan's rows.
  for (const std::string rows : {"162001", "161999:170000", "0:4294967296"}) {
    r = scenc("dump --rows " + rows + " " + kLinea);
    EXPECT_EQ(r.stato, 2) << rows;
    EXPECT_EQ(r.err, "scenc: " + kLinea + ": --rows " + rows + ": the plan has rows 0 .. 162000\n");
    EXPECT_EQ(r.out, "") << rows;
  }
  // An empty --rows fails parsing, before any range check.
  r = scenc("dump --rows '' " + kLinea);
  EXPECT_EQ(r.stato, 2);
  EXPECT_NE(r.err.find("expected A:B"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace scen

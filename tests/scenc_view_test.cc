// `scenc view`, run as a user runs it: the page of the embedded scenario,
// from its sources and from its compiled files, with errors in the
// sources, and what goes wrong with the command itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "tests/test_support.h"
#include "util/cp1252.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using scen::test::Risultato;

const std::string kScenario = "--route Valcerra_Mosina --train IR20588";
const std::string kTreno = "Valcerra_Mosina_IR20588-.txt";

// Each test gets its own temporary directory, so the source edits made by sostituisci and the
// files written by scenc never reach another test.
class ScencViewTest : public ::testing::Test {
 protected:
  scen::test::TempDir dir;

  // Writes the embedded sources into the temporary directory itself, where every later command and
  // every read of kTreno expects them; a non-zero status ends the test before it runs against an
  // empty directory.
  void SetUp() override { ASSERT_EQ(scenc("sources --out .").stato, 0); }

  // The temporary directory is the working directory, so relative names such as v.html,
  // missing/v.html and the source file names all resolve inside it.
  Risultato scenc(const std::string& argomenti) {
    return scen::test::esegui(dir.path(), SCENC_PATH, argomenti, dir.path());
  }

  // Only the first occurrence of da is replaced; when da is absent, a failure is recorded and the
  // file stays as it was.
  void sostituisci(const std::string& file, const std::string& da, const std::string& a) {
    std::string testo = scen::test::leggi(dir / file);
    const size_t p = testo.find(da);
    ASSERT_NE(p, std::string::npos) << da;
    testo.replace(p, da.size(), a);
    scen::test::scrivi(dir / file, testo);
  }

  // The scenario's JSON inside the page.
  json pagina(const std::string& nome) {
    const std::string html = scen::test::leggi(dir / nome);
    const std::string apre = R"(<script id="scenario-data" type="application/json">)";
    // When the opening tag is missing, a is npos and the search for the closing tag from npos also
    // gives npos, so both misses end at the null return.
    const size_t a = html.find(apre);
    const size_t b = html.find("</script>", a);
    // Returning null lets callers fail on is_object() or size() instead of json::parse throwing on
    // a page without the data block.
    if (a == std::string::npos || b == std::string::npos) return nullptr;
    return json::parse(html.substr(a + apre.size(), b - a - apre.size()));
  }

  // Line n of a source, without its line end.
  std::string riga(const std::string& file, int64_t n) {
    // The source is read as raw bytes, so the returned line is cp1252 and must go through
    // da_cp1252 before it can be compared with the page's UTF-8 text.
    const std::string testo = scen::test::leggi(dir / file);
    size_t p = 0;
    // Skips n-1 line ends; with "a\r\nb\r\n" and n = 2, p moves to 3, and the next line stops the
    // line at 4, giving "b" without its \r.
    for (int64_t i = 1; i < n; ++i) p = testo.find('\n', p) + 1;
    const size_t fine = testo.find_first_of("\r\n", p);
    return testo.substr(p, fine - p);
  }
};

// A page made from clean sources must carry a source line for each station and for each kind 1
// object, and must mark each kind 12 object that has no source line as auto.
TEST_F(ScencViewTest, EveryObjectPointsToTheSourceLineThatPlacedIt) {
  // A slowdown, so that the code track adds points of its own.
  sostituisci(kTreno, "[rallentamenti]\r\n", "[rallentamenti]\r\nrallentamento,   60000,  60,  1000,  0,  0,  0\r\n");
  const Risultato r = scenc("view " + kScenario + " --out v.html");
  ASSERT_EQ(r.stato, 0) << r.err;
  const std::string html = scen::test::leggi(dir / "v.html");
  // Self-contained: nothing to fetch but what the page itself holds.
  EXPECT_FALSE(std::regex_search(html, std::regex(R"(\b(src|href)\s*=\s*"(?!data:))")));
  EXPECT_FALSE(std::regex_search(html, std::regex(R"(@import|url\((?!#))")));
  const json v = pagina("v.html");
  ASSERT_TRUE(v.is_object());
  EXPECT_EQ(v["diagnostics"].size(), 0u);

  std::set<std::string> in_sorgente;
  const std::string treno = scen::test::leggi(dir / kTreno);
  // Captures the last comma-separated field of each stazione line, which must follow a \n and end
  // at \r, so the pattern relies on the source's CRLF line ends.
  const std::regex stazione(R"(\nstazione,[^\r\n]*, ([^,\r\n]+)\r)");
  for (std::sregex_iterator i(treno.begin(), treno.end(), stazione), e; i != e; ++i)
    in_sorgente.insert((*i)[1]);
  std::set<std::string> nella_pagina;
  for (const json& s : v["stations"]) {
    nella_pagina.insert(s["name"].get<std::string>());
    ASSERT_TRUE(s["src"].is_object()) << s["name"];
    EXPECT_EQ(scen::da_cp1252(riga(kTreno, s["src"]["line"])), s["src"]["text"].get<std::string>());
    EXPECT_EQ(s["src"]["text"].get<std::string>().rfind("stazione,", 0), 0u);
  }
  // Names with only ASCII letters compare byte for byte with the cp1252 source.
  for (const std::string& n : in_sorgente)
    if (std::all_of(n.begin(), n.end(), [](unsigned char c) { return c < 0x80; })) {
      EXPECT_TRUE(nella_pagina.contains(n)) << n;
    }
  EXPECT_EQ(nella_pagina.size(), in_sorgente.size());

  int segnali = 0, automatici = 0, dal_sorgente = 0, rallentamenti = 0;
  for (const json& o : v["objects"]) {
    const int tipo = o["kind"];
    if (tipo == 1) {
      ++segnali;
      ASSERT_TRUE(o["src"].is_object());
      // Signals can be placed from either source file, so only the file name is kept and read from
      // the temporary directory.
      const std::string file = fs::path(o["src"]["file"].get<std::string>()).filename().string();
      EXPECT_EQ(scen::da_cp1252(riga(file, o["src"]["line"])), o["src"]["text"].get<std::string>());
      EXPECT_EQ(o["src"]["text"].get<std::string>().rfind("segnale", 0), 0u);
    }
    if (tipo == 3) ++rallentamenti;
    if (tipo == 12) {
      // The auto flag must be true exactly when the object has no source line, so each kind 12
      // object falls into one of the two counters.
      EXPECT_EQ(o["auto"].get<bool>(), o["src"].is_null());
      (o["auto"].get<bool>() ? automatici : dal_sorgente)++;
    }
  }
  EXPECT_EQ(segnali, 79);
  EXPECT_EQ(rallentamenti, 1);
  EXPECT_GT(automatici, 0);
  // The clean sources write a single kind 12 point; every other one is added by the code track.
  EXPECT_EQ(dal_sorgente, 1);
  EXPECT_GT(v["plan"]["x"].size(), 15000u);
}

TEST_F(ScencViewTest, CompiledFilesGiveTheSameObjectsWithoutSourceLines) {
  sostituisci(kTreno, "[rallentamenti]\r\n", "[rallentamenti]\r\nrallentamento,   60000,  60,  1000,  0,  0,  0\r\n");
  // Writes the compiled files into the temporary directory, where --compiled then reads them.
  ASSERT_EQ(scenc("compile " + kScenario).stato, 0);
  ASSERT_EQ(scenc("view " + kScenario + " --out s.html").stato, 0);
  // The same page on standard output with --out -.
  const Risultato su_uscita = scenc("view " + kScenario + " --out -");
  ASSERT_EQ(su_uscita.stato, 0) << su_uscita.err;
  EXPECT_EQ(su_uscita.out, scen::test::leggi(dir / "s.html"));
  const Risultato r = scenc("view " + kScenario + " --compiled --out c.html");
  ASSERT_EQ(r.stato, 0) << r.err;
  const json s = pagina("s.html");
  const json c = pagina("c.html");
  ASSERT_EQ(s["objects"].size(), c["objects"].size());
  for (size_t i = 0; i < s["objects"].size(); ++i) {
    // Objects are compared index by index, so both pages must list them in the same order;
    // value(k, json()) makes a key missing from both pages compare equal as null.
    for (const char* k : {"cell", "at", "kind", "fields", "text"}) EXPECT_EQ(s["objects"][i].value(k, json()), c["objects"][i].value(k, json())) << k;
    EXPECT_TRUE(c["objects"][i]["src"].is_null());
    // The code track's points cannot be told from written ones there; a
    // point it cannot have added is written.
    if (s["objects"][i]["kind"] == 12) {
      if (s["objects"][i]["auto"].get<bool>())
        EXPECT_TRUE(c["objects"][i]["auto"].is_null()) << c["objects"][i]["at"];
      else
        EXPECT_EQ(c["objects"][i]["auto"], json(false)) << c["objects"][i]["at"];
    }
  }
  for (const char* k : {"speed", "gradient", "adhesion", "mountain", "length", "progressive", "plan"}) EXPECT_EQ(s[k], c[k]) << k;
  EXPECT_TRUE(c["compiled"].get<bool>());
}

TEST_F(ScencViewTest, ABrokenSourceStillGivesAPageThatListsItsErrors) {
  // Changes one number in a train line so that the compile reports an error, yet view still exits
  // with 0 and reports the error count on standard error.
  sostituisci(kTreno, "46400, 12,  500", "46430, 12,  500");
  const Risultato r = scenc("view " + kScenario + " --out v.html");
  ASSERT_EQ(r.stato, 0) << r.err;
  EXPECT_NE(r.err.find("1 error"), std::string::npos) << r.err;
  const json v = pagina("v.html");
  ASSERT_GE(v["diagnostics"].size(), 1u);
  const json& d = v["diagnostics"][0];
  EXPECT_EQ(d["level"], "error");
  EXPECT_EQ(d["number"], 8);
  // The diagnostic's line number must point at the edited source line, whose text the page
  // repeats.
  EXPECT_EQ(scen::da_cp1252(riga(kTreno, d["line"])), d["text"].get<std::string>());
  // What was placed before the error is shown.
  EXPECT_GT(v["objects"].size(), 0u);
}

// An error early in either file leaves the rest of the scenario in view:
// the page draws every object the compile that goes on after each error
// placed, as `scenc check` finds the later errors.
TEST_F(ScencViewTest, AnEarlyErrorStillShowsEveryObjectTheOtherLinesPlace) {
  ASSERT_EQ(scenc("view " + kScenario + " --out pulita.html").stato, 0);
  const json pulita = pagina("pulita.html");
  const std::string linea = scen::test::leggi(dir / "Valcerra_Mosina_linea.txt");
  const std::string treno = scen::test::leggi(dir / kTreno);
  // oggetti_persi allows the page to lack the objects that the broken line itself would have
  // placed: none for the two value errors, one for the broken signal line.
  const struct {
    std::string file, da, a;
    size_t oggetti_persi;  // the broken line's own
  } casi[] = {
      {"Valcerra_Mosina_linea.txt", "curvas6,  350,  100", "curvas6,  350,  x100", 0},
      {kTreno, "numero vetture,    12", "numero vetture,    x", 0},
      {kTreno, "segnale,    1350,   2, 4,", "segnale,    1350,   2, x,", 1},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.a);
    // Both sources are restored from the clean copies before each edit, so the cases never add up.
    scen::test::scrivi(dir / "Valcerra_Mosina_linea.txt", linea);
    scen::test::scrivi(dir / kTreno, treno);
    sostituisci(c.file, c.da, c.a);
    ASSERT_EQ(scenc("view " + kScenario + " --out v.html").stato, 0);
    const json v = pagina("v.html");
    ASSERT_GE(v["diagnostics"].size(), 1u);
    EXPECT_EQ(v["diagnostics"][0]["level"], "error");
    EXPECT_EQ(v["stations"].size(), pulita["stations"].size());
    // Equal stations and plan, and at most the broken line's own objects missing, show that the
    // compile went on past the error.
    EXPECT_GE(v["objects"].size() + c.oggetti_persi, pulita["objects"].size());
    EXPECT_EQ(v["plan"].size(), pulita["plan"].size());
  }
}

TEST_F(ScencViewTest, AStationNameCannotEndThePageScript) {
  // The page must escape a name holding </script>, which would otherwise close the data block
  // early; decoding the JSON must still give the name back unchanged.
  sostituisci(kTreno, ", Lavis\r\n", ", Lavis</script><b>\r\n");
  ASSERT_EQ(scenc("view " + kScenario + " --out v.html").stato, 0);
  EXPECT_EQ(scen::test::leggi(dir / "v.html").find("</script><b>"), std::string::npos);
  const json v = pagina("v.html");
  ASSERT_TRUE(v.is_object());
  bool trovato = false;
  for (const json& s : v["stations"]) trovato |= s["name"] == "Lavis</script><b>";
  EXPECT_TRUE(trovato);
}

TEST_F(ScencViewTest, FailuresLeaveNoPage) {
  struct Caso {
    std::string argomenti;
    int stato;
  };
  const Caso casi[] = {
      {"view " + kScenario + " --compiled --out v.html", 1},  // nothing compiled yet
      {"view --route a/b --train IR20588 --out v.html", 2},
      {"view " + kScenario, 2},  // no --out
      {"view " + kScenario + " --out missing/v.html", 3},
  };
  // Each failing command is checked to have left no v.html, and since none of them writes one,
  // each case starts from an empty name.
  for (const Caso& c : casi) {
    const Risultato r = scenc(c.argomenti);
    EXPECT_EQ(r.stato, c.stato) << c.argomenti << "\n" << r.err;
    EXPECT_FALSE(fs::exists(dir / "v.html")) << c.argomenti;
  }
  // A corrupt compiled file is named: one that does not decode, and one cut
  // at a boundary or from another compile, as `scenc dump` tells them.
  ASSERT_EQ(scenc("compile " + kScenario).stato, 0);
  const std::string celle = scen::test::leggi(dir / "Valcerra_Mosina_IR20588.dat");
  const std::string piano = scen::test::leggi(dir / "Valcerra_Mosina_linea.dat");
  std::string altro_codice = celle;
  // Flips one bit of byte 18, the byte the expected message names as the check code.
  altro_codice[18] ^= 1;
  const struct {
    const char* file;
    std::string byte;
    const char* detto;
  } corrotti[] = {
      {"Valcerra_Mosina_IR20588.dat", "xyz", "Valcerra_Mosina_IR20588.dat: corrupt"},
      {"Valcerra_Mosina_IR20588.dat", celle.substr(0, 30000), "Valcerra_Mosina_IR20588.dat: corrupt, at byte 30000"},
      {"Valcerra_Mosina_IR20588.dat", altro_codice, "Valcerra_Mosina_IR20588.dat: corrupt, at byte 18: the check code"},
      {"Valcerra_Mosina_linea.dat", piano.substr(0, piano.size() - 4),
       "Valcerra_Mosina_linea.dat: corrupt, at byte 3239960: the plan has 162000 rows"},
  };
  for (const auto& c : corrotti) {
    scen::test::scrivi(dir / c.file, c.byte);
    const Risultato r = scenc("view " + kScenario + " --compiled --out v.html");
    EXPECT_EQ(r.stato, 1) << c.detto;
    EXPECT_NE(r.err.find(c.detto), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "v.html"));
    // The undamaged content is written back after each case, so only one file is corrupt at a
    // time.
    scen::test::scrivi(dir / c.file, c.file == std::string("Valcerra_Mosina_linea.dat") ? piano : celle);
  }
}

}  // namespace

// The warnings, on texts handed over in memory.
#include "tools/lint/lint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace scenc {
namespace {

using scen::test::linea_con;
using scen::test::treno_con;

// Every warning kind is switched on for every check; detti picks out one kind afterwards, so a
// case sees its kind even when others fire on the same text.
const std::vector<Avviso> kTutti(kTuttiAvvisi.begin(), kTuttiAvvisi.end());

// A source given as nullopt is passed as a null text, which the check treats as not read; tenuti
// is how many warnings are kept (SIZE_MAX keeps all), and utf8 makes widths count UTF-8 characters
// rather than bytes. The sources are tagged "L" and "T", the tags each warning's file shows.
EsitoLint controlla(std::optional<std::string_view> linea, std::optional<std::string_view> treno,
                    size_t tenuti = SIZE_MAX, bool utf8 = false) {
  const auto testo = [](std::optional<std::string_view> t) {
    return t ? std::make_shared<const std::string>(*t) : nullptr;
  };
  return controlla_sorgenti({{"L", testo(linea)}, {"T", testo(treno)}, "R", "T", utf8}, kTutti, tenuti);
}

// Only the kept warnings; with the default tenuti that is all of them.
std::vector<AvvisoLint> avvisi(std::optional<std::string_view> linea, std::optional<std::string_view> treno) {
  return controlla(linea, treno).avvisi;
}

// Where each warning points: "FILE:LINE:COLUMN".
std::vector<std::string> dove(std::optional<std::string_view> linea, std::optional<std::string_view> treno) {
  std::vector<std::string> d;
  // Lines and columns are 1-based, so "L:1:1" is the first byte of the line file.
  for (const AvvisoLint& w : avvisi(linea, treno))
    d.push_back(w.file.string() + ":" + std::to_string(w.linea) + ":" + std::to_string(w.colonna));
  return d;
}

// The words of each warning of one kind, with where it points.
std::vector<std::string> detti(Avviso tipo, std::string_view linea, std::string_view treno, bool utf8 = false) {
  std::vector<std::string> d;
  // The file is left out, since each case looks at one kind and the line tells which file it is
  // in; warnings stay in the order the check gives them.
  for (const AvvisoLint& w : controlla(linea, treno, SIZE_MAX, utf8).avvisi)
    if (w.tipo == tipo) d.push_back(std::to_string(w.linea) + ":" + std::to_string(w.colonna) + " " + w.testo);
  return d;
}

// Columns count bytes, a tab as one: in " segnale , 1200" the value 1200 starts at column 12. The
// board text at column 28 is the first byte after "1150, "; pushed 4096 blanks further it lies
// past the bytes read from the field's start, so nothing is told.
TEST(Lint, WarningsPointAtTheirFieldWhereverItStands) {
  const struct {
    const char* caso;
    std::string linea, treno;
    std::vector<std::string> dove;
  } casi[] = {
      {"blanks and tabs around the fields", "", "\tsegnale,\t1000\r\n segnale , 1200\r\n", {"T:2:12"}},
      {"CR alone ends a line; the last line has no end", "pendenza,\t100\rx\rpendenza, 50", "",
       {"L:1:11", "L:2:1", "L:3:11"}},
      {"LF alone, and an empty line", "x\n\n\tx\n", "", {"L:1:1", "L:3:2"}},
      {"a board text", "cartello_indicatore, 1150, (a)(b)(c)(d)\r\n", "", {"L:1:28"}},
      {"a field read no further than 4096 bytes from its start",
       "cartello_indicatore, 1150," + std::string(4096, ' ') + "(a)(b)(c)(d)\r\n", "", {}},
      {"a misspelt section header, at its bracket", "", "  x[stazoni]\r\n", {"T:1:4"}},
  };
  // Each case gives the full list of positions, so a missing or extra warning fails it.
  for (const auto& c : casi) EXPECT_EQ(dove(c.linea, c.treno), c.dove) << c.caso;
}

// Leaving one source out silences only that one: the other is still checked, e.g. the second
// signal's 1200 at column 10 of its line.
TEST(Lint, ASourceNotReadGivesNoWarnings) {
  EXPECT_EQ(dove(std::nullopt, "segnale, 1000\r\nsegnale, 1200\r\n"), std::vector<std::string>{"T:2:10"});
  EXPECT_EQ(dove("x\r\n", std::nullopt), std::vector<std::string>{"L:1:1"});
}

TEST(Lint, ReadsTheWholeOfEachSource) {
  // Past the first megabyte, and after a line of a million fields.
  const std::string riempitivo(size_t{1} << 20, '\n');
  // One line of 2^20 commas, so the check must get past a line with that many fields.
  const std::string virgole(size_t{1} << 20, ',');
  EXPECT_EQ(dove(riempitivo + "x\r\n", "segnale" + virgole + "\r\n" + riempitivo + "stazone\r\n"),
            (std::vector<std::string>{"L:1048577:1", "T:1048578:1"}));
}

TEST(Lint, KeepsTheFirstWarningsInFileOrderAndCountsTheRest) {
  // Found out of order: the signals' spacing is told once all are read.
  const std::string linea = "x\r\npendenza, 100, 1\r\npendenza, 50, 1\r\ny\r\n";
  const std::string treno = "segnale, 2000\r\nz\r\nsegnale, 1500\r\nw\r\nsegnale, 1000\r\n";
  // All eight warnings in file order, the reference for the first ones each smaller tenuti must
  // keep.
  const std::vector<AvvisoLint> tutti = avvisi(linea, treno);
  ASSERT_EQ(tutti.size(), 8u);
  // 0 keeps none and 9, more than there are, keeps all eight; in every case totale still counts
  // all eight.
  for (size_t tenuti : {size_t{0}, size_t{1}, size_t{4}, size_t{5}, size_t{7}, size_t{8}, size_t{9}}) {
    const EsitoLint e = controlla(linea, treno, tenuti);
    EXPECT_EQ(e.totale, tutti.size());
    ASSERT_EQ(e.avvisi.size(), std::min(tenuti, tutti.size()));
    // Compared by file, line and text; columns are checked by the other tests.
    for (size_t i = 0; i < e.avvisi.size(); ++i)
      EXPECT_EQ(e.avvisi[i].file.string() + ":" + std::to_string(e.avvisi[i].linea) + " " + e.avvisi[i].testo,
                tutti[i].file.string() + ":" + std::to_string(tutti[i].linea) + " " + tutti[i].testo)
          << tenuti << " kept, warning " << i;
  }
}

// A suggestion comes only from the keywords of the warning's own file and is matched regardless of
// case, e.g. STAZONE gives stazione; a word too far from all of them, or a keyword of the other
// file only, gets the message without one.
TEST(Lint, UnknownWordsSuggestTheNearestOfTheirFile) {
  const struct {
    const char* linea;
    const char* treno;
    std::vector<std::string> detto;
  } casi[] = {
      {"pendnza, 100, 1\r\n", "",
       {"1:1 \"pendnza\" is not a keyword of the line file: the compile ignores this line; did you mean "
        "\"pendenza\"?"}},
      {"", "STAZONE, 1000\r\nsgenale, 1000\r\nvelocta, 0, 100\r\n",
       {"1:1 \"STAZONE\" is not a keyword of the train file: the compile ignores this line; did you mean "
        "\"stazione\"?",
        "2:1 \"sgenale\" is not a keyword of the train file: the compile ignores this line; did you mean "
        "\"segnale\"?",
        "3:1 \"velocta\" is not a keyword of the train file: the compile ignores this line; did you mean "
        "\"velocita\"?"}},
      // Too far from any keyword, or a keyword of the other file only.
      {"pndnz, 100, 1\r\nstazione, 1000\r\n", "xyz\r\n",
       {"1:1 \"pndnz\" is not a keyword of the line file: the compile ignores this line",
        "2:1 \"stazione\" is not a keyword of the line file: the compile ignores this line",
        "1:1 \"xyz\" is not a keyword of the train file: the compile ignores this line"}},
      {"Sfondo uno, 1\r\n", "",
       {"1:1 \"Sfondo uno\" is written with capitals: the words of the general section must be lower case, so the "
        "compile ignores this line"}},
  };
  for (const auto& c : casi) EXPECT_EQ(detti(Avviso::parola_sconosciuta, c.linea, c.treno), c.detto) << c.linea << c.treno;
}

// The warned headers are each one letter off a header of their own file; [note], [stazioni] in the
// line file, [GENERALE] and the commented "- [stazoni]" are all let be, and a miss of [generale]
// adds where the compile starts reading.
TEST(Lint, MisspeltSectionHeadersAndNoOthers) {
  const struct {
    const char* linea;
    const char* treno;
    std::vector<std::string> detto;
  } casi[] = {
      {"", "[stazoni]\r\n[Vel_limte]\r\n",
       {"1:1 \"[stazoni]\" is not a section header of the train file; did you mean \"[stazioni]\"?",
        "2:1 \"[Vel_limte]\" is not a section header of the train file; did you mean \"[vel_limite]\"?"}},
      {"", "[generle]\r\n",
       {"1:1 \"[generle]\" is not a section header of the train file; did you mean \"[generale]\"? The compile "
        "reads the file only from the first \"[generale]\" on"}},
      // The file's own headers in any case, an author's own header, another
      // file's, and a comment.
      {"[generale]\r\n[dati]\r\n[Curve]\r\n[fine]\r\n[stazioni]\r\n", "[GENERALE] x\r\n[note]\r\n- [stazoni]\r\n",
       {}},
      {"[fin]\r\n", "", {"1:1 \"[fin]\" is not a section header of the line file; did you mean \"[fine]\"?"}},
  };
  for (const auto& c : casi)
    EXPECT_EQ(detti(Avviso::sezione_sconosciuta, c.linea, c.treno), c.detto) << c.linea << c.treno;
}

TEST(Lint, PositionsOffTheBoundaryOfTheirCell) {
  const struct {
    bool linea;
    std::string riga;
    std::string detto;  // empty: no warning
  } casi[] = {
      // Objects go into round(p / 50 + 1): halves to the even cell.
      {false, "segnale, 3725, 2,4,1,0,0,2,2,1,0,0",
       "11:10 this segnale at 3725 m is off the 50 m boundary: it goes into cell 76 (3800 m), as one at 3750 m does"},
      {false, "segnale, 3775, 2,4,1,0,0,2,2,1,0,0",
       "11:10 this segnale at 3775 m is off the 50 m boundary: it goes into cell 76 (3800 m), as one at 3750 m does"},
      {false, "segnale, 3826, 2,4,1,0,0,2,2,1,0,0",
       "11:10 this segnale at 3826 m is off the 50 m boundary: it goes into cell 78 (3900 m), as one at 3850 m does"},
      {false, "segnale, 3700, 2,4,1,0,0,2,2,1,0,0", ""},
      {true, "cartello_indicatore, 1174, (A)",
       "11:22 this cartello_indicatore at 1174 m is off the 50 m boundary: it goes into cell 24 (1200 m), as one at "
       "1150 m does"},
      {true, "indicatori_vmax, 725, 95,100,105,0,95,100,105,0",
       "11:18 this indicatori_vmax at 725 m is off the 50 m boundary: it goes into cell 16 (800 m), as one at 750 m "
       "does"},
      // Changes and code points go into round(p / 50).
      {false, "velocita, 705, 80",
       "11:11 this velocita at 705 m is off the 50 m boundary: it goes into cell 14 (700 m), as one at 700 m does"},
      {false, "aderenza, 725, 90",
       "11:11 this aderenza at 725 m is off the 50 m boundary: it goes into cell 14 (700 m), as one at 700 m does"},
      {true, "pendenza, 775, 2",
       "11:11 this pendenza at 775 m is off the 50 m boundary: it goes into cell 16 (800 m), as one at 800 m does"},
      {true, "montagna, 1010, 2000, 11",
       "11:11 this montagna at 1010 m is off the 50 m boundary: it goes into cell 20 (1000 m), as one at 1000 m does"},
      {false, "abbattimento, -25, 180",
       "11:15 this abbattimento at -25 m is off the 50 m boundary: it goes into cell 0 (0 m), as one at 0 m does"},
      {false, "abbattimento, -80, 180", ""},  // before the grid: the compile's error
      // A slowdown's start, else its end.
      {false, "rallentamento, 5025, 60, 1775, 0,0,0",
       "11:16 this rallentamento at 5025 m is off the 50 m boundary: it goes into cell 102 (5100 m), as one at "
       "5050 m does"},
      {false, "rallentamento, 5000, 60, 1775, 0,0,0",
       "11:26 this rallentamento ends at 6775 m, off the 50 m boundary: its end goes into cell 136 (6800 m), as an "
       "end at 6750 m does"},
      // Kept in metres, or checked by the compile itself.
      {true, "curvas6, 705, 100", ""},
      {false, "stazione, 1025, 12, 400, 0,0,0, 1,1,0, 4,1,1, 0, 0,0,0, X", ""},
      {false, "- segnale, 3725, 2,4,1,0,0,2,2,1,0,0", ""},
  };
  // A slowdown whose start is on the boundary is judged by its end, 5000 + 1775 = 6775 m, which
  // rounds 135.5 + 1 to 136; the warning then points at the length, column 26.
  for (const auto& c : casi) {
    // Each row is given its line end here, so the table holds only the values.
    const std::string riga = c.riga + "\r\n";
    // Both files put their data at line 11.
    const std::string linea = c.linea ? linea_con(riga) : linea_con("");
    const std::string treno = c.linea ? treno_con("") : treno_con("\r\n\r\n\r\n\r\n" + riga);
    // An empty detto expects no warning of this kind at all.
    const std::vector<std::string> atteso = c.detto.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.detto};
    EXPECT_EQ(detti(Avviso::posizione_in_cella, linea, treno), atteso) << c.riga;
  }
}

TEST(Lint, PositionsOnlyWhereTheCompileReadsThem) {
  // Before "[generale]", and data keywords in the line file's general section.
  const std::string treno = "velocita, 705, 80\r\n" + treno_con("");
  // The line file gives a length of 100 m in its general section, and its pendenza and segnale
  // there are not read as data, so neither kind is told, not even for the signal at 300 m.
  const std::string linea = "[generale]\r\npendenza, 705, 1\r\nlunghezza percorso, 100\r\nsegnale, 300\r\n[dati]\r\n";
  EXPECT_EQ(detti(Avviso::posizione_in_cella, linea, treno), std::vector<std::string>{});
  EXPECT_EQ(detti(Avviso::oltre_la_linea, linea, treno), std::vector<std::string>{});
}

TEST(Lint, PositionsPastTheLineEndThatTheGridStillTakes) {
  // A line of 20 000 m: its grid's last cell is 540, so a line's position
  // may go to 26 900 m, a station's to 26 200 m.
  const struct {
    int lunghezza;
    std::string riga;
    bool avvisa;
  } casi[] = {
      {20000, "segnale, 20000, 2,4,1,0,0,2,2,1,0,0", false},
      {20000, "segnale, 20050, 2,4,1,0,0,2,2,1,0,0", true},
      {20000, "segnale, 26900, 2,4,1,0,0,2,2,1,0,0", true},
      {20000, "segnale, 26950, 2,4,1,0,0,2,2,1,0,0", false},  // error 15
      {20000, "stazione, 26200, 2, 400, 1,0,0, 1,1,0, 4,1,1, 0, 11,32,0, Fine", true},
      {20000, "stazione, 26250, 2, 400, 1,0,0, 1,1,0, 4,1,1, 0, 11,32,0, Fine", false},
      {20000, "velocita, 21000, 80", true},
      {0, "abbattimento, 50, 180", true},
      {0, "velocita, 0, 80", false},
      {1000001, "segnale, 1000050, 2,4,1,0,0,2,2,1,0,0", false},  // error 1: no grid
      {20000, "segnale, 99999999999999999999, 2,4,1,0,0,2,2,1,0,0", false},  // past 32 bits: error 25
  };
  // Only the count is checked here, one warning or none; the words are checked once below.
  for (const auto& c : casi) {
    const auto d = detti(Avviso::oltre_la_linea, linea_con("", c.lunghezza), treno_con(c.riga + "\r\n"));
    EXPECT_EQ(d.size(), c.avvisa ? 1u : 0u) << c.riga;
  }
  // The board at 20050 m is 50 m past a 20000 m line; 20000 + 7000 = 27000 m is 540 × 50, the
  // grid's last cell.
  EXPECT_EQ(detti(Avviso::oltre_la_linea, linea_con("cartello_indicatore, 20050, (A)\r\n"), treno_con("")),
            std::vector<std::string>{"11:22 this cartello_indicatore at 20050 m lies past the end of the line, which "
                                     "is 20000 m long: the compile takes it only because the grid runs 7 km further"});
  // Without a line length, nothing to compare with.
  EXPECT_EQ(detti(Avviso::oltre_la_linea, "[generale]\r\n[dati]\r\n", treno_con("velocita, 21000, 80\r\n")).size(),
            0u);
}

TEST(Lint, TextsWiderThanTheBoardOrTheTimetableSheet) {
  // Exactly 26 characters, the width the sheet shows, so one letter more is the first to be told.
  const std::string nome26 = "Domegliara/Sant'Ambrogio d";
  const auto stazione = [](const std::string& nome) {
    return treno_con("stazione, 1000, 12, 400, 0,0,0, 1,1,0, 4,1,1, 0, 0,0,0, " + nome + "\r\n");
  };
  const auto cartello = [](const std::string& testo) { return linea_con("cartello_indicatore, 1150, " + testo + "\r\n"); };
  const struct {
    const char* caso;
    Avviso tipo;
    std::string linea, treno;
    bool utf8;
    std::vector<std::string> detto;
  } casi[] = {
      {"26 characters", Avviso::larghezza_nome, linea_con(""), stazione(nome26), false, {}},
      {"27 characters", Avviso::larghezza_nome, linea_con(""), stazione(nome26 + "i"), false,
       {"7:57 the station name \"Domegliara/Sant'Ambrogio di\" has 27 characters: the timetable sheet shows 26"}},
      {"26 characters in 27 bytes of UTF-8", Avviso::larghezza_nome, linea_con(""), stazione(nome26 + "\xc3\xa8"),
       true, {"7:57 the station name \"Domegliara/Sant'Ambrogio d\xc3\xa8\" has 27 characters: the timetable sheet "
              "shows 26"}},
      {"a name longer than the bytes of a field the warnings look at", Avviso::larghezza_nome, linea_con(""),
       stazione(std::string(5000, 'A')), false,
       {"7:57 the station name \"" + std::string(40, 'A') + "...\" has 5000 characters: the timetable sheet shows 26"}},
      {"25 characters in 26 bytes of UTF-8", Avviso::larghezza_nome, linea_con(""),
       stazione(nome26.substr(1) + "\xc3\xa8"), true, {}},
      {"a group of 12 in 13 bytes of UTF-8", Avviso::larghezza_cartello, cartello("(CITT\xc3\x80 ABCDEF)"), "", true,
       {}},
      {"three groups of 12", Avviso::larghezza_cartello, cartello("(FINE ZONA   )(CADUTA MASSI)(ABCDEFGHIJKL)"), "",
       false, {}},
      {"no group", Avviso::larghezza_cartello, cartello("FINE ZONA"), "", false,
       {"11:28 the board text has \"FINE ZONA\" outside round brackets: a board shows only its groups, each in round "
        "brackets"}},
      {"text after the groups", Avviso::larghezza_cartello, cartello("(A)(B) C"), "", false,
       {"11:28 the board text has \"C\" outside round brackets: a board shows only its groups, each in round brackets"}},
      {"a group left open", Avviso::larghezza_cartello, cartello("(A)(BC"), "", false,
       {"11:28 the board text has \"(BC\" outside round brackets: a board shows only its groups, each in round "
        "brackets"}},
      {"too many groups and text outside", Avviso::larghezza_cartello, cartello("x(A)(B)(C)(D)"), "", false,
       {"11:28 the board text has 4 groups, the widest 1 characters: a board shows at most 3 groups of 12",
        "11:28 the board text has \"x\" outside round brackets: a board shows only its groups, each in round "
        "brackets"}},
  };
  // Widths count bytes unless utf8 is set, so a two-byte è counts as one character only then; a
  // name of 5000 letters is cut to 40 and "..." in the message, while its full count is still
  // given.
  for (const auto& c : casi) EXPECT_EQ(detti(c.tipo, c.linea, c.treno, c.utf8), c.detto) << c.caso;
}

// The column points at the first extra value, or, for a missing one, just past the line's last
// byte: segnale_corto is 47 bytes, so column 48.
TEST(Lint, LinesWithMoreOrFewerValuesThanTheirKeywordWhereTheCompileSaysNothing) {
  // Ten values where a segnale takes eleven.
  const std::string segnale_corto = "segnale,   1350,   2, 4, 1,  0, 0,    2,  2,1,0\r\n";
  const struct {
    const char* caso;
    std::string linea, treno;
    std::vector<std::string> detto;  // "LINE:COLUMN words"
  } casi[] = {
      {"a value to spare, at that value", "[generale]\r\n[dati]\r\npendenza, 0, 5, 7\r\n", "",
       {"3:17 `pendenza` takes 2 values, this line has 3: one value too many, which the compile reads as keywords"}},
      {"short, and the next line starts with a number: read as the missing value", "",
       "[generale]\r\n" + segnale_corto + "0, 0\r\n",
       {"2:48 `segnale` takes 11 values, this line has 10: `tempo` (s) is missing: the compile reads the next "
        "line's first values as the missing ones"}},
      {"short, and a keyword follows: the compile's own error, not a warning", "",
       "[generale]\r\n" + segnale_corto + segnale_corto, {}},
      {"the general section's words take their own values", "[generale]\r\nlunghezza percorso, 20000, 1\r\n", "",
       {"2:28 `lunghezza percorso` takes 1 value, this line has 2: one value too many, which the compile reads "
        "as keywords"}},
      {"before [generale], lines are not read", "pendenza, 0, 5, 7\r\n", "", {}},
      {"a decimal comma, at the value it splits", "[generale]\r\n[dati]\r\npendenza, 42300, -1,5\r\n", "",
       {"3:18 `pendenza` takes 2 values, this line has 3: one value too many, which the compile reads as keywords; "
        "values are whole numbers, and `-1,5` was read as `-1` and `5`"}},
      {"values written close together are no decimal comma", "",
       "[generale]\r\nsegnale, 8300, 1, 4, 1, 0, 0, 0, 0,0,0, 0, 0\r\n",
       {"2:44 `segnale` takes 11 values, this line has 12: one value too many, which the compile reads as keywords"}},
      {"a comma in a station's name", "",
       "[generale]\r\nstazione, 16550, 12, 600, 0,0,0, 1,1,0, 4,1,1, 0, 0,0,0, Ora, Auer\r\n",
       {"2:63 `stazione` takes 17 values, this line has 18: one value too many, which the compile reads as "
        "keywords; `nome` ends at the first comma: a text holds none"}},
  };
  for (const auto& c : casi) EXPECT_EQ(detti(Avviso::forma_riga, c.linea, c.treno), c.detto) << c.caso;
}

// A slowdown ends at its start plus its length, 10000 - 1000 = 9000 m, in cell 9000 / 50 + 1 = 181
// while the start is in 201; a station's zone is centred on its position, 5000 ± 400 / 2, so a
// negative length puts its end at 4800 m, before its start at 5200 m. A time of 300 s kept in one
// byte becomes 300 - 256 = 44.
TEST(Lint, ValuesTheCompileTakesThatMakeNoSenseToADriver) {
  const struct {
    const char* caso;
    Avviso tipo;
    std::string riga;
    std::vector<std::string> detto;  // "LINE:COLUMN words"
  } casi[] = {
      {"a slowdown of negative length", Avviso::negative_length, "rallentamento, 10000, 60, -1000, 0, 0, 0",
       {"2:27 this slowdown's length is -1000 m: it ends at 9000 m (cell 181), before its start at 10000 m (cell "
        "201)"}},
      {"a slowdown of length 0", Avviso::negative_length, "rallentamento, 10000, 60, 0, 0, 0, 0", {}},
      {"a station zone of negative length", Avviso::negative_length,
       "stazione, 5000, 12, -400, 0, 0, 0, 1,1,0, 4,1,1, 0, 0,0,0, Valle",
       {"2:21 this station's zone length is -400 m: its zone ends at 4800 m, before it starts at 5200 m"}},
      {"a short negative length of a halt still ends after its start", Avviso::negative_length,
       "stazione, 5000, 5, -100, 0, 0, 0, 1,1,0, 4,1,1, 0, 0,0,0, Valle", {}},
      {"a signal time the cell cannot keep", Avviso::signal_time, "segnale, 1350, 2,4,1,0,0,2,2,1,0,300",
       {"2:34 this signal's time 300 s does not fit 0 to 255: its cell keeps 44 s"}},
      {"a signal time where the signal keeps none", Avviso::signal_time, "segnale, 1350, 1,4,1,0,0,2,2,1,0,300", {}},
      {"a code cut-down point without a code", Avviso::code_point_without_code, "abbattimento, 5000, 0",
       {"2:21 this code cut-down point has code 0: it imposes no code (a code is 1 or more)"}},
      {"a code cut-down point with a code", Avviso::code_point_without_code, "abbattimento, 5000, 180", {}},
  };
  for (const auto& c : casi)
    EXPECT_EQ(detti(c.tipo, linea_con(""), "[generale]\r\n" + c.riga + "\r\n"), c.detto) << c.caso;
}

}  // namespace
}  // namespace scenc

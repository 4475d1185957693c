// Every error of a broken scenario in one run: the compile's own first, then
// what the check finds going on from the line after each.
#include "run/all_errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace scen {
namespace {

// A signal with all eleven values at 3700 m, on a 50 m boundary, so it raises no error of its own;
// the cases put it after faulty lines to show that reading goes on from there.
const std::string kSegnale = "segnale,   3700,   1, 4, 1,  0, 0,    0,  0,0,0, 0\r\n";
// A well-formed station at 1000 m; together with kSegnale it makes the clean train text of the
// last check below, which has no first error and so yields an empty list.
const std::string kStazione = "stazione,   1000, 12,  400,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, Valle\r\n";

// One error reduced to what the cases compare: its number, the tag of the file it is in and its
// 1-based line; the defaulted equality lets EXPECT_EQ compare whole vectors.
struct Trovato {
  int32_t numero;
  std::string file;  // "L" or "T"
  int64_t riga;
  bool operator==(const Trovato&) const = default;
};

// Lets gtest print a mismatch as number@file:line, e.g. 25@T:8.
std::ostream& operator<<(std::ostream& o, const Trovato& t) {
  return o << t.numero << "@" << t.file << ":" << t.riga;
}

// The first error as the compile gives it, then the others; `troncati`
// when more were there.
std::vector<Trovato> tutti(const std::string& linea, const std::string& treno, size_t massimo, bool* troncati = nullptr) {
  test::Compilato c = test::compila(linea, treno, false);
  const Diagnostic* primo = c.diagnostiche.first_error();
  // A clean compile has no first error, so there is nothing to go on from and the list is empty.
  if (!primo) return {};
  // The sources are named "L" and "T", so the other errors carry the same file tags as the first
  // one is given below.
  SorgentiCompilazione s{"L", "T", false};
  s.testo_linea = std::make_shared<const std::string>(linea);
  s.testo_treno = std::make_shared<const std::string>(treno);
  Modello nomi;
  nomi.nome_percorso = "R";
  nomi.nome_treno = "T";
  nomi.scrivi_linea = false;
  // The first error is copied and given the tag of the source the compile found it in, so it reads
  // like the rest in the result.
  Diagnostic d = *primo;
  d.file = c.diagnostica.file == FileSorgente::linea ? "L" : "T";
  // massimo counts the first error too: 2 with three faulty lines gives the first plus one more
  // and sets troncati, while 0 sets no limit.
  const AltriErrori altri = altri_errori(d, nomi, s, massimo);
  if (troncati) *troncati = altri.troncati;
  // The compile's own error always comes first, then the others in the order altri_errori gives
  // them.
  std::vector<Trovato> out{{d.number, d.file, d.range.line}};
  for (const Diagnostic& e : altri.errori) out.push_back({e.number, e.file, e.range.line});
  return out;
}

TEST(AllErrors, EachMistakeOnceAtItsLineTheCompilesFirstFirst) {
  const struct {
    const char* caso;
    std::string linea, treno;
    std::vector<Trovato> attesi;
  } casi[] = {
      {"three mistakes in the train file: a station off 50 m, a signal short of a value, a value that is no number",
       test::linea_con(""),
       test::treno_con("stazione,   1010, 12,  400,  0, 0, 0,  1,1,0,  4,1,1,    0,   0, 0, 0, Valle\r\n"
                       "segnale,   3700,   1, 4, 1,  0, 0,    0,  0,0,0\r\n" + kSegnale +
                       "segnale,   6x00,   1, 4, 1,  0, 0,    0,  0,0,0, 0\r\n"),
       {{8, "T", 7}, {25, "T", 8}, {25, "T", 10}}},
      {"a mistake in each file: the train file is checked after the line file's",
       test::linea_con("pendenza,  1000,   1x\r\npendenza,  2000,   2\r\n"),
       test::treno_con("sabbia, 40000\r\n"),
       {{25, "L", 11}, {25, "T", 7}}},
      {"a line left out does not take the next with it: the signal after the short line is read as its own",
       test::linea_con(""),
       test::treno_con("segnale,   1350,   1, 4, 1,  0, 0,    0,  0,0,0\r\n" + kSegnale + kSegnale),
       {{25, "T", 7}, {16, "T", 9}}},
      {"a speed too high, used only when the next speed line fills the profile: at its own line, once",
       test::linea_con(""),
       test::treno_con("velocita, 1000, 1700\r\nvelocita, 2000, 100\r\nvelocita, 3000, 100\r\n" + kSegnale),
       {{25, "T", 7}}},
      {"the same on the last speed line, used only at the end of the file", test::linea_con(""),
       test::treno_con("velocita, 1000, 1700\r\n" + kSegnale), {{25, "T", 7}}},
  };
  // A limit of 50 is well above any case's count, so every error is listed.
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(tutti(c.linea, c.treno, 50), c.attesi);
  }
}

TEST(AllErrors, NoMoreThanAskedAndNoneAfterAClean) {
  const std::string treno = test::treno_con("sabbia, 40000\r\nsabbia, 40001\r\nsabbia, 40002\r\n");
  bool troncati = false;
  EXPECT_EQ(tutti(test::linea_con(""), treno, 2, &troncati), (std::vector<Trovato>{{25, "T", 7}, {25, "T", 8}}));
  EXPECT_TRUE(troncati);
  // 0 means no limit: all three come back and nothing is cut off.
  EXPECT_EQ(tutti(test::linea_con(""), treno, 0, &troncati).size(), 3u);
  EXPECT_FALSE(troncati);
  EXPECT_EQ(tutti(test::linea_con(""), treno, 1, &troncati).size(), 1u);
  EXPECT_TRUE(tutti(test::linea_con(""), test::treno_con(kSegnale + kStazione), 50).empty());
}

// The check itself reads no further than the errors it is asked for.
TEST(AllErrors, TheCheckStopsReadingAtTheErrorsAskedFor) {
  // Four faulty lines, so each limit from 1 to 3 cuts the list short and 0 returns all four.
  const std::string treno = test::treno_con("sabbia, 40000\r\nsabbia, 40001\r\nsabbia, 40002\r\nsabbia, 40003\r\n");
  SorgentiCompilazione s{"L", "T", false};
  s.testo_linea = std::make_shared<const std::string>(test::linea_con(""));
  s.testo_treno = std::make_shared<const std::string>(treno);
  Modello nomi;
  nomi.nome_percorso = "R";
  nomi.nome_treno = "T";
  for (size_t massimo : {1u, 2u, 3u}) EXPECT_EQ(errori_dopo_il_primo(nomi, s, massimo).size(), massimo);
  EXPECT_EQ(errori_dopo_il_primo(nomi, s, 0).size(), 4u);
}

}  // namespace
}  // namespace scen

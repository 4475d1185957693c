// What the language server marks while a scenario is typed: diagnostics
// that mark a stretch of text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/lsp_session.h"
#include "tests/test_support.h"
#include "util/cp1252.h"

namespace {

using json = nlohmann::json;
using scen::test::SessioneLsp;

std::string example(const char* name) { return scen::test::leggi(std::string(SOURCE_DIR) + "/examples/" + name); }

std::string replaced(std::string t, const std::string& from, const std::string& to) {
  const size_t i = t.find(from);
  EXPECT_NE(i, std::string::npos) << from;
  return i == std::string::npos ? t : t.replace(i, from.size(), to);
}

struct Pair {
  scen::test::TempDir dir;
  std::string line = (dir / "Esempio_linea.txt").string();
  std::string train = (dir / "Esempio_E1-.txt").string();
};

TEST(LspEditing, EveryDiagnosticMarksItsFieldOrItsLineInBothEncodings) {
  for (const char* encoding : {"utf-16", "utf-8"}) {
    Pair p;
    SessioneLsp s({encoding});
    // A line short of its value (a warning, and the error of the line the
    // compile read on into), and a signal 10 m from another (a warning at
    // its position, and error 16).
    s.apri(p.line, replaced(scen::da_cp1252(example("Esempio_linea.txt")), "pendenza,  4000,   -6", "pendenza,  4000"));
    s.apri(p.train, replaced(scen::da_cp1252(example("Esempio_E1-.txt")), "8200,", "1360,"));
    std::map<std::string, json> published = s.pubblicate();
    size_t seen = 0;
    for (const auto& [uri, diagnostics] : published)
      for (const json& d : diagnostics) {
        ++seen;
        EXPECT_NE(d["range"]["start"], d["range"]["end"]) << encoding << " " << d.dump();
        // The short line's warning marks the whole line.
        if (d["code"] == "no-warn-line-shape" && d["range"]["start"]["line"] == 15) {
          EXPECT_EQ(d["range"]["start"], SessioneLsp::posizione(15, 0)) << d.dump();
          EXPECT_EQ(d["range"]["end"], SessioneLsp::posizione(15, 15)) << d.dump();
        }
        if (d["code"] == "no-warn-signal-spacing") {
          EXPECT_EQ(d["range"]["start"], SessioneLsp::posizione(19, 12)) << d.dump();
          EXPECT_EQ(d["range"]["end"], SessioneLsp::posizione(19, 16)) << d.dump();
        }
      }
    EXPECT_GE(seen, 4u) << encoding;
  }
}

}  // namespace

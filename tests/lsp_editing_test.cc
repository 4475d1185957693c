// What the language server offers and marks while a scenario is typed:
// completion by the place of the cursor, diagnostics that mark a stretch of
// text, and a file saved as UTF-8 that the editor shows as if it were not.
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

TEST(LspEditing, CompletionOffersWhatTheCursorsPlaceTakes) {
  Pair p;
  SessioneLsp s;
  s.apri(p.train, replaced(scen::da_cp1252(example("Esempio_E1-.txt")), "[codici]\r\nabbattimento", "[codici]\r\nABB"));
  s.apri(p.line, scen::da_cp1252(example("Esempio_linea.txt")));
  const struct {
    bool train;
    int line, character;  // 0-based
    std::vector<std::string> offered, not_offered;
  } cases[] = {
      // At the start of a line: the section's keywords and the headers.
      {true, 18, 0, {"segnale", "[stazioni]", "[fine]"}, {"stazione", "sabbia", "numero vetture", "pendenza"}},
      {true, 1, 0, {"numero vetture", "sabbia", "orologio", "[segnali]"}, {"segnale", "velocita"}},
      {false, 14, 0, {"pendenza", "[curve]"}, {"curva", "lunghezza percorso", "segnale"}},
      {false, 1, 0, {"lunghezza percorso", "sfondo uno"}, {"pendenza"}},
      // Narrowed by what is typed, letter case ignored.
      {true, 18, 3, {"segnale"}, {"[segnali]", "stazione", "sabbia"}},
      {true, 23, 3, {"abbattimento"}, {"[codici]", "segnale"}},
      {true, 0, 1, {"[generale]", "[segnali]"}, {"segnale", "[curve]"}},
      {true, 0, 3, {"[generale]"}, {"[segnali]"}},
      // Before the first `[generale]`-headed line nothing is read: headers only.
      {true, 0, 0, {"[generale]"}, {"numero vetture", "segnale"}},
      // On a value: its name, as signature help marks it; nothing once typed.
      {true, 18, 8, {"pos"}, {"segnale", "sx", "[segnali]"}},
      {true, 18, 18, {"sx"}, {"pos"}},
      {true, 18, 14, {}, {"pos", "segnale"}},
  };
  for (const auto& c : cases) {
    const json items = s.risultato("textDocument/completion", {{"textDocument", SessioneLsp::documento(c.train ? p.train : p.line)},
                                                               {"position", SessioneLsp::posizione(c.line, c.character)}});
    std::vector<std::string> labels;
    for (const json& i : items) labels.push_back(i["label"]);
    const std::string where = (c.train ? "train " : "line ") + std::to_string(c.line) + ":" + std::to_string(c.character) +
                              " got " + items.dump();
    for (const std::string& l : c.offered) EXPECT_NE(std::find(labels.begin(), labels.end(), l), labels.end()) << l << " at " << where;
    for (const std::string& l : c.not_offered) EXPECT_EQ(std::find(labels.begin(), labels.end(), l), labels.end()) << l << " at " << where;
  }
  // The value's item puts its name as a placeholder to type over.
  const json value = s.risultato("textDocument/completion", {{"textDocument", SessioneLsp::documento(p.train)},
                                                             {"position", SessioneLsp::posizione(18, 8)}});
  ASSERT_EQ(value.size(), 1u) << value.dump();
  EXPECT_EQ(value[0]["insertText"], "${1:pos}");
  EXPECT_EQ(value[0]["detail"], "segnale (m)");

  // A client without snippets gets the keyword as it is written, and no
  // value's name to insert.
  SessioneLsp plain({"utf-16"}, false);
  plain.apri(p.train, scen::da_cp1252(example("Esempio_E1-.txt")));
  const auto at = [&](int line, int character) {
    return plain.risultato("textDocument/completion", {{"textDocument", SessioneLsp::documento(p.train)},
                                                       {"position", SessioneLsp::posizione(line, character)}});
  };
  const json keywords = at(18, 3);
  ASSERT_EQ(keywords.size(), 1u) << keywords.dump();
  EXPECT_EQ(keywords[0]["insertText"], "segnale");
  EXPECT_EQ(keywords[0]["insertTextFormat"], 1);
  EXPECT_TRUE(at(18, 8).empty());
}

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

TEST(LspEditing, AFileSavedAsUtf8IsWarnedAtItsFirstSuchCharacterOnce) {
  const std::string cp1252 = example("Esempio_E1-.txt");
  const std::string utf8 = scen::da_cp1252(cp1252);
  const struct {
    const std::string* on_disk;
    std::string shown;  // what the editor decoded
    const char* encoding;
    int warnings;
    int end;  // of the warning on line 13, which starts at the è of "Dolcè" (76)
  } cases[] = {
      {&utf8, utf8, "utf-16", 1, 77},                      // decoded as UTF-8: nothing to see but this
      {&utf8, utf8, "utf-8", 1, 78},                       // è is two bytes
      {&utf8, scen::da_cp1252(utf8), "utf-16", 1, 78},     // decoded as code page 1252: "DolcÃ¨", told once
      {&cp1252, utf8, "utf-16", 0, 0},                     // stored right
  };
  for (const auto& c : cases) {
    Pair p;
    scen::test::scrivi(p.line, example("Esempio_linea.txt"));
    scen::test::scrivi(p.train, *c.on_disk);
    SessioneLsp s({c.encoding});
    s.apri(p.train, c.shown);
    const json diagnostics = s.pubblicate()[scenc::lsp::uri_da_percorso(p.train)];
    int warnings = 0;
    for (const json& d : diagnostics) {
      if (d["code"] != "no-warn-utf8-source") continue;
      ++warnings;
      EXPECT_EQ(d["severity"], 2);
      EXPECT_EQ(d["range"]["start"], SessioneLsp::posizione(13, 76)) << d.dump();
      EXPECT_EQ(d["range"]["end"], SessioneLsp::posizione(13, c.end)) << d.dump();
    }
    EXPECT_EQ(warnings, c.warnings) << c.encoding << " " << diagnostics.dump();
  }
}

}  // namespace

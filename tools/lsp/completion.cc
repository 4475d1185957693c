#include "tools/lsp/completion.h"

#include <algorithm>

#include "format/keywords.h"
#include "tools/lsp/hover.h"
#include "tools/lsp/line_context.h"

namespace scenc::lsp {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view without_leading_blanks(std::string_view t) {
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  return t;
}

// Whether `name` begins with `typed`, letter case of A-Z ignored (the
// compile ignores it but in the line file's general section, where a
// keyword typed in capitals is worth offering in lower case all the same).
bool begins_with(std::string_view name, std::string_view typed) {
  if (typed.size() > name.size()) return false;
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(typed.begin(), typed.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

Proposta keyword(const scen::ParolaChiave& p) {
  Proposta q;
  q.etichetta = std::string(p.scritta);
  q.dettaglio = firma_parola(p);
  q.documentazione = std::string(p.significato);
  q.snippet = std::string(p.scritta);
  int n = 1;
  for (const scen::CampoParola& c : p.campi) q.snippet += ", ${" + std::to_string(n++) + ":" + std::string(c.nome) + "}";
  return q;
}

// The value a field of the line is, once its keyword is read: offered only
// while nothing of the value is typed (a number is no name to narrow by).
std::vector<Proposta> value_at(std::string_view riga, const CompletionPlace& place, int64_t field,
                               std::string_view typed) {
  if (!place.ambito || !without_leading_blanks(typed).empty()) return {};
  const std::optional<ValoreCampo> v = valore_del_campo(parole_della_riga(riga, *place.ambito), field);
  if (!v) return {};
  Proposta q;
  q.etichetta = std::string(v->campo->nome);
  q.dettaglio = v->campo->unita.empty() ? std::string(v->parola->scritta)
                                        : std::string(v->parola->scritta) + " (" + std::string(v->campo->unita) + ")";
  q.documentazione = std::string(v->campo->significato);
  q.snippet = "${1:" + std::string(v->campo->nome) + "}";
  q.value_name = true;
  return {std::move(q)};
}

}  // namespace

std::vector<Proposta> proposte(std::string_view riga, const CompletionPlace& place, int64_t colonna) {
  const std::string_view before = riga.substr(0, static_cast<size_t>(std::clamp<int64_t>(colonna, 0, static_cast<int64_t>(riga.size()))));
  if (const int64_t field = campo_alla_colonna(riga, colonna); field != 0)
    return value_at(riga, place, field, before.substr(before.rfind(',') + 1));
  const std::string_view typed = without_leading_blanks(before);
  std::vector<Proposta> out;
  // Before the first `[generale]` nothing is read: only headers.
  if (place.ambito && (typed.empty() || typed.front() != '[')) {
    for (const scen::ParolaChiave& p : scen::parole(*place.ambito))
      if ((!place.section || p.sezione == *place.section) && begins_with(p.scritta, typed)) out.push_back(keyword(p));
  }
  if (typed.empty() || typed.front() == '[') {
    for (const scen::DescrizioneSezione& s : scen::kSezioni) {
      if (s.file != place.formato || !begins_with(s.intestazione, typed)) continue;
      Proposta q;
      q.etichetta = std::string(s.intestazione);
      q.dettaglio = "section";
      q.documentazione = std::string(s.significato);
      q.snippet = std::string(s.intestazione);
      q.intestazione = true;
      out.push_back(std::move(q));
    }
  }
  return out;
}

}  // namespace scenc::lsp

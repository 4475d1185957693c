// What completion offers where the cursor is: at the start of a line, the
// section headers and the keywords of the section the line stands in,
// narrowed by what the line already holds, each keyword with a snippet of
// its values as placeholders; on a value of a keyword's line, that value's
// name, as signature help marks it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/sections.h"

namespace scenc::lsp {

struct Proposta {
  std::string etichetta;
  std::string dettaglio;
  std::string documentazione;
  std::string snippet;
  bool intestazione = false;
  bool value_name = false;  // the name of the value under the cursor
};

// Where a line stands: the part of its file the compile reads it in (none
// before the first `[generale]`) and the section under whose header it is
// (none before any header, or under one the file does not have: then every
// keyword of the part is offered).
struct CompletionPlace {
  std::optional<scen::Ambito> ambito;
  std::optional<scen::Sezione> section;
  scen::FileFormato formato = scen::FileFormato::linea;
};

// `colonna` counts characters (code page 1252: bytes) from the line's start.
std::vector<Proposta> proposte(std::string_view riga, const CompletionPlace& place, int64_t colonna);

}  // namespace scenc::lsp

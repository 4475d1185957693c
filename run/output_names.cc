/*
 * Checks names and output paths before anything is written. nome_non_valido rejects a name that
 * cannot stand as part of a file name, and uscite_in_conflitto rejects compiled paths that would
 * coincide with each other or with a source. Each path is looked at once into a LookedAt, and
 * same_file compares their normalized absolute forms and file identities.
 */
#include "run/output_names.h"

#include <system_error>

#include "platform/file_state.h"
#include "platform/path_text.h"

namespace scen {

// Returns the first rule the name breaks, as a message that starts "the <cosa> name", or nullopt;
// " x" with cosa "route" gives "the route name must not start or end with a blank".
std::optional<std::string> nome_non_valido(std::string_view nome, std::string_view cosa) {
  const std::string chi = "the " + std::string(cosa) + " name";
  if (nome.empty()) return chi + " is empty";
  if (nome == "." || nome == "..") return chi + " must not be \".\" or \"..\"";
  if (nome.front() == ' ' || nome.back() == ' ') return chi + " must not start or end with a blank";
  if (nome.find('/') != std::string_view::npos) return chi + " must not contain '/'";
  // Bytes are compared unsigned, so UTF-8 bytes from 0x80 up pass, while 0x00 to 0x1F and DEL are
  // refused.
  for (const char c : nome)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return chi + " must not contain control characters (a line end, a tab, ...)";
  return std::nullopt;
}

namespace {

// A name as the checks compare it: made absolute once, and looked at once.
struct LookedAt {
  std::filesystem::path path;
  std::filesystem::path normal;
  platform::FileState state;
};

LookedAt look_at(const std::filesystem::path& p) {
  std::error_code ec;
  return {p, std::filesystem::absolute(p, ec).lexically_normal(), platform::file_state(p)};
}

// The same file: the same name once made absolute, or, when both exist,
// the same device and file number (a link, another spelling of the path).
bool same_file(const LookedAt& a, const LookedAt& b) {
  // Names are compared first, so outputs that do not exist yet still clash when their spellings
  // normalize alike; device and file number exist only for present files.
  if (a.normal == b.normal) return true;
  return a.state.present && b.state.present && a.state.device == b.state.device && a.state.file == b.state.file;
}

}  // namespace

std::optional<std::string> uscite_in_conflitto(const NomiCompilati& n, bool scrivi_linea,
                                               const std::vector<std::filesystem::path>& sorgenti) {
  std::vector<LookedAt> outputs;
  if (scrivi_linea) outputs.push_back(look_at(n.linea_dat));
  outputs.push_back(look_at(n.sim));
  outputs.push_back(look_at(n.dat));
  std::vector<LookedAt> sources;
  for (const auto& s : sorgenti) sources.push_back(look_at(s));
  // Each output is paired only with later ones, so each pair is checked once and the first clash
  // found is reported.
  for (size_t i = 0; i < outputs.size(); ++i)
    for (size_t j = i + 1; j < outputs.size(); ++j)
      if (same_file(outputs[i], outputs[j]))
        return "the compiled files " + utf8_of(outputs[i].path) + " and " + utf8_of(outputs[j].path) +
               " would be one file: choose other route or train names";
  for (const auto& u : outputs)
    for (const auto& s : sources)
      if (same_file(u, s))
        return "the compiled file " + utf8_of(u.path) + " would replace the source " + utf8_of(s.path) +
               ": sources are never changed";
  return std::nullopt;
}

}  // namespace scen

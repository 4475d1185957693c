/*
 * Checks a request's Host field against the names this server answers to, and picks the address
 * printed for a browser to open. The Host is split into a name and an optional port. A port has to
 * equal the one listened on, and the name has to be an IPv4 address, a bracketed IPv6 address,
 * "localhost" or the listen name.
 */
#include "tools/view/serve_hosts.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace scenc::serve {

namespace {

// Byte by byte, ASCII only; the cast keeps bytes above 0x7F out of `tolower`'s undefined range.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool is_ipv4(std::string_view s) {
  int parts = 0;
  while (true) {
    const size_t dot = s.find('.');
    const std::string_view part = s.substr(0, dot);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || ec != std::errc{} || end != part.data() + part.size() || value > 255)
      return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return parts == 4;
}

// What may stand between the brackets of an IPv6 address: hex digits,
// colons, the dots of an embedded IPv4 address. A zone (%) is refused.
bool is_ipv6(std::string_view s) {
  return s.find(':') != std::string_view::npos && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
         });
}

}  // namespace

bool host_accepted(std::string_view host, const AcceptedHosts& accepted) {
  std::string_view name;
  std::string_view port;
  bool bracketed = false;
  // After the bracket comes either nothing or ":" and a port; "[::1]x" and "[::1]:" are refused.
  if (host.starts_with('[')) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    name = host.substr(1, close - 1);
    bracketed = true;
    const std::string_view rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
  } else {
    // Split at the first colon, so an unbracketed "::1" leaves a port of ":1" that fails to parse.
    const size_t colon = host.find(':');
    name = host.substr(0, colon);
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      if (port.empty()) return false;
    }
  }
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The port has to be decimal through to its end and equal to the listen port: "8080x" fails,
    // and so does a value too large for unsigned.
    if (ec != std::errc{} || end != port.data() + port.size() || value != accepted.port) return false;
  }
  if (bracketed) return is_ipv6(name);
  std::string n = lower(name);
  // "localhost." is taken as "localhost".
  if (n.ends_with('.')) n.pop_back();  // the root's dot of a full name
  if (n.empty()) return false;
  // The listen name is compared as it is given; it is expected to be lower case already.
  return is_ipv4(n) || n == "localhost" || n == accepted.listen_name;
}

std::string page_url(const std::string& listen_host, const std::string& bound, unsigned short port) {
  std::string shown;
  if (bound == "0.0.0.0")
    shown = "127.0.0.1";
  else if (bound == "::")
    shown = "[::1]";
  else if (!listen_host.empty() && !is_ipv4(listen_host) && !is_ipv6(listen_host))
    shown = listen_host;
  else
    shown = bound.find(':') != std::string::npos ? "[" + bound + "]" : bound;
  return "http://" + shown + ":" + std::to_string(port) + "/";
}

}  // namespace scenc::serve

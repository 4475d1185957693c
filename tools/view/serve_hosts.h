// The names under which `scenc serve` answers. A page from elsewhere can
// point a name of its own at the loopback address (DNS rebinding) and then
// read the sources through the browser: the request then carries that
// name in its Host field. The server answers only a Host that is an
// address (which no other site can make a browser send for its own
// pages), "localhost", or the name it was told to listen on, with the
// port it listens on when a port is given.
#pragma once

#include <string>
#include <string_view>

namespace scenc::serve {

struct AcceptedHosts {
  std::string listen_name;  // the --host given, lower case ("" for none)
  unsigned short port = 0;
};

// Whether a request's Host field (`name`, `name:port`, `[v6]`,
// `[v6]:port`) names this server. A port given must be the one listened
// on; one left out is taken as meant (the name is what a page from
// elsewhere would change).
bool host_accepted(std::string_view host, const AcceptedHosts& accepted);

// What the server prints for a browser to open: `http://ADDRESS:PORT/`.
// `bound` is the address the socket took: an address that stands for all
// of the machine's (0.0.0.0, ::; what an empty --host gives) is shown as
// the loopback address of its kind; a name given is shown as given.
std::string page_url(const std::string& listen_host, const std::string& bound, unsigned short port);

}  // namespace scenc::serve

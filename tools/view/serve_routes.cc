/*
 * Turns a parsed request into its response. The Host is checked first, then the path (only "/" and
 * "/events", ignoring any query), then the method (GET or HEAD). The page is served from the
 * scenario published last. `/events` gets headers only, flagged so the caller keeps the connection
 * open as an event stream. `scenario_event` frames each JSON update for that stream.
 */
#include "tools/view/serve_routes.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>
#include <utility>

namespace scenc::serve {

namespace http = boost::beast::http;

namespace {

// The body is the status's reason phrase, and the response is never cached.
Response text_response(http::status status, unsigned version, bool keep_alive) {
  Response r{status, version};
  r.set(http::field::content_type, "text/plain; charset=utf-8");
  r.set(http::field::cache_control, "no-store");
  r.body() = std::string(http::obsolete_reason(status)) + "\n";
  r.keep_alive(keep_alive);
  r.prepare_payload();
  return r;
}

}  // namespace

Answer answer_request(const Request& request, const PublishedScenario& current, const AcceptedHosts& hosts) {
  const auto host = request.find(http::field::host);
  // A missing Host is allowed only below HTTP/1.1 (Beast's version 10). A Host given twice is
  // refused, even when both copies would pass.
  const bool host_ok = host == request.end()
                           ? request.version() < 11
                           : request.count(http::field::host) == 1 &&
                                 host_accepted({host->value().data(), host->value().size()}, hosts);
  if (!host_ok) {
    // A misdirected request always has its connection closed.
    Answer a{text_response(http::status::misdirected_request, request.version(), false)};
    a.response.body() =
        "Misdirected Request: this server answers to localhost, to an address of its machine and to the name it "
        "listens on (with its port, if one is given)\n";
    a.response.prepare_payload();
    return a;
  }
  const std::string_view target(request.target().data(), request.target().size());
  const std::string_view path = target.substr(0, target.find('?'));
  const bool page = path == "/";
  const bool events = path == "/events";
  const unsigned version = request.version();
  const bool keep_alive = request.keep_alive();
  // The path is checked before the method, so a POST to an unknown path gets 404 and not 405.
  if (!page && !events) return {text_response(http::status::not_found, version, keep_alive)};
  const bool head = request.method() == http::verb::head;
  if (!head && request.method() != http::verb::get) {
    Answer a{text_response(http::status::method_not_allowed, version, keep_alive)};
    a.response.set(http::field::allow, "GET, HEAD");
    return a;
  }

  Answer a{Response{http::status::ok, version}};
  Response& r = a.response;
  r.set(http::field::cache_control, "no-store");
  if (page) {
    r.set(http::field::content_type, "text/html; charset=utf-8");
    r.keep_alive(keep_alive);
    if (head) {
      // A HEAD gets the page's length without its body.
      r.content_length(current.page.size());
    } else {
      r.body() = current.page;
      r.prepare_payload();
    }
    return a;
  }
  r.set(http::field::content_type, "text/event-stream");
  // A HEAD on `/events` gets the headers and opens no stream.
  if (head) {
    r.keep_alive(keep_alive);
    return a;
  }
  // The stream ends only when the connection does.
  a.opens_event_stream = true;
  // The stream is chunked under HTTP/1.1. Under 1.0 it has no length, and it ends when the
  // connection closes.
  r.keep_alive(false);
  if (version >= 11) r.chunked(true);
  return a;
}

// For a request that could not be parsed: HTTP/1.1 and closing. A non-empty body replaces the
// reason phrase.
Response answer_unreadable(http::status status, std::string_view body) {
  Response r = text_response(status, 11, false);
  if (!body.empty()) {
    r.body() = std::string(body);
    r.prepare_payload();
  }
  return r;
}

// One server-sent event named "scenario"; the blank line ends it.
std::string scenario_event(std::string_view json) {
  std::string e = "event: scenario\ndata: ";
  e.append(json);
  e.append("\n\n");
  return e;
}

}  // namespace scenc::serve

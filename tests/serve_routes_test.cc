// The answers of `scenc serve` to requests, driven in memory: only the page
// and the event stream exist, whatever tricks a path plays; HEAD, other
// methods, HTTP/1.0 and the stream's framing.
#include "tools/view/serve_routes.h"

#include <gtest/gtest.h>

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/verb.hpp>
#include <string>

namespace {

namespace http = boost::beast::http;
using scenc::serve::answer_request;
using scenc::serve::Answer;
using scenc::serve::PublishedScenario;
using scenc::serve::Request;

// The page and the JSON that the scenario event carries; a 404 body is later searched for "page",
// the word inside this page, to show the page never leaks.
const PublishedScenario kServed{"<!doctype html><p>page</p>", R"({"live":true})", 3};
const scenc::serve::AcceptedHosts kHosts{"127.0.0.1", 8080};

// Versions use Beast's major*10+minor form, so 11 is HTTP/1.1 and 10 is HTTP/1.0; the default Host
// matches kHosts, so only the host cases need to pass one.
Answer ask(http::verb method, const std::string& target, unsigned version = 11,
           const char* host = "127.0.0.1:8080") {
  Request r{method, target, version};
  // A null host leaves the field out, while an empty string sets an empty one: the two cases are
  // told apart below.
  if (host) r.set(http::field::host, host);
  return answer_request(r, kServed, kHosts);
}

TEST(ServeRoutes, OnlyThePageAndTheStreamAreThere) {
  struct Case {
    const char* target;
    http::status status;
    bool stream;
  };
  // Only the exact paths "/" and "/events" match, with any query; trailing or doubled slashes, dot
  // segments, percent-encoded forms (even "%65vents"), absolute-form targets, "*" and an empty
  // target all give 404, so the raw path is compared without decoding or normalising.
  const Case cases[] = {
      {"/", http::status::ok, false},
      {"/?reload=1", http::status::ok, false},
      {"/events", http::status::ok, true},
      {"/events?x", http::status::ok, true},
      {"/events/", http::status::not_found, false},
      {"/elsewhere", http::status::not_found, false},
      {"//", http::status::not_found, false},
      {"/../", http::status::not_found, false},
      {"/./", http::status::not_found, false},
      {"/%2e%2e/%2e%2e/etc/passwd", http::status::not_found, false},
      {"/..%2f..%2fetc/passwd", http::status::not_found, false},
      {"/%65vents", http::status::not_found, false},
      {"/index.html", http::status::not_found, false},
      {"http://127.0.0.1:8080/", http::status::not_found, false},
      {"*", http::status::not_found, false},
      {"", http::status::not_found, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const Answer a = ask(http::verb::get, c.target);
    EXPECT_EQ(a.response.result(), c.status);
    EXPECT_EQ(a.opens_event_stream, c.stream);
    // Every 404 must come without the page's text.
    if (c.status == http::status::not_found) {
      EXPECT_EQ(a.response.body().find("page"), std::string::npos);
    }
  }
}

TEST(ServeRoutes, ThePageAndItsHead) {
  const Answer get = ask(http::verb::get, "/");
  // The page is 26 bytes, so Content-Length must read "26", the size of the page as served.
  EXPECT_EQ(get.response.body(), kServed.page);
  EXPECT_EQ(get.response[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(get.response[http::field::cache_control], "no-store");
  EXPECT_EQ(get.response[http::field::content_length], std::to_string(kServed.page.size()));
  EXPECT_TRUE(get.response.keep_alive());

  // HEAD gives GET's status and Content-Length ("26") with an empty body.
  const Answer head = ask(http::verb::head, "/");
  EXPECT_EQ(head.response.result(), http::status::ok);
  EXPECT_TRUE(head.response.body().empty());
  EXPECT_EQ(head.response[http::field::content_length], std::to_string(kServed.page.size()));
  // HEAD on the stream's path must not open the stream.
  EXPECT_FALSE(ask(http::verb::head, "/events").opens_event_stream);

  // Each other method on "/" gets 405 and an Allow listing the two methods served.
  for (const http::verb v : {http::verb::post, http::verb::put, http::verb::delete_, http::verb::options}) {
    const Answer a = ask(v, "/");
    EXPECT_EQ(a.response.result(), http::status::method_not_allowed);
    EXPECT_EQ(a.response[http::field::allow], "GET, HEAD");
  }
  // An unknown path gives 404 even for POST: the path decides before the method does.
  EXPECT_EQ(ask(http::verb::post, "/secret").response.result(), http::status::not_found);
}

// A name of another site pointed at the loopback address (DNS rebinding)
// reads nothing: only addresses, localhost and the name listened on, with
// the port listened on, are answered.
TEST(ServeRoutes, OnlyRequestsForTheServersOwnNamesAreAnswered) {
  struct Case {
    const char* host;  // nullptr: no Host field
    unsigned version;
    bool answered;
  };
  // Names are matched without regard to case and with a trailing dot allowed; names that only
  // begin with an accepted one, another port, an empty port, text after the port, an IPv6 zone and
  // an unclosed bracket are refused; a missing Host is refused in HTTP/1.1 but answered in
  // HTTP/1.0.
  const Case cases[] = {
      {"127.0.0.1:8080", 11, true},
      {"localhost:8080", 11, true},
      {"LocalHost.:8080", 11, true},
      {"[::1]:8080", 11, true},
      {"192.168.1.20:8080", 11, true},
      {"attacker.example:8080", 11, false},
      {"127.0.0.1.nip.io:8080", 11, false},
      {"localhost.attacker.example:8080", 11, false},
      {"127.0.0.1:8081", 11, false},
      {"127.0.0.1", 11, true},  // the port left out
      {"attacker.example", 11, false},
      {"127.0.0.1:", 11, false},
      {"127.0.0.1:8080x", 11, false},
      {"[::1%eth0]:8080", 11, false},
      {"[::1", 11, false},
      {"", 11, false},
      {nullptr, 11, false},
      {nullptr, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host ? c.host : "(none)");
    // Both routes are tried, so a refused host gets neither the page nor the stream.
    for (const char* target : {"/", "/events"}) {
      const Answer a = ask(http::verb::get, target, c.version, c.host);
      // A refused host gets 421 Misdirected Request, and an accepted one gets any other status.
      EXPECT_EQ(a.response.result() == http::status::misdirected_request, !c.answered);
      if (!c.answered) {
        EXPECT_FALSE(a.opens_event_stream);
        EXPECT_EQ(a.response.body().find("page"), std::string::npos);
      }
    }
  }
  // The name given to --host, and no other.
  EXPECT_TRUE(scenc::serve::host_accepted("viewer.lan:8080", {"viewer.lan", 8080}));
  // The configured name is accepted only when it is the one listened on.
  EXPECT_FALSE(scenc::serve::host_accepted("viewer.lan:8080", {"127.0.0.1", 8080}));
  // localhost is refused here because port 80 differs from the 8080 listened on.
  EXPECT_FALSE(scenc::serve::host_accepted("localhost:80", {"", 8080}));
}

TEST(ServeRoutes, TheAddressPrintedIsOneABrowserCanOpen) {
  struct Case {
    const char* host;
    const char* bound;
    const char* url;
  };
  const Case cases[] = {
      {"127.0.0.1", "127.0.0.1", "http://127.0.0.1:8080/"},
      {"", "0.0.0.0", "http://127.0.0.1:8080/"},
      {"", "::", "http://[::1]:8080/"},
      {"0.0.0.0", "0.0.0.0", "http://127.0.0.1:8080/"},
      {"::1", "::1", "http://[::1]:8080/"},
      {"localhost", "127.0.0.1", "http://localhost:8080/"},
  };
  for (const Case& c : cases) EXPECT_EQ(scenc::serve::page_url(c.host, c.bound, 8080), c.url) << c.host;
}

TEST(ServeRoutes, TheStreamIsChunkedInHttp11AndRunsToTheCloseInHttp10) {
  const Answer v11 = ask(http::verb::get, "/events");
  EXPECT_EQ(v11.response[http::field::content_type], "text/event-stream");
  // Chunked HTTP/1.1 with keep-alive off, so the connection closes when the stream ends.
  EXPECT_TRUE(v11.response.chunked());
  EXPECT_FALSE(v11.response.keep_alive());
  const Answer v10 = ask(http::verb::get, "/events", 10);
  EXPECT_TRUE(v10.opens_event_stream);
  // HTTP/1.0 has no chunking, so the body runs until the connection closes.
  EXPECT_FALSE(v10.response.chunked());
  EXPECT_FALSE(v10.response.keep_alive());
  // One event is an "event:" line and a "data:" line holding the JSON unchanged, ended by a blank
  // line.
  EXPECT_EQ(scenc::serve::scenario_event(kServed.json), "event: scenario\ndata: {\"live\":true}\n\n");
}

}  // namespace

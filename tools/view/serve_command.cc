/*
 * Runs `scenc serve`. After the options are read, `esegui_serve` compiles the pair once, opens the
 * HTTP server and publishes the page. One `io_context` then runs a timer that looks at both
 * sources' state every 250 ms, compiling and publishing again when either changes. An ending
 * request posts `stop_serving` onto that loop; it cancels the timer and stops the server, so
 * `io.run` returns.
 */
#include "tools/view/serve_command.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <utility>

#include "platform/ending_requests.h"
#include "platform/path_text.h"
#include "tools/cli/compile_command.h"
#include "tools/cli/exit_status.h"
#include "tools/view/serve_hosts.h"
#include "tools/view/serve_server.h"
#include "tools/view/source_watch.h"
#include "tools/view/view_input.h"
#include "tools/view/view_json.h"
#include "tools/view/view_page.h"

namespace scenc {

namespace {

// How often the sources are looked at.
constexpr auto kWatchInterval = std::chrono::milliseconds(250);
// How long an ending request (Ctrl-C, SIGTERM) waits for the server to
// close its connections before the process ends regardless (a compile of
// a long line under way, say).
constexpr auto kEndingGrace = std::chrono::milliseconds(500);

// A compile as it is served: the page, the JSON of updates, and the number of errors.
struct Pubblicazione {
  std::string pagina;
  std::string json;
  size_t errori = 0;
};

Pubblicazione compila(const view::RichiestaVista& r) {
  view::LetturaVista letta = view::vista_da_sorgenti(r);
  nlohmann::json j = view::json_vista(*letta.scenario);
  // Set before both renderings, so the page and the JSON carry it alike.
  j["live"] = true;
  Pubblicazione p{view::pagina_html(j), view::json_nella_pagina(j), 0};
  // Only error-level diagnostics are counted, not warnings or notes.
  for (const scen::Diagnostic& d : letta.scenario->diagnostiche) p.errori += d.level == scen::Level::error;
  return p;
}

}  // namespace

CLI::App* aggiungi_serve(CLI::App& app, ArgomentiServizio& args, int& esito) {
  CLI::App* cmd = app.add_subcommand(
      "serve", "Serve the page of `scenc view` over HTTP and update it whenever the sources change");
  cmd->add_option("--route", args.route, "Route name")->required();
  cmd->add_option("--train", args.train, "Train name")->required();
  cmd->add_option("--dir", args.dir, "Directory of the two sources")->type_name("DIR")->capture_default_str();
  cmd->add_option("--host", args.host, "Address to listen on")->capture_default_str();
  cmd->add_option("--port", args.port, "Port to listen on; 0 takes a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  aggiungi_codifica_ingresso(cmd, args.input_encoding);
  // Runs only when the subcommand is given; its status is left in `esito`.
  cmd->callback([&] { esito = esegui_serve(args); });
  return cmd;
}

int esegui_serve(const ArgomentiServizio& args) {
  if (!nomi_validi(args.route, args.train)) return kUso;

  // SIGINT and SIGTERM (Ctrl-C on Windows) are taken from here on, before
  // the first compile: each asks the loop below to stop, and ends the
  // process if it has not within kEndingGrace, whatever it is doing.
  boost::asio::io_context io;
  // The handler posted reads `stop_serving` when it runs, not when it is posted. The loop runs
  // only once `io.run` starts, so a request made during the first compile still reaches the stop
  // set after the watch begins. `kEndingGrace` ends the process if that takes too long.
  std::function<void()> stop_serving = [] {};
  const scen::platform::EndingRequests ending([&io, &stop_serving] { boost::asio::post(io, [&stop_serving] { stop_serving(); }); },
                                              kEndingGrace);

  const view::RichiestaVista richiesta{args.route, args.train, scen::path_from_utf8(args.dir),
                                            args.input_encoding == "utf-8"};
  // The same names the compile reads under `--dir`: `ROUTE_linea.txt` and `ROUTE_TRAIN-.txt`.
  const std::filesystem::path sorgenti[] = {
      (scen::path_from_utf8(args.dir) / scen::path_from_utf8(args.route + "_linea.txt")).lexically_normal(),
      (scen::path_from_utf8(args.dir) / scen::path_from_utf8(args.route + "_" + args.train + "-.txt")).lexically_normal()};
  // The states are taken before the first compile, so that a save made during it differs at the
  // first look and compiles again.
  std::pair<SourceState, SourceState> visti{source_state(sorgenti[0]), source_state(sorgenti[1])};
  Pubblicazione p = compila(richiesta);

  serve::PageServer server(io);
  std::string error;
  // A port of 0 takes a free one; the port actually taken comes back.
  const std::optional<unsigned short> port_bound = server.listen(args.host, static_cast<unsigned short>(args.port), error);
  if (!port_bound) {
    std::cerr << "scenc: cannot listen on " << args.host << ":" << args.port << ": " << error << "\n";
    return kErroreFile;
  }
  // Kept before `p` is moved into the server.
  const size_t errors = p.errori;
  server.publish(std::move(p.pagina), std::move(p.json));
  // Only the address goes to standard output; progress goes to standard error.
  std::cout << serve::page_url(args.host, server.bound_address(), *port_bound) << std::endl;
  std::cerr << "scenc: watching " << scen::utf8_of(sorgenti[0]) << " and " << scen::utf8_of(sorgenti[1]) << "; " << errors
            << (errors == 1 ? " error" : " errors") << std::endl;

  boost::asio::steady_timer watch_timer(io);
  // Each tick sets the next wait. A cancelled wait returns an error code and does not set another,
  // so the loop runs out of work.
  std::function<void()> watch = [&] {
    watch_timer.expires_after(kWatchInterval);
    watch_timer.async_wait([&](const boost::system::error_code& ec) {
      if (ec) return;
      const std::pair<SourceState, SourceState> ora{source_state(sorgenti[0]), source_state(sorgenti[1])};
      // A change to either file, or to both, leads to one compile.
      if (ora != visti) {
        visti = ora;
        Pubblicazione fresh = compila(richiesta);
        server.publish(std::move(fresh.pagina), std::move(fresh.json));
        std::cerr << "scenc: compiled again; " << fresh.errori << (fresh.errori == 1 ? " error" : " errors")
                  << std::endl;
      }
      watch();
    });
  };
  watch();
  // Set only after the first wait is under way, so that cancelling reaches it.
  stop_serving = [&] {
    watch_timer.cancel();
    server.stop();
  };
  // Returns once the timer is cancelled and the server has closed.
  io.run();
  return kOk;
}

}  // namespace scenc

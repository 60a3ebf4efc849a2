/*
 * Reads the command line, starts the game server and polls it until the process ends. An exception
 * that leaves serve has its text printed and turns into a failure code.
 */
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <thread>

#include "base/clock.h"
#include "base/log.h"
#include "localserver/listener.h"
#include "localserver/server.h"
#include "tables/loader.h"

namespace {

// Each connection is a descriptor, and the listener's own cap comes before the system's.
void allowAllDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // Raising the soft limit as far as the hard one needs no privilege. If the system refuses
    // either call, the server goes on with the limit it had.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

[[noreturn]] void serve(const std::string& address, const localserver::ServerOptions& options) {
    xmlConfig();
    allowAllDescriptors();
    localserver::Server server(options);
    // The listener is given the server, so it is built after it and destroyed before it.
    localserver::Listener listener(server, address);
    printLine(fmt::format("listening on port {}", listener.port()));
    while (true) {
        listener.poll();
        // Without this pause the loop would keep a core busy; with it there are at most about 200
        // polls a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The clock's seed is only the default, which --seed replaces.
    localserver::ServerOptions options{.seed = static_cast<std::uint64_t>(deviceTime())};
    std::string address, account = "new";
    CLI::App app("Peach Garden's stand-in game server. It trusts every client, so keep it on this machine.");
    app.add_option("--listen", address, "Where to listen")->type_name("HOST:PORT")->required();
    app.add_option("--account", account, "How an unknown account starts")
        ->check(CLI::IsMember({"new", "veteran", "stocked"}));
    app.add_option("--save", options.save, "The folder for the accounts; without it they are not kept")
        ->type_name("DIR");
    app.add_option("--seed", options.seed, "The seed of the random numbers")->type_name("N");
    CLI11_PARSE(app, argc, argv);
    // "stocked" sets both flags, "veteran" only the first, "new" neither.
    options.veteran = account != "new";
    options.stocked = account == "stocked";
    try {
        serve(address, options);
    } catch (const std::exception& error) {
        printLine(error.what());
        return EXIT_FAILURE;
    }
}

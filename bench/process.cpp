/*
 * Runs another program and turns what it prints into named figures. `runProgram` starts the child
 * with its standard output on a pipe, reads the pipe to its end, waits for the child and only then
 * parses the text, so a failed child gives an exception and no report. The median helpers condense
 * repeated figures into one.
 */
#include "process.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <sstream>

#include "base/error.h"

extern char** environ;

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string readAll(int descriptor) {
    std::string text;
    std::array<char, 4096> chunk{};
    for (ssize_t got; (got = read(descriptor, chunk.data(), chunk.size())) > 0;) text.append(chunk.data(), got);
    return text;
}

}  // namespace

double Report::at(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) fail("the program gave no {}", name);
    return found->second;
}

std::filesystem::path programBeside(std::string_view name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

Report runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    if (!std::filesystem::exists(program)) fail("{} is not built", program.string());
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, which must therefore stay unchanged until
    // the spawn is done. The null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    Report report{.started = steadySeconds()};
    pid_t child = 0;
    const int refused = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the writing end has to go before the read: while it is open, the pipe
    // never reports its end and `readAll` would wait forever.
    close(pipeEnds[1]);
    // Read before waiting, since a child that fills the pipe blocks until someone reads and would
    // never exit.
    const std::string output = refused ? "" : readAll(pipeEnds[0]);
    close(pipeEnds[0]);
    int status = 0;
    if (refused || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("{} failed", program.filename().string());
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos)
            report.values[line.substr(0, equals)] = std::stod(line.substr(equals + 1));
    }
    return report;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    // With 1, 2, 3 and 10 the middle index is 2, so the result is (2 + 3) / 2 = 2.5.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double SideBySide::ratio() const { return median(ours) / median(theirs); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/TrainerProcess.h"

#include <array>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The number in the name gives each trainer its own error file, errors-1, errors-2, so two running
// in one home do not truncate each other's.
Trainer::Trainer(const fs::path& home, int answers, const std::vector<std::string>& arguments)
    : errors_(home / ("errors-" + std::to_string(++started_))) {
    int out[2];
    if (::pipe(out) != 0) {
        throw std::runtime_error("no pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    fs::create_directories(home / "tmp");
    std::vector<std::string> variables = {"XDG_CONFIG_HOME=" + (home / "config").string(),
                                          "XDG_DATA_HOME=" + (home / "data").string(),
                                          "QT_QPA_PLATFORM=offscreen",
                                          "TMPDIR=" + (home / "tmp").string()};
    std::vector<char*> environment;
    environment.reserve(variables.size());
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    // The parent's own values of the four variables are left out, so that no name is passed twice;
    // everything else, such as ASAN_OPTIONS, reaches the trainer.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view name(*entry);
        if (!name.starts_with("XDG_CONFIG_HOME=") && !name.starts_with("XDG_DATA_HOME=") &&
            !name.starts_with("QT_QPA_PLATFORM=") && !name.starts_with("TMPDIR=")) {
            environment.push_back(*entry);
        }
    }
    environment.push_back(nullptr);
    // posix_spawn takes pointers to writable characters, so argv points into these local strings,
    // which must stay unchanged until the call.
    std::string program = TRIMBOLA_JOURNAL_PLAYER;
    std::string count = std::to_string(answers);
    std::vector<std::string> words = arguments;
    std::vector<char*> argv = {program.data(), count.data()};
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environment.data());
    // The parent's write end is closed as well: while it stays open, read on the pipe never
    // reports the end and Finish would wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    output_ = out[0];
    // No destructor runs for an object whose constructor throws, so the read end is closed here.
    if (spawned != 0) {
        ::close(output_);
        throw std::runtime_error("cannot start " + program);
    }
}

Trainer::~Trainer() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::close(output_);
}

// Only for use before Finish, which sets pid_ to -1: kill takes -1 as every process it may signal.
// It does not wait; Finish collects the status.
void Trainer::Kill() const {
    ::kill(pid_, SIGKILL);
}

bool Trainer::WaitForLine(const std::string& line) {
    for (;;) {
        // The newlines on both sides make it a whole line: waiting for "5" is not met by "15".
        // What was read stays in text_ for Finish to count.
        if (text_.find("\n" + line + "\n") != std::string::npos || text_.starts_with(line + "\n")) {
            return true;
        }
        std::array<char, 256> buffer{};
        const ssize_t got = ::read(output_, buffer.data(), buffer.size());
        if (got <= 0) {
            return false;
        }
        text_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

Trainer::End Trainer::Finish() {
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // Reading to the end comes before waitpid: a trainer blocked on a full pipe would never exit.
    while ((got = ::read(output_, buffer.data(), buffer.size())) > 0) {
        text_.append(buffer.data(), static_cast<std::size_t>(got));
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    End end{0, 0, status};
    std::istringstream lines(text_);
    constexpr std::string_view praised = "praised ";
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof()) { // a line cut short by the kill has no newline: not counted
            break;
        }
        // Later lines overwrite earlier ones. Output cut off after the whole lines "1" and
        // "praised 2" leaves Given 1 and Praised 2: a kill within the pause.
        if (line.starts_with(praised)) {
            end.Praised = std::stoi(line.substr(praised.size()));
        } else if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) {
            end.Given = std::stoi(line);
        }
    }
    return end;
}

std::vector<std::string> Trainer::JournalComplaints() const {
    std::vector<std::string> complaints;
    std::ifstream in(errors_);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("trimbola: journal:")) {
            complaints.push_back(line);
        }
    }
    return complaints;
}

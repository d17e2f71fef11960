// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// One trainer answering (the journal player, offscreen), its settings, journal and temporary
// files in the home folder given, its standard output read through a pipe, its errors kept in a
// file. Killed when it goes.
class Trainer {
public:
    // arguments after the count: "stop" ends the run with the stop word, the rest reach the
    // trainer's command line ("--player", "Аня").
    Trainer(const std::filesystem::path& home, int answers,
            const std::vector<std::string>& arguments = {});
    ~Trainer();
    Trainer(const Trainer&) = delete;
    Trainer& operator=(const Trainer&) = delete;
    Trainer(Trainer&&) = delete;
    Trainer& operator=(Trainer&&) = delete;

    void Kill() const;
    // Reads its output until a line that says this; false when it ended before.
    bool WaitForLine(const std::string& line);
    struct End {
        int Given = 0;   // the Enters it said it gave
        int Praised = 0; // the last one it said was praised and in its pause, or 0
        int Status = 0;
    };
    // Waits for the end: what it said it did, and its exit status.
    End Finish();
    // The lines the journal wrote to the standard error stream.
    std::vector<std::string> JournalComplaints() const;

private:
    static inline int started_ = 0;
    std::filesystem::path errors_;
    std::string text_; // read so far
    pid_t pid_ = -1;
    int output_ = -1;
};

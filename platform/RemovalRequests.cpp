// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RemovalRequests.h"

#include "platform/FileOwner.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Writes and parses a short text that names a player and a moment, and gathers such files from a
// subfolder of a class folder. FindRequests checks the subfolder and ReadRequest each entry in it,
// both by comparing owners with the class folder's through Untrusted. When acting is set, what
// this account could write itself is turned down as well. A problem with the folder goes into
// Refusal; one with a single entry goes into Skipped, and the search carries on.
constexpr const char* Header = "Trimbola removal 1";
constexpr std::uintmax_t MaxRequestBytes = 4096;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// For the name "player" the line "player: Ana" gives "Ana", cut after 6 + 2 characters. Another
// field and an empty value both give an empty string, so callers cannot tell them apart.
std::string Field(const std::string& line, const std::string& name) {
    return line.starts_with(name + ": ") ? line.substr(name.size() + 2) : std::string();
}

// Empty when the name is the owner's, no link, and (when this account is to act on it) not this
// account's to write.
std::string Untrusted(const fs::path& path, const FileFacts& facts, const std::string& owner,
                      bool acting) {
    if (facts.Link) {
        return Utf8(path) + " is a link";
    }
    // An unknown owner is refused by itself, as two owners that could not be read would otherwise
    // compare equal.
    if (facts.Owner.empty() || facts.Owner != owner) {
        return Utf8(path) + " does not belong to the class folder's owner";
    }
    if (acting && MayWrite(path)) {
        return Utf8(path) + " may be written by this account";
    }
    return {};
}

// A moment in milliseconds written whole, or nothing.
std::optional<std::int64_t> ParseMoment(const std::string& text) {
    try {
        std::size_t used = 0;
        const std::int64_t moment = std::stoll(text, &used);
        // stoll stops at the first character that is no digit: "12x" uses 2 of 3 characters and
        // gives nothing. Text without a number, or a number out of range, throws and ends the same
        // way.
        return used == text.size() ? std::optional(moment) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

// ParseRemovalRequest reads this back line by line, so the player has to be a single line and not
// empty.
std::string RemovalRequestText(const std::string& player, std::int64_t beforeUtcMs) {
    return std::string(Header) + "\nplayer: " + player +
           "\nbefore: " + std::to_string(beforeUtcMs) + "\n";
}

std::optional<RemovalRequest> ParseRemovalRequest(const std::string& id, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    const auto next = [&lines, &line] {
        if (!std::getline(lines, line)) {
            return false;
        }
        // getline takes off only the line feed, so the carriage return of a Windows line ending is
        // dropped here; the header would not match with it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    };
    if (!next() || line != Header) {
        return std::nullopt;
    }
    RemovalRequest request{id, {}, 0};
    std::optional<std::int64_t> before;
    // The fields may come in either order and unknown lines are passed over. Of a repeated field
    // the last one counts, and a later moment that cannot be parsed clears an earlier good one.
    while (next()) {
        if (const std::string player = Field(line, "player"); !player.empty()) {
            request.Player = player;
        } else if (const std::string moment = Field(line, "before"); !moment.empty()) {
            before = ParseMoment(moment);
        }
    }
    if (request.Player.empty() || !before) {
        return std::nullopt;
    }
    request.BeforeUtcMs = *before;
    return request;
}

namespace {

// One entry of the requests' folder, taken when it is a request file of the folder's owner.
void ReadRequest(const fs::path& path, const std::string& owner, bool acting,
                 TrustedRequests& found) {
    // Other files are passed over without a word in Skipped.
    if (!Utf8(path.filename()).ends_with(RemovalSuffix)) {
        return;
    }
    const FileFacts request = LookAt(path);
    if (std::string why = Untrusted(path, request, owner, acting);
        !why.empty() || !request.Regular) {
        // An empty reason here means the owner was right but the entry is no regular file, a
        // folder for example.
        found.Skipped.push_back(why.empty() ? Utf8(path) + " is no file" : why);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(MaxRequestBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the stream's fail state, so the count of bytes read is
    // used instead. It is 0 when the file could not be opened, and the empty text then fails at
    // the header.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (auto parsed = ParseRemovalRequest(Utf8(path.filename()), text)) {
        found.Requests.push_back(std::move(*parsed));
    } else {
        found.Skipped.push_back(Utf8(path) + " is no removal request");
    }
}

TrustedRequests FindRequests(const fs::path& classFolder, bool acting) {
    TrustedRequests found;
    const fs::path folder = classFolder / RemovalsFolder;
    const FileFacts facts = LookAt(folder);
    // A class folder without the subfolder has no requests, which is no refusal.
    if (!facts.Exists) {
        return found;
    }
    const std::string owner = LookAt(classFolder).Owner;
    // A link is let through here so that Untrusted can name it as one.
    if (!facts.Link && !facts.Directory) {
        found.Refusal = Utf8(folder) + " is no folder";
        return found;
    }
    // The owner's files would be this account's own here, so no request could count as someone
    // else's.
    if (acting && owner == RunningAccount()) {
        found.Refusal = "this account owns the class folder " + Utf8(classFolder);
        return found;
    }
    // The reason is stored and tested in one step; an empty one leaves Refusal empty and the
    // search goes on.
    if (found.Refusal = Untrusted(folder, facts, owner, acting); !found.Refusal.empty()) {
        return found;
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        ReadRequest(entry->path(), owner, acting, found);
    }
    // An error also ends the loop, so it is looked at afterwards. Requests read before it stay in
    // the result beside the refusal.
    if (error) {
        found.Refusal = "cannot list " + Utf8(folder) + ": " + error.message();
    }
    return found;
}

} // namespace

TrustedRequests FindTrustedRequests(const fs::path& classFolder) {
    return FindRequests(classFolder, true);
}

// Leaves out the tests for write access, so the account that owns the class folder can list its
// own requests.
TrustedRequests FindOwnersRequests(const fs::path& classFolder) {
    return FindRequests(classFolder, false);
}

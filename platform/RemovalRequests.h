// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Requests to remove a child on every computer of a class: files in the folder "removals" of
// the class folder, one per request, named "<UTC time>-<six letters>.trimbola-removal" (the
// name is the request's identity and names no child), holding UTF-8 lines:
//
//   Trimbola removal 1
//   player: Аня Петрова
//   before: 1767523200000
//
// "before" is a moment in UTC milliseconds: the child's answers recorded before it go, a new
// child of the same name later keeps theirs. Qt-free, for any thread.
inline constexpr const char* RemovalsFolder = "removals";
inline constexpr const char* RemovalSuffix = ".trimbola-removal";

struct RemovalRequest {
    std::string Id; // the file's name
    std::string Player;
    std::int64_t BeforeUtcMs = 0;
};

std::string RemovalRequestText(const std::string& player, std::int64_t beforeUtcMs);
std::optional<RemovalRequest> ParseRemovalRequest(const std::string& id, const std::string& text);

// The requests this account may act on. A child who could write a request could erase the
// classmates' answers on every computer, so they count only when the folder of requests and
// each request are no links and belong to the account that owns the class folder itself, and
// this account is not that owner and cannot write them. Refusal says why none count (empty
// when there is no folder of requests, or all is as it should be); a single request that is not
// as it should be is left out and named in Skipped.
struct TrustedRequests {
    std::vector<RemovalRequest> Requests;
    std::string Refusal;
    std::vector<std::string> Skipped;
};
TrustedRequests FindTrustedRequests(const std::filesystem::path& classFolder);
// The requests a reader of the class folder leaves out of the class: those that pass the same
// checks by owner and link, whoever reads (typically the owner itself).
TrustedRequests FindOwnersRequests(const std::filesystem::path& classFolder);

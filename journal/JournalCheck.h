// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <optional>
#include <string>

// Looks through the whole journal for damage on a connection of its own, so that it can run on
// another thread while the journal records; setting stop ends it early. It compares every index
// with its table too: damage there ("row 73 missing from index") leaves every statement working
// and the answers silently missing from what is read through the index.
// What is wrong; nothing when the journal is sound, or when it could not be looked through
// (missing, busy, stopped).
std::optional<std::string> FindJournalDamage(const std::string& path,
                                             const std::atomic<bool>& stop);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Files replaced whole, from any thread: no Qt object is made, since a thread the program
// starts on its own is no Qt thread. Each writes a temporary file beside the target named
// "<target>.<six letters or digits>", flushes it to the disk and renames it over the target,
// so the target holds the old bytes or the new ones. Empty: done; else why not, in English.
// The temporary file is made new, never opened through a link or over a file found at its name,
// and readable by its owner and the folder's group only.

// The bytes of the file from, copied.
std::string ReplaceWithCopy(const std::filesystem::path& from, const std::filesystem::path& target);
// The same with the temporary file's ending chosen by the caller, who records it to remove a
// copy cut short by name later.
std::string ReplaceWithCopy(const std::filesystem::path& from, const std::filesystem::path& target,
                            const std::string& suffix);
// The bytes given.
std::string ReplaceWithBytes(std::string_view bytes, const std::filesystem::path& target);

// Whether a name is the target's name with such a temporary ending.
bool IsTemporaryOf(const std::string& name, const std::string& target);

// Six letters and digits no other call gives soon.
std::string RandomSuffix();

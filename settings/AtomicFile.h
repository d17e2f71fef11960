// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe replacement of small files (POSIX).

enum class ReadStatus { Read, Missing, Unreadable, TooLarge };

struct FileContents {
    ReadStatus Status = ReadStatus::Missing;
    std::string Bytes;
    std::uintmax_t Size = 0; // of a file too large to read: as much as was seen of it
};

// A file larger than maxBytes is not read, so a huge file cannot exhaust memory.
FileContents ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// Called with the temporary file once it is written and flushed, before it replaces the
// target; tests throw from it to play an interrupted save.
using BeforeReplaceHook = std::function<void(const std::filesystem::path& temporary)>;

// The new contents of one file, prepared in a temporary file beside it and put in its place by
// one rename, so the file holds the old bytes or the new ones and never a mix. A link is
// followed: the file it resolves to is replaced and the link stays. The temporary file is named
// after the file ("Trimbola.reg.Ab12Cd") and locked until it is renamed or removed; ones that an
// earlier, killed replacement left behind are removed when the next one starts.
class FileReplacement {
public:
    // Creates the folder when missing and the locked temporary file; nothing when the place
    // cannot take a file.
    static std::optional<FileReplacement> Begin(const std::filesystem::path& target);

    FileReplacement(FileReplacement&& other) noexcept;
    FileReplacement& operator=(FileReplacement&& other) noexcept;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Without a successful Commit the target stays as it was and the temporary file goes.
    ~FileReplacement();

    // Whether the target is still a file or absent, so that Commit can take its place.
    bool CanStillReplace() const;

    // Writes the bytes, flushes them to disk and renames the temporary file over the target.
    // Once only; false on any failure, with the target untouched.
    bool Commit(std::string_view bytes, const BeforeReplaceHook& beforeReplace = {});

private:
    FileReplacement(std::filesystem::path target, std::filesystem::path temporary, int fd);
    void Discard() noexcept;

    std::filesystem::path target_; // the file a link resolves to
    std::filesystem::path temporary_;
    int fd_ = -1;
};

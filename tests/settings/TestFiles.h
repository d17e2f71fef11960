// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

std::string ReadBytes(const std::filesystem::path& path);
// Creates the folder when missing.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The bytes the store writes for a text: UTF-16LE with byte-order mark, every line end CRLF.
std::string AsWritten(std::string_view text);
// The names in a folder, sorted.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

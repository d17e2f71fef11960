// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The name the user account goes by, in UTF-8: its full name where the system keeps one (the
// display name on Windows, the passwd entry's name field elsewhere), else its login name;
// empty only when neither can be found.
std::string AccountName();

// Who plays this run: the name given on the command line, else the stored "Player" value, else
// the account's name.
std::string PlayerOfRun(const std::optional<std::string>& named, std::string_view stored);

// The computer's host name in UTF-8 (gethostname, or the DNS host name on Windows); empty when
// it cannot be found.
std::string ComputerName();

// The full name in a passwd entry's name field: its first comma-separated part, with "&"
// standing for the login name, capitalised.
std::string FullNameFromGecos(std::string_view gecos, std::string_view login);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designed fonts are Windows fonts; elsewhere they are mapped to Liberation Sans, which
// has Arial's metrics. Call once after the application object exists.
void InstallFontSubstitutes();

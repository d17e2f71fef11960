// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Teaches Qt's accessibility layer the roles of this program's own widgets: the
// spoken status area and its notices, the about window's links, and the bevels, which are
// decoration a screen reader should not read out as frames. Safe to call more than once.
void InstallAccessibleRoles();

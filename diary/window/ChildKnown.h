// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How many facts a child knows at the end of the period, and at its start.
struct ChildKnown {
    int Now = 0;
    int Before = 0;
};

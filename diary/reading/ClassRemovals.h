// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/reading/ClassTables.h"

#include <filesystem>
#include <vector>

// The removal requests of the class folder the view honours: those of the folder's owner, no
// links, in the order of their names.
std::vector<ClassRemoval> ClassRemovalsOf(const std::filesystem::path& folder);

// Leaves out of one file what the requests cover, as its trainer will once it applies them: the
// child's answers recorded before the moment, and the child's runs begun before it that are
// left without answers.
void LeaveOutRemoved(SnapshotRead& read, const std::vector<ClassRemoval>& removals);

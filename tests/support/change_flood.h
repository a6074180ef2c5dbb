// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// More changes of a folder than the system's queue of them holds
// (fs.inotify.max_queued_events), so that a watch of it loses some.
#pragma once

#include <filesystem>

namespace vr::test {

// Closes two files of the folder, made when missing, in turn, once more
// than the queue holds: the system folds a change into the one before only
// when it is the same, and closing a file opened for writing is a change.
void FloodChanges(const std::filesystem::path& folder);

}  // namespace vr::test

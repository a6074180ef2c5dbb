// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Permission bits stop a write only for an ordinary user; the suite may run
// as root (CI does), where they stop nothing. These helpers run a piece of a
// test as an ordinary user either way: directly when the suite is not root,
// and in a child process switched to the user "nobody" when it is.
#pragma once

#include <filesystem>
#include <functional>

namespace vr::test {

// Runs body as an ordinary user and returns what it returns (or -1 when the
// child process could not be made). Body must not use gtest assertions: a
// child's failures would be lost; it returns a code that the test checks.
int AsUnprivilegedUser(const std::function<int()>& body);

// Makes path belong to the user AsUnprivilegedUser runs as (nothing to do
// when the suite is not root).
void GiveToUnprivilegedUser(const std::filesystem::path& path);

}  // namespace vr::test

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-tool: the asset builders and the data checker.
#include "cli.h"

int main(int argc, char** argv) { return vr::tool::Main(argc, argv); }

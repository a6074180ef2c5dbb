// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The title menu, the status menu with the character sheet, and the debug menu.
#pragma once

#include "party/debug_menu.h"
#include "party/status_menu.h"
#include "party/title_menu.h"

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/shutdown.h"

#include <array>
#include <string>

#include "base/game.h"
#include "base/keyboard.h"
#include "base/prefs.h"

namespace vr {

// Tries all three handles even after one fails, so a single refusal does not keep the other blocks
// allocated. XmsFree answers 0 for a handle of 0 or one with no live block: with handles 5, 0 and
// 6, blocks 5 and 6 are freed and the result is still 0. A second call also gives 0, since the
// blocks are gone by then.
int16_t ReleaseXmsHandles(Game& g) {
  bool allFreed = true;
  for (int i = 1; i <= 3; ++i)
    if (g.kit.XmsFree(g.XmsHandles(i)) == 0) allFreed = false;
  return allFreed ? -1 : 0;
}

namespace {

void Print(Game& g, const std::string& line) { g.m.Text().Print(line); }

const char* ErrorLine(int16_t errorNumber) {
  switch (errorNumber) {
    case err::OutOfMemory: return "Out of memory. Veltorune cannot run.";
    case err::Internal: return "An internal error has occured.";
    case err::FileNotFound: return "One or more of the required files to run Veltorune could not be found.";
    case err::InputPastEnd: return "Required data from a game file has been erased. Reinstall Veltorune.";
    default: return "An unidentified error or an internal code error has occured.";
  }
}

// The lines each fatal code prints after "Error"; unused lines are null.
const std::array<std::array<const char*, 2>, 8> kFatalLines{{
    {nullptr, nullptr},
    {"VGA Card not found!", "Veltorune requires VGA. "},
    {"386 Processor or better not found!", "Veltorune requires 386 or better."},
    {"XMS Support could not be found!", "Veltorune requires XMS."},
    {"Not enough free XMS Handles!", nullptr},
    {"Fatal XMS allocation error!", nullptr},
    {"Bad call to SetUpXMSHand.", "Handle record out of range."},
    {"Fatal XMSPUT error!", nullptr},
}};

// Printing is not its only effect: the call frees the blocks, so nothing may draw on them
// afterwards.
void PrintReleaseResult(Game& g) {
  Print(g,
        ReleaseXmsHandles(g) == -1 ? "XMS handles deallocated succesfully!" : "XMS handles could not be deallocated!");
}

}  // namespace

// Each ending calls this before its first Print, so the messages start on a cleared text screen.
void ResetTextScreen(Game& g) {
  g.m.SetMode(Machine::DisplayMode::Text);
  g.m.Text().Reset();
}

// Unlike the other two endings, this one neither frees the extended-memory blocks nor writes the
// settings. The number is printed as well as the text, which tells apart errors that share the
// default line.
void ErrorReport(Game& g, int16_t errorNumber) {
  ResetTextScreen(g);
  Print(g, "Error");
  Print(g, ErrorLine(errorNumber));
  Print(g, "Error code: " + std::to_string(errorNumber));
  Print(g, "Press any key to to exit...");
  // The -1 drops keys typed earlier, which could otherwise dismiss the message unread.
  WaitKey(g, -1);
  throw ProgramEnd{0};
}

void FatalError(Game& g, int16_t code) {
  g.m.Bell();
  ResetTextScreen(g);
  Print(g, "Error");
  // The range check keeps the index inside the table. Code 2 prints two lines, code 4 one because
  // its second is null, and code 9 none, leaving just the heading and the release result.
  if (code >= 1 && code <= 7)
    for (const char* line : kFatalLines[static_cast<size_t>(code)])
      if (line) Print(g, line);
  PrintReleaseResult(g);
  Print(g, "");
  Print(g, "Press any key to exit...");
  WaitKey(g, -1);
  throw ProgramEnd{0};
}

void ExitGame(Game& g) {
  ResetTextScreen(g);
  for (const char* line : {
           "You have been playing Veltorune",
           "from Orvex Software.",
           "Demo - Build 3",
           // The game's own credits, not a statement about this file.
           // REUSE-IgnoreStart
           "Copyright (C) 1998-2026 Orvex Software. All rights reserved.",
           // REUSE-IgnoreEnd
           "",
           "Visit the Official Veltorune HomePage at:",
           "https://veltorune.example.org/",
           "",
           "Thanks for your interest in the demo!",
           "If you have any questions, comments, or suggestions,",
           "here's how to contact me.",
           "",
       })
    Print(g, line);
  PrintReleaseResult(g);
  for (const char* line : {
           "",
           "E-Mail: veltorune@example.org",
           "Forum:  https://veltorune.example.org/forum/",
           "Mail:   Orvex Software, PO Box 1998, Example City",
           "",
           "Press any key to exit...",
           "",
       })
    Print(g, line);
  WaitKey(g, -1);
  g.MapGrid.Clear();
  g.FontGlyphs.Clear();
  // Only this ending saves the settings, as g.prefs holds them after the key press.
  WritePrefs(g);
  throw ProgramEnd{0};
}

}  // namespace vr

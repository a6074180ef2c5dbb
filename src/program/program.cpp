// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/program.h"

#include <iostream>
#include <new>

#include "base/game.h"
#include "base/keyboard.h"
#include "base/prefs.h"
#include "base/shutdown.h"
#include "base/sound_card.h"
#include "machine/terminal_text.h"
#include "party/items.h"
#include "party/menus.h"
#include "party/party.h"
#include "program/events.h"
#include "program/save_state.h"
#include "program/start_anywhere.h"
#include "program/state_dump.h"
#include "program/timers.h"
#include "text/dialogue.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/picture.h"
#include "video/screen.h"
#include "world/map_file.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world/tile_store.h"

namespace vr {

namespace {

void Print(Game& g, const std::string& text, bool endLine = true) { g.m.Text().Print(text, endLine); }

// The report's two memory figures are informative only. They are worked out
// from a notional 512 KB array space and 16 KB stack less what the game's
// tables take in the widths the game stores them, so that every run prints
// the same report.
int32_t FreeArraySpace() {
  constexpr int32_t kArraySpace = 512 * 1024;
  constexpr int32_t kTables =
      3 * 41 + 3 * 10 + 60 * 6 + 75 * 60 * 2 * 2 + 15 * 20 + 144 * 2 + 3 * 8 + 226 * 9 * 9 * 2 + 3 * 2;
  return kArraySpace - kTables;
}
constexpr int32_t kUnusedStackSpace = 16 * 1024 - 1800;

void CreateSharedTables(Game& g) {
  g.PartyMember.Fill({});
  g.PartyPos.Fill({});
  g.NextItemSlot = 1;
  g.ItemSlot.Fill({});
  g.MapGrid.Clear();
  g.Warp.Fill({});
  g.TileFlags.Fill(0);
  g.TimerSlot.Fill({});
  g.FontGlyphs.Clear();
  g.XmsHandles.Fill(0);
}

void CheckMachine(Game& g) {
  int16_t video = g.kit.VideoType();
  Print(g, "Free Array Space: " + std::to_string(FreeArraySpace()));
  Print(g, "Available Unused Stack Space: " + std::to_string(kUnusedStackSpace));
  Print(g, "");
  if (video < 1) FatalError(g, 1);
  Print(g, "VGA Card Identified");
  if (g.kit.CpuType() < 386) FatalError(g, 2);
  Print(g, "Processor Identified");
  if (DetectSoundCard(g) == -1) {
    Print(g, "No SoundBlaster Identified");
    g.prefs.AudioEnabled = 0;
  } else {
    Print(g, "SoundBlaster Identified");
    g.prefs.AudioEnabled = -1;
  }
  int16_t freeKB = 0, freeHandles = 0;
  if (g.kit.XmsPresent(freeKB, freeHandles) == 0) FatalError(g, 3);
  Print(g, "XMS Identified");
  Print(g, "");
  if (freeHandles < 1) FatalError(g, 4);
  Print(g, "Number of Free XMS Handles: " + std::to_string(freeHandles));
  Print(g, "Total Ammount of Free XMS: " + std::to_string(freeKB) + " Kilobytes");
  Print(g, "");
}

void PrintSettings(Game& g) {
  const Prefs& p = g.prefs;
  Print(g, "Pixel Skip: " + std::to_string(p.PixelSkip));
  Print(g, p.VSync == -1 ? "VSync Enabled" : "VSync Disabled");
  Print(g, p.KeyBufferClearing == -1 ? "KeyBuffer Clearing Enabled" : "KeyBuffer Clearing Disabled");
  Print(g, p.AudioEnabled == -1 ? "Audio Enabled" : "Audio Disabled");
  Print(g, "Control Setting: ", false);
  if (p.ControlSetting == 1) Print(g, "Keyboard");
  else if (p.ControlSetting == 2) Print(g, "Joystick");
}

// The direction an arrow key walks; 0 for any other key.
int16_t ArrowDirection(const std::string& key) {
  for (const ArrowKey& arrow : kArrowKeys)
    if (IsExtendedKey(key, arrow.scanCode)) return arrow.direction;
  return 0;
}

void Walk(Game& g, int16_t direction) {
  MovePlayer(g, direction);
  CheckEvents(g, kAfterArrowKey);
}

void StartUpReport(Game& g) {
  CreateSharedTables(g);
  ResetTextScreen(g);
  CheckMachine(g);

  Print(g, "Allocating XMS Handles... ", false);
  SetUpXMSHand(g, 1, 166);
  SetUpXMSHand(g, 2, 60);
  SetUpXMSHand(g, 3, 166);
  Print(g, "done.");

  Print(g, "Initializing Program Data... ", false);
  ReadPrefs(g);
  InitParty(g);
  Print(g, "done.");

  Print(g, "Initializing Item Data... ", false);
  for (auto& slot : g.ItemSlot) slot.ItemNo = 0;
  Print(g, "done.");

  g.StartMapName = "Town1";
  Print(g, "Loading Map <" + TrimRight(g.StartMapName) + ".MAP>... ", false);
  LoadMap(g, g.StartMapName, -1, 0);
  Print(g, "done.");
  Print(g, "");

  PrintSettings(g);
  if (IsDscrnOption(g.commandTail)) WaitKey(g, -1);
}

// A run whose script expected what did not happen has failed, however the
// game itself ended.
int WithExpectations(const Game& g, int exitCode) { return exitCode == 0 && g.m.failedExpectations > 0 ? 1 : exitCode; }

void BeginPlay(Game& g) {
  g.PartyPos(1).WalkFrame = 0;
  g.PartyPos(1).StepCycle = 0;
  ClearScreen(g);
  DrawMapView(g, 0, 0);
  FadeToPal(g, "Game", 1);
  StartTimer(g, 1, 0.1f);
  g.rng.seed(static_cast<uint32_t>(g.m.ClockSeconds() * 100.0f));
}

void GameLoop(Game& g, PlayScope& play) {
  for (;;) {
    g.m.AtSafePoint();
    std::string key = FoldKey(PollKey(g));
    if (int16_t direction = ArrowDirection(key)) Walk(g, direction);
    else if (IsExtendedKey(key, scan::F9)) DebugMenu(g);
    else if (IsCharacterKey(key, 'A')) ShowDlg(g, "CAULYN: Okay, everyone, let's|move out!");
    else if (IsCharacterKey(key, chr::Space)) CheckEvents(g, kSpaceBarEvents);
    else if (IsCharacterKey(key, chr::Esc)) {
      int16_t result = StatusMenu(g);
      if (result == kStatusBackToMap) {
        DrawMapView(g, 0, 0);
        FadeToPal(g, "Game", 1);
      } else if (result == kStatusExitGame) {
        InitParty(g);
        LoadMap(g, g.StartMapName, -1, -1);
        play.Leave();
        return;
      }
    }
    ServiceTimers(g);
  }
}

}  // namespace

bool IsDscrnOption(const std::string& commandTail) {
  size_t begin = commandTail.find_first_not_of(' ');
  std::string tail = begin == std::string::npos ? std::string() : commandTail.substr(begin);
  return UpperCase(tail) == "-DSCRN";
}

void EnterGraphics(Game& g) {
  g.m.SetMode(Machine::DisplayMode::Graphics);
  // Setting the mode clears the frame, at the adapter's speed.
  g.m.Frame().fill(0);
  g.m.ChargeFramePixels(Machine::kFrameBytes);
  g.kit.SetVga256();
}

void StartUp(Game& g) {
  StartUpReport(g);
  EnterGraphics(g);
  ShowPic(g, "Title", "Title");
  LoadFont(g);
  WaitKey(g, -1);
  FadeOut(g, 0, 255, 63, 1);
}

void PlayGame(Game& g) {
  PlayScope play(g.m.SafePoints());
  BeginPlay(g);
  GameLoop(g, play);
}

void OuterLoop(Game& g) {
  for (;;) {
    if (TitleMenu(g) == TitleChoice::Continue) {
      // A saved game put back from the title is played from where it was;
      // one that could not be put back leaves the title as it was.
      if (!g.m.SafePoints().RunTitleWork()) continue;
      PlayScope play(g.m.SafePoints());
      GameLoop(g, play);
      continue;
    }
    LoadSheets(g, "Tiles1");
    PlayGame(g);
  }
}

namespace {

// The machine outlives the game's run: it keeps nothing that points back.
void ForgetGame(Game& g) {
  g.m.stateDump = nullptr;
  g.m.saveState = nullptr;
  g.m.restoreState = nullptr;
}

}  // namespace

int RunProgram(Game& g, const std::optional<StartPoint>& start) {
  g.m.stateDump = [&g] { return DumpState(g); };
  g.m.saveState = [&g] { return SaveState(g); };
  g.m.restoreState = [&g](std::string_view file) { return RestoreState(g, file); };
  try {
    try {
      if (start) {
        StartUpReport(g);
        PlayFromStartPoint(g, *start);
      } else {
        StartUp(g);
      }
      OuterLoop(g);
    } catch (const RuntimeError& e) {
      // Every run-time error is told on stderr too, with its detail when
      // it has one: the error screen shows only the number.
      std::cerr << "veltorune: " << EscapeForTerminal(e.what()) << "\n";
      ErrorReport(g, e.code());
    } catch (const std::bad_alloc&) {
      // A failed allocation anywhere is the game's out-of-memory error; the
      // request that failed was one too large, so the report has room.
      std::cerr << "veltorune: out of memory\n";
      ErrorReport(g, err::OutOfMemory);
    }
  } catch (const ProgramEnd& end) {
    ForgetGame(g);
    return WithExpectations(g, end.exitCode);
  } catch (const std::bad_alloc&) {
    // Not even the report could be shown.
    ForgetGame(g);
    std::cerr << "veltorune: out of memory; the error report could not be shown\n";
    return 1;
  }
  ForgetGame(g);
  return WithExpectations(g, 0);
}

}  // namespace vr

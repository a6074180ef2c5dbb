// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's look at the files every game needs: settings, font,
// palettes and pictures, and at dialogue texts.
#include <memory>

#include "base/game.h"
#include "base/prefs.h"
#include "check_context.h"
#include "dialogue_fit.h"
#include "text/dialogue.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/picture.h"

namespace vr::tool {

namespace {

// One data byte for each pixel of a 320x200 picture: 320 * 200 = 64000. CheckPicture's message
// spells the number out, so the two must change together.
constexpr size_t kFullScreenBytes = 64000;

}  // namespace

// Turns the exception of ResolveExisting into a plain answer and records no finding, so the caller
// decides whether a missing file is an error, a warning or nothing.
bool CheckContext::Exists(const std::string& gamePath) const {
  try {
    folder_.ResolveExisting(gamePath);
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

// A failed read becomes an error finding that ends in why, and the result is empty. With an empty
// why nothing is recorded, which leaves any report to the caller.
std::optional<std::vector<uint8_t>> CheckContext::Bytes(const std::string& gamePath, const std::string& why) {
  try {
    return folder_.ReadAll(gamePath);
  } catch (const RuntimeError& e) {
    if (!why.empty()) Error(gamePath, "-", DescribeRuntimeError(e) + "; " + why);
    return std::nullopt;
  }
}

void CheckSettings(CheckContext& ctx) {
  auto prefs = ctx.Fields(kPrefsPath, "the game reads its settings at start-up",
                          [](FieldReader& r, const std::vector<uint8_t>&) { return DecodePrefs(r); });
  if (!prefs) return;
  // The game takes a step outside 1..20 as the nearest end of that range.
  if (prefs->PixelSkip < 1 || prefs->PixelSkip > 20)
    ctx.Warning(kPrefsPath, "line 1",
                "PixelSkip is " + std::to_string(prefs->PixelSkip) + "; the game scrolls as with " +
                    (prefs->PixelSkip < 1 ? "1" : "20") + " (use 1..20)");
}

void CheckPalettes(CheckContext& ctx) {
  static const char* const kChannel[3] = {"red", "green", "blue"};
  for (const char* name : {"Title", "Menu", "Game", "Status"}) {
    const std::string path = PalettePath(name);
    auto table = ctx.Fields(path, std::string("the game fades in the ") + name + " palette",
                            [](FieldReader& r, const std::vector<uint8_t>&) { return ReadPaletteFields(r); });
    if (!table) continue;
    // Bad levels are counted over the whole table but only the first is described, so a broken
    // palette gives one warning. With red 70 in entry 4 and two bad levels after it, the warning
    // stands at entry 4 and ends in "(2 more levels like it)".
    int bad = 0;
    size_t firstEntry = 0;
    std::string first;
    for (size_t i = 0; i < table->size(); ++i)
      for (int ch = 0; ch < 3; ++ch) {
        int16_t level = (*table)[i][ch];
        if (level >= 0 && level <= 63) continue;
        if (bad++ > 0) continue;
        firstEntry = i;
        // Only the low six bits show: 70 & 63 is 6, and -1 & 63 is 63.
        first = std::string(kChannel[ch]) + " level " + std::to_string(level) + " is outside 0..63 and shows as " +
                std::to_string(level & 63);
      }
    if (bad > 0)
      ctx.Warning(path, "entry " + std::to_string(firstEntry),
                  first + (bad > 1 ? " (" + std::to_string(bad - 1) + " more levels like it)" : ""));
  }
}

// With required false a missing file is only a warning and ends the check. A file that exists is
// checked the same either way, so one that does not parse is still an error.
void CheckPicture(CheckContext& ctx, const std::string& name, const std::string& why, bool required) {
  const std::string path = "Images\\" + name + ".GPX";
  if (!required && !ctx.Exists(path)) {
    ctx.Warning(path, "-", "file not found; " + why);
    return;
  }
  auto bytes = ctx.Bytes(path, why);
  if (!bytes) return;
  try {
    GpxImage image = ParseGpx(*bytes);
    if (image.data.size() != kFullScreenBytes)
      ctx.Warning(path, "byte 5",
                  "the picture holds " + std::to_string(image.data.size()) +
                      " data bytes; a full-screen picture has 64000, and the rest of the screen keeps what it showed");
  } catch (const RuntimeError& e) {
    ctx.Error(path, "byte " + std::to_string(bytes->size()), DescribeRuntimeError(e));
  }
}

void CheckDialogueText(CheckContext& ctx, const std::string& gamePath, const std::string& position,
                       const std::string& what, const std::string& text) {
  // Bars separate lines, so there is one line more than bars: "a|b|c|d|e" has 4 bars and 5 lines,
  // and even an empty text counts as one.
  size_t breaks = 0;
  for (char c : text) breaks += c == '|' ? 1 : 0;
  if (breaks + 1 > kDialogueLines)
    ctx.Warning(gamePath, position,
                what + " has " + std::to_string(breaks + 1) +
                    " lines; the box shows 4, and everything after the 4th runs on in the 4th line");
  DialogueLines lines = SplitDialogue(text);
  for (size_t i = 0; i < lines.count; ++i) {
    // Blanks at either end do not count towards the width: 32 characters with spaces around them
    // pass, 33 without them do not.
    std::string line = Trim(lines.text[i]);
    if (line.size() > kDialogueWidth)
      ctx.Warning(gamePath, position,
                  what + ": line " + std::to_string(i + 1) + " is " + std::to_string(line.size()) +
                      " characters wide; the box holds 32 (\"" + line + "\")");
  }
}

}  // namespace vr::tool

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/keyboard.h"

#include "base/game.h"

namespace vr {

std::string PollKey(Game& g) {
  auto key = g.m.PollKey();
  return key ? key->AsPollString() : std::string();
}

void FlushKeys(Game& g) {
  // The BIOS buffer holds 15 keys, so 20 polls always leave it empty.
  for (int i = 0; i < 20; ++i) PollKey(g);
}

void WaitKey(Game& g, int16_t flush) {
  if (flush == -1) FlushKeys(g);
  // No timeout ends this loop, and with any flush value but -1 a key already pending ends it at
  // once.
  while (PollKey(g).empty()) {
  }
}

void Delay(Game& g, int16_t units) {
  for (int16_t i = 0; i < units; ++i) g.m.DelayUnit();
}

std::string FoldKey(std::string key) { return UpperCase(std::move(key)); }

bool IsExtendedKey(const std::string& key, uint8_t scanCode) { return key == ExtendedKey(scanCode).AsPollString(); }

bool IsCharacterKey(const std::string& key, uint8_t character) { return key == BiosKey{character, 0}.AsPollString(); }

}  // namespace vr

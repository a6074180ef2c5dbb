// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The graphics and extended-memory kit: processor and video detection, the
// 256-colour mode, block copies between the frame and memory, and
// extended-memory blocks behind 16-bit handles.
//
// Block buffer format: word width - 1, word height - 1, then the pixels row
// by row. The detection results and the extended-memory limits come from a
// KitSettings so that tests can reach every failure.
#pragma once

#include <cstdint>
#include <cstddef>
#include <map>
#include <vector>

namespace vr {

class Machine;

struct KitSettings {
  int16_t cpuType = 486;
  int16_t videoType = 9;  // a VGA-compatible adapter
  bool xmsDriver = true;
  int16_t freeKB = 16384;  // largest free block
  int16_t freeHandles = 32;
  int refuseAllocation = 0;  // n > 0: the n-th XmsAlloc fails
  int failPut = 0;           // n > 0: the n-th XmsPut fails
  int failFree = 0;          // n > 0: the n-th XmsFree fails
  // >= 0: the free-handle count XmsPresent reports, whatever is really free
  // (a driver can report 0 while its test block still gets a handle).
  int16_t reportedFreeHandles = -1;
};

class Kit {
 public:
  Kit(Machine& m, KitSettings settings = {}) : m_(m), settings_(settings) {}

  KitSettings& Settings() { return settings_; }

  int16_t CpuType();
  int16_t VideoType();
  int16_t SetVga256();

  // buffer holds at least 4 + width * height bytes.
  int16_t BlockGet(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer, size_t bufferSize);
  int16_t BlockPut(int16_t mode, int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize);
  int16_t BlockPutMasked(int16_t mode, int16_t colour, int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize);

  int16_t XmsPresent(int16_t& freeKB, int16_t& freeHandles);
  int16_t XmsAlloc(int16_t sizeKB);
  int16_t XmsFree(int16_t handle);
  int16_t XmsGet(int16_t handle, int32_t offset, uint8_t* buffer, int32_t length);
  int16_t XmsPut(const uint8_t* buffer, int16_t handle, int32_t offset, int32_t length);

  // Everything the kit keeps besides its settings, for save states.
  struct State {
    int16_t foundVideo = 0;
    int16_t nextHandle = 1;
    int allocCalls = 0, putCalls = 0, freeCalls = 0;
    std::map<int16_t, std::vector<uint8_t>> blocks;
    bool operator==(const State&) const = default;
  };
  State Saved() const { return {foundVideo_, nextHandle_, allocCalls_, putCalls_, freeCalls_, blocks_}; }
  void Restore(State state);

  // Bytes held by a block; 0 for a handle that is not allocated.
  size_t BlockSize(int16_t handle) const;
  // Read-only view of a block, for the state dump and tests.
  const std::vector<uint8_t>* BlockBytes(int16_t handle) const;

 private:
  // What is left of the driver's memory and handles after the live blocks.
  int32_t FreeKB() const;
  int32_t FreeHandles() const;
  int16_t NewHandle();
  // The block a transfer may use, or null when the driver refuses it.
  std::vector<uint8_t>* TransferTarget(int16_t handle, int32_t offset, int32_t length);

  Machine& m_;
  KitSettings settings_;
  int16_t foundVideo_ = 0;
  int16_t nextHandle_ = 1;
  int allocCalls_ = 0;
  int putCalls_ = 0;
  int freeCalls_ = 0;
  std::map<int16_t, std::vector<uint8_t>> blocks_;
};

}  // namespace vr

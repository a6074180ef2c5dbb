// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The graphics kit on top of the machine model. Detection answers and the
// extended-memory limits come from the settings; extended-memory blocks are
// heap blocks behind 16-bit handles, with the driver's refusal rules.
#include "base/kit.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "machine/machine.h"

namespace vr {

namespace {

constexpr int kViewRight = Machine::kWidth - 1;
constexpr int kViewBottom = Machine::kHeight - 1;
constexpr size_t kHeaderBytes = 4;

void WriteWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool InViewport(int x, int y) { return x >= 0 && x <= kViewRight && y >= 0 && y <= kViewBottom; }

// Counts a call and tells whether it is the one the settings single out.
// The count stops at its largest value rather than run over.
bool IsSingledOut(int& calls, int n) {
  if (calls < std::numeric_limits<int>::max()) ++calls;
  return n > 0 && calls == n;
}

}  // namespace

void Kit::Restore(State state) {
  foundVideo_ = state.foundVideo;
  nextHandle_ = state.nextHandle;
  allocCalls_ = state.allocCalls;
  putCalls_ = state.putCalls;
  freeCalls_ = state.freeCalls;
  blocks_ = std::move(state.blocks);
}

int16_t Kit::CpuType() { return settings_.cpuType; }

int16_t Kit::VideoType() {
  if (foundVideo_ > 0) return foundVideo_;
  if (settings_.videoType > 0) foundVideo_ = settings_.videoType;
  return foundVideo_;
}

int16_t Kit::SetVga256() {
  // The viewport is always the whole 320 x 200 screen; there is nothing else
  // to set up in the model.
  return 1;
}

int16_t Kit::BlockGet(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* buffer, size_t bufferSize) {
  if (buffer == nullptr || bufferSize < kHeaderBytes) return 0;
  const bool fits = x1 <= x2 && y1 <= y2 && InViewport(x1, y1) && InViewport(x2, y2);
  const size_t width = fits ? static_cast<size_t>(x2 - x1 + 1) : 0;
  const size_t height = fits ? static_cast<size_t>(y2 - y1 + 1) : 0;
  if (!fits || bufferSize - kHeaderBytes < width * height) {
    WriteWord(buffer, 0);
    WriteWord(buffer + 2, 0);
    return 0;
  }
  WriteWord(buffer, static_cast<uint16_t>(width - 1));
  WriteWord(buffer + 2, static_cast<uint16_t>(height - 1));
  const auto& frame = m_.Frame();
  uint8_t* out = buffer + kHeaderBytes;
  for (size_t r = 0; r < height; ++r) {
    const size_t from = static_cast<size_t>(x1) + (static_cast<size_t>(y1) + r) * Machine::kWidth;
    std::memcpy(out + r * width, frame.data() + from, width);
  }
  m_.ChargeFramePixels(static_cast<int64_t>(width * height));
  return 1;
}

namespace {

// One row of pixels into the frame. Rows of 8 to 32 pixels, the tiles and
// sprites of the map view, are moved as two overlapping words each, which
// costs less than a call for so few bytes.
inline void CopyRow(uint8_t* to, const uint8_t* from, size_t n) {
  if (n >= 16 && n <= 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8 && n < 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else {
    std::memcpy(to, from, n);
  }
}

inline void CopyRowMasked(uint8_t* to, const uint8_t* from, size_t n, uint8_t key) {
  // Every pixel is written, with the frame's own value where the block has
  // the key, so that the loop has no branch and vectorises.
  for (size_t i = 0; i < n; ++i) {
    const uint8_t p = from[i];
    to[i] = p == key ? to[i] : p;
  }
}

// One 20-pixel row of a masked block: the key's pixels keep the frame's
// value. With SSE2 the row is two overlapping 16-pixel blends whose loads all
// come before the stores, so the overlap is computed from the frame as it was.
inline void BlendRow20(uint8_t* to, const uint8_t* from, uint8_t key) {
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi8(static_cast<char>(key));
  const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4));
  const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
  const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + 4));
  const __m128i m0 = _mm_cmpeq_epi8(s0, k), m1 = _mm_cmpeq_epi8(s1, k);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_and_si128(m0, d0), _mm_andnot_si128(m0, s0)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4), _mm_or_si128(_mm_and_si128(m1, d1), _mm_andnot_si128(m1, s1)));
#else
  for (int i = 0; i < 20; ++i)
    if (from[i] != key) to[i] = from[i];
#endif
}

// A 20 x 20 block (a tile or a sprite frame) wholly on the screen and wholly
// in its buffer: the map view's case, some 300 times a frame.
void PutTileWhole(uint8_t* to, const uint8_t* from, bool masked, uint8_t key) {
  constexpr size_t kTile = 20;
  if (masked) {
#pragma GCC unroll 4
    for (size_t r = 0; r < kTile; ++r, to += Machine::kWidth, from += kTile) BlendRow20(to, from, key);
  } else {
#pragma GCC unroll 4
    for (size_t r = 0; r < kTile; ++r, to += Machine::kWidth, from += kTile) std::memcpy(to, from, kTile);
  }
}

// Copies a block into the frame with clipping; masked pixels equal to the
// colour are skipped. Reads no pixel beyond the buffer's end: a buffer too
// short for its header's size gives the rows (and the part of the last row)
// that it holds.
void PutBlock(Machine& m, int x, int y, const uint8_t* buffer, size_t bufferSize, bool masked, int colour) {
  if (buffer == nullptr || bufferSize < kHeaderBytes) return;
  const size_t width = static_cast<size_t>(ReadWord(buffer)) + 1;
  const size_t height = static_cast<size_t>(ReadWord(buffer + 2)) + 1;
  const size_t available = bufferSize - kHeaderBytes;
  const uint8_t* pixels = buffer + kHeaderBytes;
  // A mask colour no pixel can have masks nothing.
  if (colour < 0 || colour > 255) masked = false;
  const auto key = static_cast<uint8_t>(colour);

  // The block's columns and rows that land on the screen, as [first, end).
  if (x > kViewRight || y > kViewBottom) return;
  const size_t colFirst = x < 0 ? static_cast<size_t>(-static_cast<long>(x)) : 0;
  const size_t colEnd = std::min(width, static_cast<size_t>(Machine::kWidth - x));
  const size_t rowFirst = y < 0 ? static_cast<size_t>(-static_cast<long>(y)) : 0;
  const size_t rowEnd = std::min(height, static_cast<size_t>(Machine::kHeight - y));
  if (colFirst >= colEnd) return;

  uint8_t* frame = m.Frame().data();
  if (width == 20 && height == 20 && available >= 400 && colFirst == 0 && colEnd == 20 && rowFirst == 0 &&
      rowEnd == 20) {
    PutTileWhole(frame + static_cast<size_t>(x) + static_cast<size_t>(y) * Machine::kWidth, pixels, masked, key);
    m.ChargeFramePixels(400);
    return;
  }
  // A masked pixel costs as much as a drawn one: the adapter still steps
  // over it.
  int64_t moved = 0;
  for (size_t r = rowFirst; r < rowEnd; ++r) {
    const size_t rowStart = r * width;
    if (rowStart >= available) break;
    // Later rows hold still fewer pixels of a short buffer.
    const size_t end = std::min(colEnd, available - rowStart);
    if (end <= colFirst) break;
    const uint8_t* from = pixels + rowStart + colFirst;
    uint8_t* to = frame + static_cast<size_t>(x + static_cast<long>(colFirst)) +
                  static_cast<size_t>(y + static_cast<long>(r)) * Machine::kWidth;
    if (masked) CopyRowMasked(to, from, end - colFirst, key);
    else CopyRow(to, from, end - colFirst);
    moved += static_cast<int64_t>(end - colFirst);
  }
  m.ChargeFramePixels(moved);
}

}  // namespace

int16_t Kit::BlockPut(int16_t mode, int16_t x, int16_t y, const uint8_t* buffer, size_t bufferSize) {
  if (mode == 1) PutBlock(m_, x, y, buffer, bufferSize, false, 0);
  return 1;
}

int16_t Kit::BlockPutMasked(int16_t mode, int16_t colour, int16_t x, int16_t y, const uint8_t* buffer,
                            size_t bufferSize) {
  if (mode == 1) PutBlock(m_, x, y, buffer, bufferSize, true, colour);
  return 1;
}

int32_t Kit::FreeKB() const {
  int32_t used = 0;
  for (const auto& [handle, bytes] : blocks_) used += static_cast<int32_t>(bytes.size() / 1024);
  return std::max<int32_t>(0, settings_.freeKB - used);
}

int32_t Kit::FreeHandles() const {
  return std::max<int32_t>(0, settings_.freeHandles - static_cast<int32_t>(blocks_.size()));
}

int16_t Kit::XmsPresent(int16_t& freeKB, int16_t& freeHandles) {
  freeKB = 0;
  freeHandles = 0;
  // The driver must be there and a 1 KB test block must be obtainable (and
  // is given back at once, so nothing changes).
  if (!settings_.xmsDriver || FreeKB() < 1 || FreeHandles() < 1) return 0;
  freeKB = static_cast<int16_t>(FreeKB());
  freeHandles =
      settings_.reportedFreeHandles >= 0 ? settings_.reportedFreeHandles : static_cast<int16_t>(FreeHandles());
  return 1;
}

int16_t Kit::NewHandle() {
  for (int tries = 0; tries < 32767; ++tries) {
    int16_t h = nextHandle_;
    nextHandle_ = static_cast<int16_t>(nextHandle_ == 32767 ? 1 : nextHandle_ + 1);
    if (!blocks_.contains(h)) return h;
  }
  return 0;
}

int16_t Kit::XmsAlloc(int16_t sizeKB) {
  const bool refused = IsSingledOut(allocCalls_, settings_.refuseAllocation);
  if (refused || !settings_.xmsDriver || sizeKB <= 0 || FreeHandles() < 1 || sizeKB > FreeKB()) return 0;
  const int16_t handle = NewHandle();
  if (handle == 0) return 0;
  blocks_[handle] = std::vector<uint8_t>(static_cast<size_t>(sizeKB) * 1024, 0);
  return handle;
}

int16_t Kit::XmsFree(int16_t handle) {
  const bool failed = IsSingledOut(freeCalls_, settings_.failFree);
  if (failed || !settings_.xmsDriver) return 0;
  auto it = blocks_.find(handle);
  if (handle == 0 || it == blocks_.end()) return 0;
  blocks_.erase(it);
  return 1;
}

std::vector<uint8_t>* Kit::TransferTarget(int16_t handle, int32_t offset, int32_t length) {
  if (!settings_.xmsDriver || handle == 0) return nullptr;
  if (length <= 0 || length % 2 != 0 || offset < 0) return nullptr;
  auto it = blocks_.find(handle);
  if (it == blocks_.end()) return nullptr;
  if (static_cast<int64_t>(offset) + length > static_cast<int64_t>(it->second.size())) return nullptr;
  return &it->second;
}

int16_t Kit::XmsGet(int16_t handle, int32_t offset, uint8_t* buffer, int32_t length) {
  std::vector<uint8_t>* block = TransferTarget(handle, offset, length);
  if (block == nullptr || buffer == nullptr) return 0;
  std::memcpy(buffer, block->data() + offset, static_cast<size_t>(length));
  return 1;
}

int16_t Kit::XmsPut(const uint8_t* buffer, int16_t handle, int32_t offset, int32_t length) {
  const bool failed = IsSingledOut(putCalls_, settings_.failPut);
  std::vector<uint8_t>* block = TransferTarget(handle, offset, length);
  if (failed || block == nullptr || buffer == nullptr) return 0;
  std::memcpy(block->data() + offset, buffer, static_cast<size_t>(length));
  return 1;
}

size_t Kit::BlockSize(int16_t handle) const {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? 0 : it->second.size();
}

const std::vector<uint8_t>* Kit::BlockBytes(int16_t handle) const {
  auto it = blocks_.find(handle);
  return it == blocks_.end() ? nullptr : &it->second;
}

}  // namespace vr

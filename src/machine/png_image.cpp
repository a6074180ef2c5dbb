// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <unordered_map>

#include "machine/regular_file.h"
#include "machine/safe_file.h"

namespace vr {

namespace {

// libpng reports errors by longjmp. Everything between a setjmp and a
// possible longjmp below is plain C data: no object with a destructor lives
// in those frames, so jumping over them leaks nothing and skips no cleanup.
// Buffers are allocated by the C++ callers before or after those frames.

// A picture larger than this is refused before anything is allocated, so a
// damaged or hostile header cannot ask for gigabytes.
constexpr uint64_t kMaxPixels = 16u * 1024 * 1024;
// The limit on each side for reading and writing. When reading, kMaxPixels applies as well: 65535
// x 256 is 16776960 pixels and passes, 65535 x 257 is 16842495 and is refused.
constexpr uint32_t kMaxSide = 65535;

// libpng keeps this struct's address as its error pointer, so it must stay in place for as long as
// png exists. An empty message means that no error was reported.
struct PngContext {
  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[256] = {};
};

// libpng requires that an error handler does not return. The text is copied, cut to 255 characters
// if need be, because the caller builds its exception from it after the jump.
void CaptureError(png_structp png, png_const_charp msg) {
  auto* ctx = static_cast<PngContext*>(png_get_error_ptr(png));
  std::snprintf(ctx->message, sizeof ctx->message, "%s", msg ? msg : "libpng error");
  png_longjmp(png, 1);
}

// A warning does not stop the work: the picture is still decoded or written, and nothing is
// printed.
void IgnoreWarning(png_structp, png_const_charp) {}

struct MemoryInput {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

void ReadFromMemory(png_structp png, png_bytep data, size_t length) {
  auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // pos never passes size, so the subtraction cannot wrap, whereas pos + length could for a huge
  // length.
  if (in->size - in->pos < length) png_error(png, "the file ends too early");
  std::memcpy(data, in->data + in->pos, length);
  in->pos += length;
}

// The encoded bytes grow in a buffer of plain C data, so that running out
// of memory is a libpng error like any other and no exception crosses
// libpng's frames.
struct MemoryOutput {
  uint8_t* data = nullptr;
  size_t size = 0;
  size_t capacity = 0;
};

void WriteToMemory(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<MemoryOutput*>(png_get_io_ptr(png));
  if (out->capacity - out->size < length) {
    // Doubling keeps the number of reallocations low. With 4000 bytes held in 4096, a write of
    // 10000 goes through 8192 (4192 free) to 16384 (12384 free).
    size_t capacity = out->capacity ? out->capacity : 4096;
    while (capacity - out->size < length) capacity *= 2;
    // The result goes into its own pointer because a failed realloc leaves the old block
    // allocated. out->data still refers to it then, and EncodePng frees it.
    auto* grown = static_cast<uint8_t*>(std::realloc(out->data, capacity));
    if (!grown) png_error(png, "out of memory");
    out->data = grown;
    out->capacity = capacity;
  }
  std::memcpy(out->data + out->size, data, length);
  out->size += length;
}

// Memory needs no flushing, but passing a null pointer instead would make libpng use its default,
// which treats the I/O pointer as a FILE.
void FlushNothing(png_structp) {}

// --- reading ---

struct Header {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
  // Stays 0 for grey and true-colour files; for an indexed file 0 means that no palette was found,
  // which DecodePng refuses.
  int paletteSize = 0;
  png_color palette[256] = {};
  png_uint_32 pixelsPerUnitX = 0, pixelsPerUnitY = 0;
};

// Reads up to the first image row. Returns false with ctx->message set.
bool ReadHeader(PngContext* ctx, MemoryInput* in, Header* header) {
  // Each helper that calls libpng sets the jump target anew, because the one set by an earlier
  // helper points into a frame that has already returned.
  if (setjmp(png_jmpbuf(ctx->png))) return false;
  png_set_read_fn(ctx->png, in, ReadFromMemory);
  // Both limits have to be set before png_read_info, which is where the size in the header and the
  // chunks before the pixels are parsed.
  png_set_user_limits(ctx->png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(ctx->png, 8u * 1024 * 1024);
  png_read_info(ctx->png, ctx->info);
  header->width = png_get_image_width(ctx->png, ctx->info);
  header->height = png_get_image_height(ctx->png, ctx->info);
  header->bitDepth = png_get_bit_depth(ctx->png, ctx->info);
  header->colourType = png_get_color_type(ctx->png, ctx->info);
  if (header->colourType != PNG_COLOR_TYPE_PALETTE) return true;
  int unit = 0;
  // The getter may already have filled both fields when the unit turns out to be metres, so both
  // are put back to 0.
  if (png_get_pHYs(ctx->png, ctx->info, &header->pixelsPerUnitX, &header->pixelsPerUnitY, &unit) == 0 ||
      unit != PNG_RESOLUTION_UNKNOWN)
    header->pixelsPerUnitX = header->pixelsPerUnitY = 0;  // a print resolution is not a pixel shape
  png_colorp plte = nullptr;
  int count = 0;
  if (png_get_PLTE(ctx->png, ctx->info, &plte, &count) != 0 && plte && count > 0) {
    // Keeps the copy within the 256 entries of header->palette.
    if (count > 256) count = 256;
    std::memcpy(header->palette, plte, static_cast<size_t>(count) * sizeof(png_color));
    header->paletteSize = count;
  }
  return true;
}

// Asks for any grey or true-colour PNG as 8-bit red, green, blue, alpha.
bool ExpandToRgba(PngContext* ctx) {
  if (setjmp(png_jmpbuf(ctx->png))) return false;
  // These calls only register transformations; png_read_update_info in ReadRows puts them into
  // effect, so this function must run before ReadRows. Expanding brings low-depth grey up to 8
  // bits and turns a transparent colour into an alpha channel.
  png_set_expand(ctx->png);
  // Keeps only the high byte of a 16-bit sample, so 0x1234 becomes 0x12 and colours that differ
  // only in the low bytes become one.
  png_set_strip_16(ctx->png);
  png_set_gray_to_rgb(ctx->png);
  // Adds an opaque alpha only where the picture has none; existing alpha is kept for the opacity
  // check. Either way a pixel has the four bytes that DecodeTrueColour makes room for.
  png_set_add_alpha(ctx->png, 0xFF, PNG_FILLER_AFTER);
  return true;
}

// Reads the pixels into rows that the caller allocated, one byte a pixel.
bool ReadRows(PngContext* ctx, png_bytepp rows, size_t* rowBytes) {
  if (setjmp(png_jmpbuf(ctx->png))) return false;
  // Spreads pixels of 1, 2 or 4 bits to one byte each: ten 1-bit pixels take 2 bytes in the file
  // and 10 in the row. RGBA rows are not affected.
  png_set_packing(ctx->png);
  // Has to be asked for before the update below, so that png_read_image merges the passes of an
  // interlaced file into whole rows.
  png_set_interlace_handling(ctx->png);
  // Makes png_get_rowbytes report the size after the transformations instead of the size stored in
  // the file.
  png_read_update_info(ctx->png, ctx->info);
  *rowBytes = png_get_rowbytes(ctx->png, ctx->info);
  png_read_image(ctx->png, rows);
  // Reads on to the closing chunk, so a file cut off after its last row is still reported as
  // damaged.
  png_read_end(ctx->png, nullptr);
  return true;
}

// --- writing ---

struct WriteJob {
  uint32_t width = 0;
  uint32_t height = 0;
  // The palette and rows are borrowed from vectors in EncodePng, which must outlive the call to
  // WriteAll.
  const png_color* palette = nullptr;
  int paletteSize = 0;
  png_bytepp rows = nullptr;
  uint32_t pixelsPerUnitX = 0, pixelsPerUnitY = 0;
};

// On failure, out may already hold part of the picture, so the caller must free its buffer
// whatever the result.
bool WriteAll(PngContext* ctx, MemoryOutput* out, const WriteJob* job) {
  if (setjmp(png_jmpbuf(ctx->png))) return false;
  png_set_write_fn(ctx->png, out, WriteToMemory, FlushNothing);
  png_set_IHDR(ctx->png, ctx->info, job->width, job->height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(ctx->png, ctx->info, job->palette, job->paletteSize);
  // A 0 in either field means that the pixel shape is unknown, and then no pHYs chunk is written.
  if (job->pixelsPerUnitX && job->pixelsPerUnitY)
    png_set_pHYs(ctx->png, ctx->info, job->pixelsPerUnitX, job->pixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
  png_write_info(ctx->png, ctx->info);
  png_write_image(ctx->png, job->rows);
  png_write_end(ctx->png, nullptr);
  return true;
}

[[noreturn]] void Fail(const std::string& path, const std::string& why) { throw PngError(path + ": " + why); }

// A grey or true-colour picture with a palette of its distinct colours in
// the order they first appear (row by row).
IndexedImage DecodeTrueColour(PngContext* ctx, const Header& header, const std::string& path) {
  constexpr size_t kRgba = 4;
  // DecodePng has already held the picture to kMaxPixels, so this takes at most 64 MiB.
  std::vector<uint8_t> rgba(static_cast<size_t>(header.width) * header.height * kRgba);
  std::vector<png_bytep> rows(header.height);
  for (uint32_t y = 0; y < header.height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * header.width * kRgba;
  size_t rowBytes = 0;
  // The order matters: the rows have room for RGBA only, so the expansion must be registered
  // before any pixel is read.
  if (!ExpandToRgba(ctx) || !ReadRows(ctx, rows.data(), &rowBytes))
    Fail(path, std::string("damaged PNG: ") + ctx->message);
  if (rowBytes != header.width * kRgba) Fail(path, "unexpected row layout");

  IndexedImage image;
  image.coloursOnly = true;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.resize(static_cast<size_t>(header.width) * header.height);
  std::unordered_map<uint32_t, uint8_t> indexOf;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * kRgba];
    auto at = [&] {
      return " (pixel (" + std::to_string(i % header.width) + ", " + std::to_string(i / header.width) + "))";
    };
    if (p[3] != 0xFF) Fail(path, "the picture has pixels that are not fully opaque" + at());
    // Packs the colour into 24 bits: red 1, green 2, blue 3 gives 0x010203. Alpha can be left out
    // because it is known to be 0xFF here.
    const uint32_t key = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    // A new colour gets the next free index, and a known one keeps its own. For a 257th colour the
    // cast wraps to 0, but the size check below throws before that index is used.
    auto [it, fresh] = indexOf.try_emplace(key, static_cast<uint8_t>(image.palette.size()));
    if (fresh) {
      if (image.palette.size() == 256) Fail(path, "the picture has more than 256 colours" + at());
      image.palette.push_back({p[0], p[1], p[2]});
    }
    image.pixels[i] = it->second;
  }
  return image;
}

// No PNG that the game or its tools read comes near this size.
constexpr size_t kMaxPngFileBytes = size_t{16} << 20;

}  // namespace

IndexedImage ReadPng(const std::string& path, ColourTypes accepted) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadRegularFile(path, kMaxPngFileBytes);
  } catch (const RegularFileError& e) {
    // Callers of ReadPng then have one exception type to catch for an unreadable file and a
    // damaged picture alike.
    throw PngError(e.what());
  }
  return DecodePng(bytes, path, accepted);
}

IndexedImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& path) {
  return DecodePng(bytes, path, ColourTypes::IndexedOnly);
}

IndexedImage DecodePng(const std::vector<uint8_t>& bytes, const std::string& path, ColourTypes accepted) {
  constexpr size_t kSignatureBytes = 8;
  // The length is tested first because png_sig_cmp looks at all eight bytes.
  if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0)
    Fail(path, "not a PNG file");
  // Reading starts behind the signature, which matches the count given to png_set_sig_bytes below.
  // The two must change together, or libpng would look for the first chunk in the wrong place.
  MemoryInput in{bytes.data(), bytes.size(), kSignatureBytes};

  PngContext ctx;
  ctx.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx, CaptureError, IgnoreWarning);
  if (ctx.png) ctx.info = png_create_info_struct(ctx.png);
  if (!ctx.png || !ctx.info) {
    // The guard below does not exist yet, so this path cleans up by itself; libpng accepts null
    // pointers here.
    png_destroy_read_struct(&ctx.png, &ctx.info, nullptr);
    Fail(path, "out of memory");
  }
  png_set_sig_bytes(ctx.png, static_cast<int>(kSignatureBytes));
  // From here on, a return or an exception frees the libpng structures, including one thrown out
  // of DecodeTrueColour.
  struct Destroy {
    PngContext& c;
    ~Destroy() { png_destroy_read_struct(&c.png, &c.info, nullptr); }
  } destroy{ctx};

  Header header;
  if (!ReadHeader(&ctx, &in, &header)) Fail(path, std::string("damaged PNG: ") + ctx.message);
  const bool indexed = header.colourType == PNG_COLOR_TYPE_PALETTE;
  if (!indexed && accepted == ColourTypes::IndexedOnly) throw PngError(path + " is not an indexed-colour PNG");
  if (indexed && header.paletteSize == 0) Fail(path, "damaged PNG: no palette");
  if (static_cast<uint64_t>(header.width) * header.height > kMaxPixels)
    Fail(path, "picture too large (" + std::to_string(header.width) + " x " + std::to_string(header.height) + ")");
  if (!indexed) return DecodeTrueColour(&ctx, header, path);

  IndexedImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.assign(static_cast<size_t>(header.width) * header.height, 0);
  std::vector<png_bytep> rows(header.height);
  // The rows point straight into image.pixels, so that vector must not be resized before ReadRows
  // has finished.
  for (uint32_t y = 0; y < header.height; ++y) rows[y] = image.pixels.data() + static_cast<size_t>(y) * header.width;

  size_t rowBytes = 0;
  if (!ReadRows(&ctx, rows.data(), &rowBytes)) Fail(path, std::string("damaged PNG: ") + ctx.message);
  // Packing to bytes gives exactly one byte a pixel; anything else would
  // have written past the rows.
  if (rowBytes != header.width) Fail(path, "unexpected row layout");

  image.pixelsPerUnitX = header.pixelsPerUnitX;
  image.pixelsPerUnitY = header.pixelsPerUnitY;
  image.palette.resize(static_cast<size_t>(header.paletteSize));
  for (int i = 0; i < header.paletteSize; ++i)
    image.palette[static_cast<size_t>(i)] = {header.palette[i].red, header.palette[i].green, header.palette[i].blue};
  for (uint8_t p : image.pixels) {
    // The bit depth can allow more values than the palette has colours: with 4 bits and 10
    // colours, 10 to 15 are refused. A returned index can therefore be used on the palette without
    // another check.
    if (p >= header.paletteSize)
      Fail(path, "damaged PNG: a pixel uses colour " + std::to_string(p) + " but the palette has " +
                     std::to_string(header.paletteSize) + " entries");
  }
  return image;
}

std::vector<uint8_t> EncodePng(const IndexedImage& image, const std::string& path) {
  // The picture is checked in full before libpng is set up, so these failures have nothing to
  // release.
  if (image.width <= 0 || image.height <= 0 || static_cast<uint32_t>(image.width) > kMaxSide ||
      static_cast<uint32_t>(image.height) > kMaxSide)
    Fail(path, "cannot write a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height));
  // The row pointers below are computed from width and height alone, so a shorter vector would be
  // read past its end.
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    Fail(path, "the picture has " + std::to_string(image.pixels.size()) + " pixels, not " +
                   std::to_string(image.width) + " x " + std::to_string(image.height));
  if (image.palette.empty() || image.palette.size() > 256)
    Fail(path, "a palette needs 1 to 256 colours, not " + std::to_string(image.palette.size()));
  for (uint8_t p : image.pixels) {
    if (p >= image.palette.size())
      Fail(path, "a pixel uses colour " + std::to_string(p) + " but the palette has " +
                     std::to_string(image.palette.size()) + " entries");
  }

  std::vector<png_color> palette(image.palette.size());
  for (size_t i = 0; i < palette.size(); ++i)
    palette[i] = {image.palette[i][0], image.palette[i][1], image.palette[i][2]};
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  // libpng takes non-const rows but only reads them when writing.
  auto* base = const_cast<png_bytep>(image.pixels.data());
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = base + y * static_cast<size_t>(image.width);

  PngContext ctx;
  ctx.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, CaptureError, IgnoreWarning);
  if (ctx.png) ctx.info = png_create_info_struct(ctx.png);
  WriteJob job{static_cast<uint32_t>(image.width),
               static_cast<uint32_t>(image.height),
               palette.data(),
               static_cast<int>(palette.size()),
               rows.data(),
               image.pixelsPerUnitX,
               image.pixelsPerUnitY};
  MemoryOutput out;
  // If either structure could not be created, WriteAll is skipped and the message stays empty,
  // which the failure below reports as out of memory.
  bool written = ctx.png && ctx.info && WriteAll(&ctx, &out, &job);
  png_destroy_write_struct(&ctx.png, &ctx.info);
  std::vector<uint8_t> bytes;
  // The encoded bytes move from the malloc buffer into a vector; a partial result is dropped.
  if (written) bytes.assign(out.data, out.data + out.size);
  std::free(out.data);
  if (!written) Fail(path, ctx.message[0] ? std::string("cannot write: ") + ctx.message : "out of memory");
  return bytes;
}

void WritePng(const std::string& path, const IndexedImage& image) {
  // Encoding is complete before the path is touched, so a picture that cannot be encoded leaves an
  // existing file as it was.
  std::vector<uint8_t> bytes = EncodePng(image, path);
  try {
    WriteFileSafely(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const SafeWriteError& e) {
    throw PngError(e.what());
  }
}

}  // namespace vr

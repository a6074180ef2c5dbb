// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/screenshot_file.h"

#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>

#include "machine/png_image.h"
#include "machine/script.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

// Saves files named by the time without replacing one that exists. SaveUnderTimeName claims names
// in turn, up to kMaxAttempts, and has the caller's function fill the first that was free.
// SaveScreenshot passes it a PNG writer, and TakeScreenshot turns the outcome, exceptions
// included, into a log line and a short answer.
constexpr int kMaxAttempts = 100;

// Takes the name for this picture: created exclusively, never through a
// link, so that no other file is ever replaced, even by a second copy of
// the game saving in the same second. false when the name is taken.
bool ClaimName(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Only a taken name is worth another try; other errors, such as a folder that may not be
    // written to, throw at once.
    if (errno == EEXIST) return false;
    throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
  }
  ::close(fd);
  return true;
}

}  // namespace

std::string ScreenshotName(const std::tm& local, int attempt, std::string_view extension) {
  char stamp[32];
  // The stamp is 17 characters for a four-digit year, as in 2026-12-23-214501, so it fits with its
  // terminating null.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return std::string("veltorune-") + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") +
         std::string(extension);
}

std::filesystem::path SaveUnderTimeName(const std::filesystem::path& folder, std::time_t when,
                                        std::string_view extension,
                                        const std::function<void(const std::filesystem::path&)>& write) {
  std::error_code ec;
  // A folder that is there already is no error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
  std::tm local{};
  localtime_r(&when, &local);
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::filesystem::path path = folder / ScreenshotName(local, attempt, extension);
    if (!ClaimName(path)) continue;
    try {
      // The claimed, empty file is replaced whole by the content.
      write(path);
    } catch (const std::exception&) {
      // The claimed name is given up again. Passing ec keeps a failed removal from throwing, so
      // the caller gets the writer's own exception.
      std::filesystem::remove(path, ec);
      throw;
    }
    return path;
  }
  // Reached when all the attempts, 1 to 100, found their name taken.
  throw std::runtime_error("every name for this second's " + std::string(extension) + " file in " + folder.string() +
                           " is taken");
}

std::filesystem::path SaveScreenshot(const Machine& m, const std::filesystem::path& folder, bool aspect,
                                     std::time_t when, ColourFilter filter) {
  IndexedImage picture = CaptureScreen(m);
  // Only the palette is filtered; the pixels keep their indices.
  FilterPalette(filter, picture.palette);
  // Worked through for 320 x 200: 320 / 6 is 53.3 units across and 200 / 5 is 40 down, which is
  // 4:3.
  picture.pixelsPerUnitX = aspect ? 6 : 1;
  picture.pixelsPerUnitY = aspect ? 5 : 1;
  return SaveUnderTimeName(folder, when, ".png",
                           [&](const std::filesystem::path& path) { WritePng(path.string(), picture); });
}

std::string TakeScreenshot(const Machine& m, const std::filesystem::path& folder, bool aspect, std::ostream& log,
                           ColourFilter filter) {
  if (folder.empty()) {
    log << "veltorune: no screenshot: no folder for it (set folder in the settings' [screenshots])\n";
    return "No screenshot: no folder for it";
  }
  // Nothing derived from std::exception leaves this function, so a full disk costs the player the
  // picture and not the game.
  try {
    const std::filesystem::path path = SaveScreenshot(m, folder, aspect, std::time(nullptr), filter);
    log << "veltorune: screenshot saved as " << EscapeForTerminal(path.string()) << "\n";
    return "Screenshot " + path.filename().string();
  } catch (const std::exception& e) {
    log << "veltorune: no screenshot: " << EscapeForTerminal(e.what()) << "\n";
    return "No screenshot: " + std::string(e.what());
  }
}

}  // namespace vr

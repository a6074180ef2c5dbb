// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/window_config.h"

#include <functional>

#include "hostkit/config_file.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

// A settings file is a few hundred bytes; anything this large is not one.
constexpr size_t kMaxSettingsBytes = 1 << 20;

// The file's text; empty when there is none. nullopt, with a warning, when
// something is there that cannot be read as one (too large, a folder, a
// FIFO: never waited on).
std::optional<std::string> ReadSettingsText(const std::filesystem::path& path, std::ostream& err) {
  try {
    std::vector<uint8_t> bytes = ReadRegularFile(path, kMaxSettingsBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const RegularFileError& e) {
    if (e.kind() == RegularFileError::Kind::Missing) return std::string();
    err << "veltorune: " << EscapeForTerminal(e.what()) << "; the window settings are the defaults\n";
    return std::nullopt;
  }
}

}  // namespace

void LoadWindowSettings(const UserEnvironment& env, const WindowOverrides& given, WindowOptions& options,
                        std::ostream& err) {
  WindowSettings file;
  auto path = WindowSettingsPath(env);
  if (path) {
    options.settingsFile = *path;
    std::error_code ec;
    options.firstStart = !std::filesystem::exists(*path, ec) && !ec;
    if (auto text = ReadSettingsText(*path, err)) {
      std::vector<SettingsWarning> warnings;
      file = ParseWindowSettings(*text, warnings);
      for (const auto& w : warnings)
        err << "veltorune: " << EscapeForTerminal(path->string() + ":" + std::to_string(w.line) + ": " + w.message)
            << "; the line is ignored\n";
    }
  }

  if (file.x && file.y && file.width && file.height)
    options.place = PixelRect{*file.x, *file.y, *file.width, *file.height};
  // A remembered size goes before the file's scale; --scale before both.
  options.scale = given.scale ? *given.scale : options.place ? 0 : file.scale.value_or(0);
  options.fullscreen = given.fullscreen || file.fullscreen.value_or(false);
  options.aspect = !given.noAspect && file.aspect.value_or(true);
  options.scaling = given.scaling ? *given.scaling : file.scaling.value_or(ScalingMode::Sharp);
  options.gamepad = file.gamepad;
  for (const KeyBinding& k : file.keys) options.keys.Bind(k);
  if (file.fastForward) options.fastForward = *file.fastForward;
  if (file.focusPause) options.focusPause = *file.focusPause;
  if (file.heldKeys) options.heldKeys = *file.heldKeys;
  if (file.colourFilter) options.colourFilter = *file.colourFilter;
  if (file.visualBell) options.visualBell = *file.visualBell;
  if (file.speech) options.speech = *file.speech;
  if (file.screenshotFiltered) options.screenshotFiltered = *file.screenshotFiltered;

  std::optional<std::filesystem::path> folder;
  if (!file.screenshotFolder.empty()) {
    folder = ExpandUserPath(file.screenshotFolder, env);
    // The file took only an absolute path or ~/...: what is left to fail
    // is a home folder that the environment does not name.
    if (!folder)
      err << "veltorune: "
          << EscapeForTerminal(path->string() + ":" + std::to_string(file.screenshotFolderLine) +
                               ": the screenshot folder " + file.screenshotFolder +
                               " is in the home folder, and HOME names none")
          << "; using the default\n";
  }
  if (!folder) folder = DefaultScreenshotFolder(env, &err);
  if (folder) options.screenshotFolder = *folder;
}

namespace {

// Rewrites the settings file through rewrite, creating it (and its folder)
// if need be; leaves it alone when nothing changes. false, with a warning
// on err starting with what, when it cannot be written.
bool RewriteSettingsFile(const std::filesystem::path& path, const std::function<std::string(std::string_view)>& rewrite,
                         const std::string& what, std::ostream& err) {
  std::optional<std::string> before = ReadSettingsText(path, err);
  if (!before) return false;
  const std::string after = rewrite(*before);
  if (after == *before) return true;
  try {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    WriteFileSafely(path, after);
    return true;
  } catch (const SafeWriteError& e) {
    err << "veltorune: " << what << ": " << EscapeForTerminal(e.what()) << "\n";
    return false;
  }
}

}  // namespace

void SaveRememberedWindow(const UserEnvironment& env, const RememberedWindow& window, std::ostream& err) {
  auto path = WindowSettingsPath(env);
  if (!path) return;
  RewriteSettingsFile(
      *path, [&window](std::string_view text) { return RememberWindow(text, window); },
      "the window's place is not remembered", err);
}

bool SaveSettingLines(const std::filesystem::path& path, std::string_view section,
                      const std::vector<SettingLine>& values, std::ostream& err) {
  if (path.empty()) return false;
  return RewriteSettingsFile(
      path, [&](std::string_view text) { return SetSettings(text, section, values); }, "the setting is not kept", err);
}

}  // namespace vr

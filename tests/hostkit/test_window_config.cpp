// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window's options from the settings file and the command line, what
// is written back at exit, and which remembered places are still usable.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "hostkit/window_config.h"
#include "test_folder.h"

namespace vr {
namespace {

class WindowConfig : public ::testing::Test {
 protected:
  UserEnvironment Env() const { return {"/nonexistent-home", folder_.Path().string(), "/data", ""}; }
  void WriteSettings(const std::string& text) { folder_.Write("veltorune/veltorune.ini", text); }
  WindowOptions Load(const WindowOverrides& given) {
    WindowOptions options;
    LoadWindowSettings(Env(), given, options, err_);
    return options;
  }
  test::TestFolder folder_;
  std::ostringstream err_;
};

TEST_F(WindowConfig, TheCommandLineGoesBeforeTheFile) {
  WriteSettings("[window]\nscale = 3\nfullscreen = false\naspect = true\nscaling = linear\n");
  struct Case {
    WindowOverrides given;
    int scale;
    bool fullscreen, aspect;
    ScalingMode scaling;
  } cases[] = {
      {{}, 3, false, true, ScalingMode::Linear},
      {{.scale = 5, .fullscreen = true, .noAspect = true, .scaling = ScalingMode::Nearest},
       5,
       true,
       false,
       ScalingMode::Nearest},
      {{.noAspect = true}, 3, false, false, ScalingMode::Linear},
  };
  for (const auto& c : cases) {
    WindowOptions o = Load(c.given);
    EXPECT_EQ(o.scale, c.scale);
    EXPECT_EQ(o.fullscreen, c.fullscreen);
    EXPECT_EQ(o.aspect, c.aspect);
    EXPECT_EQ(o.scaling, c.scaling);
  }
  EXPECT_EQ(err_.str(), "");
}

// The menu writes its changes where the file was read; the first start,
// with no file yet, says how to open the menu; heldkeys takes effect.
TEST_F(WindowConfig, TheFilesPlaceTheFirstStartAndHeldKeys) {
  WindowOptions fresh = Load({});
  EXPECT_EQ(fresh.settingsFile, folder_.Path() / "veltorune" / "veltorune.ini");
  EXPECT_TRUE(fresh.firstStart);
  EXPECT_EQ(fresh.heldKeys, HeldKeys::Original);
  WriteSettings("[window]\nheldkeys = smooth\n");
  WindowOptions again = Load({});
  EXPECT_FALSE(again.firstStart);
  EXPECT_EQ(again.heldKeys, HeldKeys::Smooth);
  WriteSettings("[window]\nheldkeys = fast\n");
  EXPECT_EQ(Load({}).heldKeys, HeldKeys::Original);
  EXPECT_NE(err_.str().find("heldkeys takes original or smooth, not \"fast\""), std::string::npos) << err_.str();
}

TEST_F(WindowConfig, ARememberedSizeGoesBeforeTheFilesScaleButNotBeforeTheCommandLine) {
  WriteSettings("[window]\nscale = 3\nx = 10\ny = 20\nwidth = 700\nheight = 500\n");
  WindowOptions o = Load({});
  EXPECT_EQ(o.scale, 0);
  ASSERT_TRUE(o.place);
  EXPECT_EQ(*o.place, (PixelRect{10, 20, 700, 500}));
  EXPECT_EQ(Load(WindowOverrides{.scale = 2}).scale, 2);
  // Half a place is no place.
  WriteSettings("[window]\nscale = 3\nx = 10\ny = 20\n");
  o = Load({});
  EXPECT_FALSE(o.place);
  EXPECT_EQ(o.scale, 3);
}

TEST_F(WindowConfig, DefaultsWarningsAndTheScreenshotFolder) {
  WindowOptions o = Load({});  // no file at all
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(o.scale, 0);
  EXPECT_TRUE(o.aspect);
  EXPECT_EQ(o.scaling, ScalingMode::Sharp);
  EXPECT_EQ(o.screenshotFolder, "/data/veltorune/screenshots");

  WriteSettings("[window]\nscale = big\n[gamepad]\nb = F9\n[screenshots]\nfolder = ~/shots\n");
  o = Load({});
  const std::string file = (folder_.Path() / "veltorune" / "veltorune.ini").string();
  EXPECT_EQ(err_.str(),
            "veltorune: " + file + ":2: scale takes a whole number from 1 to 16, not \"big\"; the line is ignored\n");
  EXPECT_EQ(KeyListText(o.gamepad.For(PadButton::B)), "F9");
  EXPECT_EQ(o.screenshotFolder, "/nonexistent-home/shots");

  // Something that is no settings file is not waited on nor read.
  err_.str("");
  std::filesystem::remove(folder_.Path() / "veltorune" / "veltorune.ini");
  ASSERT_EQ(::mkfifo((folder_.Path() / "veltorune" / "veltorune.ini").c_str(), 0600), 0);
  o = Load({});
  EXPECT_NE(err_.str().find("; the window settings are the defaults"), std::string::npos) << err_.str();
  EXPECT_EQ(o.scale, 0);
  std::filesystem::remove(folder_.Path() / "veltorune" / "veltorune.ini");

  err_.str("");
  WriteSettings("[screenshots]\n\nfolder = shots\n");
  o = Load({});
  EXPECT_NE(err_.str().find("veltorune.ini:3: the screenshot folder must be an absolute path or start with ~/, not "
                            "\"shots\"; the line is ignored"),
            std::string::npos)
      << err_.str();
  EXPECT_EQ(o.screenshotFolder, "/data/veltorune/screenshots");

  // ~/ with no home folder named: the default, and the line said.
  err_.str("");
  WriteSettings("[screenshots]\nfolder = ~/shots\n");
  UserEnvironment homeless = Env();
  homeless.home = "";
  LoadWindowSettings(homeless, {}, o, err_);
  EXPECT_NE(
      err_.str().find("veltorune.ini:2: the screenshot folder ~/shots is in the home folder, and HOME names none; "
                      "using the default"),
      std::string::npos)
      << err_.str();
  EXPECT_EQ(o.screenshotFolder, "/data/veltorune/screenshots");
}

TEST_F(WindowConfig, ExitWritesTheRememberedLinesAndOnlyWhenTheyChanged) {
  const RememberedWindow w{true, {5, 6, 640, 480}};
  SaveRememberedWindow(Env(), w, err_);
  const std::string first = folder_.Read("veltorune/veltorune.ini");
  EXPECT_NE(first.find("\nfullscreen = true\nx = 5\ny = 6\nwidth = 640\nheight = 480\n"), std::string::npos) << first;

  // Unchanged: the file is not written again (a write would put a new file
  // in its place).
  const auto inode = [&] {
    struct stat st {};
    ::stat((folder_.Path() / "veltorune" / "veltorune.ini").c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  SaveRememberedWindow(Env(), w, err_);
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(err_.str(), "");

  WriteSettings("; mine\n[window]\nscale = 2\n");
  SaveRememberedWindow(Env(), {false, {1, 2, 3, 4}}, err_);
  EXPECT_EQ(folder_.Read("veltorune/veltorune.ini"),
            "; mine\n[window]\nscale = 2\nfullscreen = false\nx = 1\ny = 2\nwidth = 3\nheight = 4\n");
  EXPECT_EQ(err_.str(), "");
}

TEST(WindowPlace, ARememberedPlaceMustStillBeOnAScreen) {
  const std::vector<PixelRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    PixelRect place;
    bool reachable;
  } cases[] = {
      {{100, 100, 640, 480}, true},    {{2500, 900, 640, 480}, true},  // on the second screen
      {{-600, 100, 640, 480}, true},                                   // mostly off the left edge, its top still there
      {{-620, 100, 640, 480}, false},                                  // less than a grip's width shows
      {{100, 1070, 640, 480}, false},                                  // only the top 10 lines show
      {{100, -20, 640, 480}, false},                                   // title bar above every screen
      {{3300, 100, 640, 480}, false},                                  // a screen that is gone
      {{1900, 1040, 640, 480}, false},                                 // a sliver of each
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceIsReachable(c.place, two), c.reachable) << c.place.x << "," << c.place.y;
  EXPECT_FALSE(PlaceIsReachable({0, 0, 640, 480}, {}));
}

// A remembered size opens no larger than the desktop it opens on (here
// 1888 x 1016 once the frame has room) and no smaller than the picture.
TEST(WindowPlace, ARememberedSizeIsFittedToTheDesktop) {
  struct Case {
    int w, h;
    bool aspect;
    int areaW, areaH;
    int fittedW, fittedH;
  } cases[] = {
      {1000, 750, true, 1888, 1016, 1000, 750},       {1888, 1016, true, 1888, 1016, 1888, 1016},  // exactly the area
      {1889, 1017, true, 1888, 1016, 1888, 1016},                                                  // one past it
      {100000, 100000, true, 1888, 1016, 1888, 1016},                                              // hand-written
      {16384, 16384, false, 1888, 1016, 1888, 1016},  {320, 240, true, 1888, 1016, 320, 240},      // the smallest
      {319, 239, true, 1888, 1016, 320, 240},         {320, 199, false, 1888, 1016, 320, 200},
      {640, 480, true, 200, 100, 320, 240},  // a desktop smaller than the picture
  };
  for (const auto& c : cases) {
    const PixelRect r = FitRememberedSize(c.w, c.h, c.areaW, c.areaH, c.aspect);
    EXPECT_EQ(r.w, c.fittedW) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.fittedH) << c.w << "x" << c.h;
  }
}

}  // namespace
}  // namespace vr

// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-tool web: a game folder as a static site, from the page folder
// of a browser build (here a stand-in with the same files): the game packed
// as the page unpacks it, the game's name in the page and its manifest,
// icons from the title picture, the offline copy naming every file, and a
// folder that check fails refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "machine/png_image.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

struct Site {
  TestFolder game, page, work;
  Site() {
    WriteCleanGame(game);
    for (const char* name :
         {"page.js", "page.css", "game-cells.js", "game-display.js", "game-link.js", "game-worker.js", "veltorune.js",
          "veltorune.wasm", "veltorune-worker.js", "veltorune-worker.wasm"})
      page.Write(name, std::string("// ") + name + "\n");
    page.Write("index.html", "<html><head><title>Veltorune - Demo</title></head></html>\n");
    page.Write("manifest.webmanifest", "{\n  \"name\": \"Veltorune - Demo\",\n  \"short_name\": \"Veltorune\",\n}\n");
    page.Write("sw.js", "var version = '@VERSION@';\nvar files = [@FILES@];\n");
  }
  std::string Out() const { return P(work, "site"); }
  ToolRun Run(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args{"web", "--page", page.Path().string()};
    // Extra options come after the fixture's own --page, so a case can pass --page again with an
    // empty value and have that one count. The two folders must stay last, game before output.
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(game.Path().string());
    args.push_back(Out());
    return RunTool(args);
  }
};

TEST(ToolWeb, PacksTheGameFolderAsThePageUnpacksIt) {
  Site s;
  // Makes the 17th file: the clean game has 16, namely preferences, font, four palettes, six
  // pictures, two maps, one event file and one item. The blank in its name tests the splitting of
  // the listing.
  s.game.Write("Data/read me.txt", "a file the game never reads, with a blank in its name");
  ToolRun r = s.Run();
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string data = s.work.Read("site/veltorune.data");
  // The listing, then the bytes in its order: the last file's bytes end the data.
  const std::string head = "VELTORUNE-DATA 1\n17\n";
  ASSERT_EQ(data.substr(0, head.size()), head);
  size_t at = head.size(), offset = 0;
  std::vector<std::pair<size_t, std::string>> files;
  for (int i = 0; i < 17; ++i) {
    // Each line of the listing is a size, a blank and a path. The first blank ends the size, so
    // further blanks belong to the path, as in "Data/read me.txt".
    const size_t end = data.find('\n', at), blank = data.find(' ', at);
    files.emplace_back(std::stoul(data.substr(at, blank - at)), data.substr(blank + 1, end - blank - 1));
    at = end + 1;
  }
  // The order goes by character code: "SPrefs.DAT" comes before "read me.txt" because capitals
  // sort before small letters.
  EXPECT_EQ(files.front().second, "Data/SPrefs.DAT");
  EXPECT_EQ(files.back().second, "Palettes/Title.PAL");
  for (const auto& [size, path] : files) {
    // After the loop, at stands on the first byte behind the listing, and each file begins where
    // the sizes before it add up to.
    EXPECT_EQ(data.substr(at + offset, size), s.game.Read(path)) << path;
    offset += size;
  }
  // No bytes may be left over, and none may be missing at the end.
  EXPECT_EQ(at + offset, data.size());
}

TEST(ToolWeb, NamesThePageAfterTheGameAndListsEveryFileForTheOfflineCopy) {
  Site s;
  ToolRun r = s.Run({"--title", "Ruins & \"Runes\" <2>"});
  ASSERT_EQ(r.code, 0) << r.err;
  // The page is HTML, so &, quotes and angle brackets become entities. The manifest is JSON, where
  // just the quotes need a backslash; entities there would show up in the name.
  EXPECT_EQ(s.work.Read("site/index.html"),
            "<html><head><title>Ruins &amp; &quot;Runes&quot; &lt;2&gt;</title></head></html>\n");
  EXPECT_EQ(s.work.Read("site/manifest.webmanifest"),
            "{\n  \"name\": \"Ruins & \\\"Runes\\\" <2>\",\n  \"short_name\": \"Ruins & \\\"Runes\\\" <2>\",\n}\n");
  const std::string worker = s.work.Read("site/sw.js");
  // Fifteen names: the twelve page files other than sw.js, the packed data and the two icons. The
  // worker does not list itself.
  EXPECT_NE(worker.find("var files = ['game-cells.js', 'game-display.js', 'game-link.js', 'game-worker.js', "
                        "'icon-192.png', 'icon-512.png', 'index.html', 'manifest.webmanifest', 'page.css', 'page.js', "
                        "'veltorune-worker.js', 'veltorune-worker.wasm', 'veltorune.data', 'veltorune.js', "
                        "'veltorune.wasm'];"),
            std::string::npos)
      << worker;
  // Any change to the game makes a new version of the offline copy.
  s.game.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "Changed"), Event(4, 4, "You found a", "3")}));
  ASSERT_EQ(s.Run({"--force", "--title", "Ruins & \"Runes\" <2>"}).code, 0);
  // Title and file names are the same as before, so the difference has to come from the version,
  // which must follow the contents of the game.
  EXPECT_NE(s.work.Read("site/sw.js"), worker);
  // Both marks must be gone, and neither replacement may bring in an "@" of its own.
  EXPECT_EQ(s.work.Read("site/sw.js").find("@"), std::string::npos);
}

TEST(ToolWeb, TheTitleDefaultsToTheFolderNameAndTheIconsComeFromTheTitlePicture) {
  Site s;
  ASSERT_EQ(s.Run().code, 0);
  const std::string folder = s.game.Path().filename().string();
  EXPECT_NE(s.work.Read("site/index.html").find("<title>" + folder + "</title>"), std::string::npos);
  for (int size : {192, 512}) {
    IndexedImage icon = ReadPng(P(s.work, "site/icon-" + std::to_string(size) + ".png"));
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
  }
}

TEST(ToolWeb, RefusesAFolderThatCheckFailsAndAPageFolderThatIsNotOne) {
  struct Case {
    const char* what;
    // Damages a fresh Site before the command runs; the folders can be changed through a const
    // Site. Cases that go wrong through their arguments leave it empty and use more instead.
    std::function<void(const Site&)> spoil;
    std::vector<std::string> more;
    const char* message;
  };
  const Case cases[] = {
      {"no font",
       [](const Site& s) { fs::remove(s.game.Path() / "Fonts/Veltor.FNT"); },
       {},
       "in the game folder; no site was written"},
      {"no page program",
       [](const Site& s) { fs::remove(s.page.Path() / "veltorune.wasm"); },
       {},
       "the page folder holds no veltorune.wasm"},
      {"no page given", [](const Site&) {}, {"--page", ""}, "web needs the page's files: --page DIR"},
      {"an offline worker without its blanks",
       [](const Site& s) { s.page.Write("sw.js", "var x;\n"); },
       {},
       "sw.js: holds no @VERSION@ and @FILES@"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Site s;
    c.spoil(s);
    ToolRun r = s.Run(c.more);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Holds for faults in the game, in the page folder and in the arguments alike: they are found
    // before the output folder is made.
    EXPECT_FALSE(fs::exists(s.Out()));
  }
}

}  // namespace
}  // namespace vr::test

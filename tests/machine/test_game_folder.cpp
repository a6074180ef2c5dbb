// The game folder's confinement: links are followed only while they stay
// inside the folder, for a file and for every folder on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "machine/errors.h"
#include "machine/game_folder.h"
#include "test_folder.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(GameFolderLinks, OnlyLinksThatStayInsideTheFolderAreFollowed) {
  struct Case {
    const char* what;
    const char* link;    // game path of the link
    const char* target;  // where it points: "OUT/..." outside the folder, else relative to the link
    const char* read;    // game path read through it
    int16_t error;       // 0: the read gives "inside"
  } cases[] = {
      {"file link out", "Maps/Town1.MAP", "OUT/secret.MAP", "Maps/Town1.MAP", err::FileNotFound},
      {"folder link out", "Maps", "OUT", "Maps/secret.MAP", err::PathNotFound},
      {"folder link out, deeper", "Data/Maps", "OUT", "Data/Maps/secret.MAP", err::PathNotFound},
      {"file link in", "Maps/Town1.MAP", "../Other/real.MAP", "Maps/Town1.MAP", 0},
      {"folder link in", "Maps", "Other", "Maps/real.MAP", 0},
  };
  for (const Case& c : cases) {
    TestFolder outside;
    outside.Write("secret.MAP", "outside");
    TestFolder game;
    game.Write("Other/real.MAP", "inside");
    game.Write("Data/keep", "");
    fs::path link = game.Path() / c.link;
    fs::create_directories(link.parent_path());
    std::string target = c.target;
    if (target.rfind("OUT", 0) == 0) target = outside.Path().string() + target.substr(3);
    fs::create_symlink(target, link);

    GameFolder folder(game.Path());
    if (c.error == 0) {
      EXPECT_EQ(AsText(folder.ReadAll(c.read)), "inside") << c.what;
    } else {
      EXPECT_EQ(ErrorOf([&] { folder.ReadAll(c.read); }), c.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace vr::test

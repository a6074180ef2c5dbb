/*
 * Checks the two text forms a headless run is driven by: key names, which must convert both ways,
 * and script lines with a time, an action and its argument. Bad input must give no key or raise a
 * ScriptError.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/script.h"

namespace vr {
namespace {

// Each pair is the character code, then the scan code. Keys that type no character have 0 first;
// the plain characters "a" and "#" have 0 second.
TEST(KeyNames, ParseAndNameRoundTrip) {
  struct Case {
    const char* name;
    BiosKey key;
  } cases[] = {
      {"Enter", {13, 28}},   {"Esc", {27, 1}},     {"Space", {32, 57}},  {"Up", {0, 72}},
      {"Down", {0, 80}},     {"Left", {0, 75}},    {"Right", {0, 77}},   {"F1", {0, 59}},
      {"F9", {0, 67}},       {"F10", {0, 68}},     {"F11", {0, 133}},    {"F12", {0, 134}},
      {"Shift+F1", {0, 84}}, {"Ctrl+F6", {0, 99}}, {"Alt+F1", {0, 104}}, {"Alt+F9", {0, 112}},
      {"Alt+F12", {0, 140}}, {"a", {'a', 0}},      {"#", {'#', 0}},
  };
  for (const auto& c : cases) {
    auto parsed = ParseKeyName(c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(*parsed, c.key) << c.name;
    EXPECT_EQ(KeyName(c.key), c.name);
  }
  EXPECT_FALSE(ParseKeyName("F13"));
  EXPECT_FALSE(ParseKeyName("Hyper+F1"));
  EXPECT_FALSE(ParseKeyName(""));
}

TEST(Script, ParsesTimesActionsAndComments) {
  auto lines = ParseScript(
      "# a comment\n"
      "100 key Enter\n"
      "+50 key a   # trailing comment\n"
      "\n"
      "+0 shot out.png\n"
      "400 text t.txt\r\n"
      "500 state s.json\n"
      "600 key #\n"
      "+10 quit\n");
  // The comment and the blank line yield no entry, which leaves seven.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].timeMs, 100);
  // A plus sign counts from the line before: 100 + 50 = 150.
  EXPECT_EQ(lines[1].timeMs, 150);
  EXPECT_EQ(lines[1].key, (BiosKey{'a', 0}));
  EXPECT_EQ(lines[2].action, ScriptLine::Action::Shot);
  EXPECT_EQ(lines[2].path, "out.png");
  // The exact match also shows that the carriage return is not kept in the path.
  EXPECT_EQ(lines[3].path, "t.txt");
  // Right after "key" the sign is the key itself, not the start of a comment.
  EXPECT_EQ(lines[5].key, (BiosKey{'#', 0}));
  EXPECT_EQ(lines[6].action, ScriptLine::Action::Quit);
  EXPECT_EQ(lines[6].timeMs, 610);
}

TEST(Script, RejectsBadLinesNamingThem) {
  // Besides unknown or missing words, an extra word and a time that runs backwards, 20 and then
  // 10, must be refused.
  const char* bad[] = {"x key Enter", "10 key Nope", "10 jump", "10 shot", "10 quit now",
                       "20 key a\n10 key b", "10"};
  for (const char* text : bad) {
    try {
      ParseScript(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("script line"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vr

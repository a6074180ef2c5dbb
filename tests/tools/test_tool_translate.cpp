// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-tool translate: gettext catalogues read and written byte for
// byte, a game folder's texts extracted, a translation brought up to date,
// and a translated game folder written only when every translation shows
// whole in the dialogue box with the game's own font.
#include <gtest/gtest.h>

#include <filesystem>

#include "po_file.h"
#include "tool_error.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;
using tool::PoFile;
using tool::ReadPo;
using tool::WritePo;

// Checks the translate command from both ends. The PoFile tests feed literal catalogues to ReadPo
// and WritePo, while the others run whole command lines against a small game folder. Those share
// the Translating struct, whose constructor writes the game and extracts game.pot; Translate then
// turns that template into de.po, and apply or update works on the result. A test that changes the
// game has to extract again before it updates, because update compares de.po with the template and
// not with the game. Expected messages are searched for as parts of the output, whereas files are
// mostly compared whole or by complete entries.
TEST(PoFile, WhatItWritesReadsBackAndWritesTheSameBytes) {
  const char* const catalogues[] = {
      // a header, a text on several lines of the box, flags and both comment kinds
      "# translator's note\n#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\"Content-Type: text/plain; "
      "charset=UTF-8\\n\"\n\n#. What the event says.\n#: Events/A.EVT:1\n#, max-length:131\nmsgctxt \"Events/A.EVT "
      "3,3\"\nmsgid \"\"\n\"one|\"\n\"two\"\nmsgstr \"\"\n\"eins|\"\n\"zwei\"\n",
      // escapes and a character above ASCII
      "msgctxt \"x\"\nmsgid \"say \\\"hi\\\"\\\\\\t\\n\"\nmsgstr \"sag \\\"grüß\\\"\"\n",
      // a fuzzy entry with its previous source, and an obsolete one with its own
      "#, fuzzy, max-length:18\n#| msgid \"Old\"\nmsgctxt \"a\"\nmsgid \"New\"\nmsgstr \"Neu\"\n\n# kept\n#~| msgid "
      "\"Was\"\n#~ msgctxt \"b\"\n#~ msgid \"\"\n#~ \"Gone|\"\n#~ \"away\"\n#~ msgstr \"Weg\"\n",
      // a control character as an octal escape (three digits at most, then a
      // digit of the text), and an empty translation
      "msgid \"bell\\0071\"\nmsgstr \"\"\n",
  };
  // The literals must already be in the form the writer gives, since the comparison is byte for
  // byte: a text holding | starts with an empty string and breaks after each |, as in "eins|" and
  // then "zwei".
  for (const char* text : catalogues) {
    SCOPED_TRACE(text);
    const PoFile po = ReadPo("t.po", text);
    EXPECT_EQ(WritePo(po), text);
    // Equal bytes alone would not show that the second reading gives the same entries, line
    // numbers and flags included where the entry comparison covers them.
    EXPECT_EQ(ReadPo("t.po", WritePo(po)).entries, po.entries);
  }
}

TEST(PoFile, TheEntriesReadAreWhatTheLinesSay) {
  // One live entry and one obsolete one, so that the fields filled from the "#," and "#|" lines
  // and from the "#~" prefix are looked at directly. The round trip above would also pass if text
  // landed in the wrong field both ways.
  const PoFile po = ReadPo("t.po",
                           "#, fuzzy\n#| msgid \"Old\"\nmsgctxt \"a\"\nmsgid \"New\"\nmsgstr \"Neu\"\n\n#~ msgid "
                           "\"gone\"\n#~ msgstr \"weg\"\n");
  // Fatal on purpose: the lines below index entries 0 and 1.
  ASSERT_EQ(po.entries.size(), 2u);
  EXPECT_TRUE(po.entries[0].HasFlag("fuzzy"));
  EXPECT_EQ(po.entries[0].previousId, "Old");
  EXPECT_EQ(po.entries[0].context, "a");
  EXPECT_EQ(po.entries[0].line, 5);  // the msgstr's line, which messages name
  EXPECT_TRUE(po.entries[1].obsolete);
  EXPECT_EQ(po.entries[1].str, "weg");
}

TEST(PoFile, WhatIsNoCatalogueIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"c\nmsgstr \"d\"\n", "t.po:line 4: a string without its closing quote"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n", "t.po:line 2: a plural entry"},
      {"msgid \"a\"\n\nmsgstr \"b\"\n", "t.po:line 1: an entry without msgstr"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n",
       "t.po:line 5: the same msgctxt and msgid as the entry at line 2"},
      {"msgid \"a\" x\nmsgstr \"b\"\n", "t.po:line 1: text after the string's closing quote"},
      {"msgtxt \"a\"\n", "t.po:line 1: \"msgtxt\" is neither a comment nor msgctxt, msgid or msgstr"},
  };
  for (const Case& c : cases) {
    try {
      ReadPo("t.po", c.text);
      // Reached when ReadPo accepts the text. Without it a catalogue that is wrongly accepted
      // would pass, as no exception means no comparison.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const tool::ToolError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// A clean game whose font has no glyph for "~" and "q" (and one of a single
// ink cell for "^"), with its texts' template extracted.
struct Translating {
  // Two separate folders, because apply refuses an output that lies inside the game folder.
  // Template, catalogue and translated game all go to work.
  TestFolder game, work;
  Translating() {
    WriteCleanGame(game);
    auto font = SampleGlyphs();
    // Clearing all 81 cells is what makes a glyph missing for these tests: SampleGlyphs gives
    // every character from 30 to 255 some ink. The tests rely on "~" being character 126 and "q"
    // character 113.
    for (int ch : {'~', 'q', '^'})
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) (*font)(ch, c, r) = 0;
    (*font)('^', 9, 9) = 1;  // a glyph of one ink cell, its last
    game.Write("Fonts/Veltor.FNT", EncodeFont(*font));
    ToolRun r = RunTool({"translate", "extract", Game(), Pot()});
    // A constructor cannot use the fatal ASSERT macros, so a failed extraction is recorded here
    // and the test goes on to fail at its own steps as well.
    EXPECT_EQ(r.code, 0) << r.err;
  }
  std::string Game() const { return game.Path().string(); }
  std::string Pot() const { return P(work, "game.pot"); }
  std::string Po() const { return P(work, "de.po"); }
  std::string Out() const { return P(work, "out"); }
  // The template with each msgstr "" after the given msgctxt replaced.
  void Translate(const std::vector<std::pair<std::string, std::string>>& entries,
                 const std::string& fuzzyContext = "") const {
    // Starts from the template each time and writes de.po anew, so a second call does not add to
    // the first. The texts go in raw: a quote or backslash has to arrive already escaped as the
    // .po format wants it.
    std::string po = work.Read("game.pot");
    for (const auto& [context, text] : entries) {
      // The closing quote belongs to the search: without it "Events/Town1.EVT 3,3" would also
      // match the id of a second event on that cell, which ends in "3,3 #2".
      size_t at = po.find("msgctxt \"" + context + "\"");
      EXPECT_NE(at, std::string::npos) << context;
      at = po.find("msgstr \"\"", at);
      // 9 is the length of msgstr "" with its blank and both quotes, so the whole empty
      // translation is replaced.
      po.replace(at, 9, "msgstr \"" + text + "\"");
      if (context == fuzzyContext) {
        // Searches backwards from the msgstr, which finds the flag line of this same entry, as
        // flags stand above the msgctxt. Replacing the two characters "#," turns "#,
        // max-length:131" into "#, fuzzy, max-length:131".
        size_t flags = po.rfind("#, max-length", at);
        po.replace(flags, 2, "#, fuzzy,");
      }
    }
    work.Write("de.po", po);
  }
  // The line of the msgstr after the msgctxt in de.po.
  int LineOf(const std::string& context) const {
    // Reads de.po as it stands at the time of the call, so Translate has to come first. The
    // newlines before the msgstr plus one give its line, the same line that the reader stores for
    // an entry and that the messages name.
    const std::string po = work.Read("de.po");
    size_t at = po.find("msgstr", po.find("msgctxt \"" + context + "\""));
    return static_cast<int>(std::count(po.begin(), po.begin() + static_cast<long>(at), '\n')) + 1;
  }
};

TEST(TranslateExtract, EveryTextBecomesAnEntryWithItsIdPlaceAndLimit) {
  Translating t;
  // The template was written by the constructor. Its limits agree with the box: four lines of 32
  // characters and the three | between them make 131, and a name of 18 fits "Couldn't get " and
  // "!" into one line, 13 + 18 + 1 = 32.
  const std::string pot = t.work.Read("game.pot");
  for (const char* expected :
       {"#: Events/Town1.EVT:1\n#, max-length:131\nmsgctxt \"Events/Town1.EVT 3,3\"\nmsgid \"\"\n\"CAULYN: "
        "Hello`|\"\n\" "
        "there!\"\nmsgstr \"\"\n",
        "#: Events/Town1.EVT:2\n#, max-length:131\nmsgctxt \"Events/Town1.EVT 4,4\"\nmsgid \"You found a\"\n",
        "#: Items/Item3.ITM:1\n#, max-length:18\nmsgctxt \"Items/Item3.ITM\"\nmsgid \"Potion\"\n",
        "gives item 3: the game shows this, a blank, the item's name (Items/Item3.ITM) and \"!\"."})
    EXPECT_NE(pot.find(expected), std::string::npos) << expected << "\nin\n" << pot;
  // An extra check by gettext's own program where it is installed; without it the test still
  // passes on the comparisons above.
  if (OnPath("msgfmt")) {
    EXPECT_EQ(Spawn({"msgfmt", "--check", "-o", "/dev/null", t.Pot()}, {}), 0);
  }
}

TEST(TranslateExtract, TheCommandsOfTwoWordsAreNamedByBoth) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"translate"}, {"translate", "import"}}) {
    ToolRun r = RunTool(args);
    // A command line that names no known command gives 2, unlike the refusals further down, which
    // give 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("translate takes one of: extract, update, apply"), std::string::npos) << r.err;
  }
  EXPECT_NE(RunTool({"help", "translate", "update"}).out.find("usage: veltorune-tool translate update LANG.po NEW.pot"),
            std::string::npos);
}

TEST(TranslateExtract, TwoEventsOfOneCellGetTwoIds) {
  Translating t;
  t.game.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "first"), Event(3, 3, "second")}));
  // The constructor has already written a game.pot with other texts, hence --force. The first
  // event of a cell keeps the plain id, so adding a second one behind it leaves the first one's
  // translation attached.
  ASSERT_EQ(RunTool({"translate", "extract", "--force", t.Game(), t.Pot()}).code, 0);
  const std::string pot = t.work.Read("game.pot");
  EXPECT_NE(pot.find("msgctxt \"Events/Town1.EVT 3,3\"\nmsgid \"first\""), std::string::npos) << pot;
  EXPECT_NE(pot.find("msgctxt \"Events/Town1.EVT 3,3 #2\"\nmsgid \"second\""), std::string::npos) << pot;
}

TEST(TranslateApply, WritesTheTranslatedFolderAndCountsWhatKeepsItsSource) {
  Translating t;
  // Three texts are in the clean game, and all three get a translation, but the one at 4,4 is
  // flagged fuzzy. That gives the count below: 2 translated, 1 fuzzy, 0 untranslated.
  t.Translate({{"Events/Town1.EVT 3,3", "CAULYN: Hallo`|ihr!"},
               {"Events/Town1.EVT 4,4", "Du fandest"},
               {"Items/Item3.ITM", "Trank, gross"}},
              "Events/Town1.EVT 4,4");
  ToolRun r = RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("2 texts translated; 1 fuzzy, 0 untranslated"), std::string::npos) << r.out;
  // The fuzzy entry keeps its source; a comma in a name is quoted so that it reads back.
  EXPECT_EQ(t.work.Read("out/Events/Town1.EVT"),
            EncodeEvents({Event(3, 3, "CAULYN: Hallo`|ihr!"), Event(4, 4, "You found a", "3")}));
  EXPECT_EQ(t.work.Read("out/Items/Item3.ITM"), EncodeItem({"Trank, gross", 1, 0}));
  // Files without texts have to arrive byte for byte; one file stands for each of four kinds.
  for (const char* same : {"Maps/Town1.MAP", "Fonts/Veltor.FNT", "Data/SPrefs.DAT", "Images/Tiles2.GPX"})
    EXPECT_EQ(t.work.Read(std::string("out/") + same), t.game.Read(same)) << same;
  EXPECT_EQ(RunTool({"check", t.Out()}).code, 0);
  // Applied again: the same files, so nothing to refuse.
  EXPECT_EQ(RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()}).code, 0);
}

TEST(TranslateApply, RefusesWhatTheBoxCannotShowNamingTheLineAndShowingTheBox) {
  struct Case {
    const char* what;
    const char* context;
    const char* text;
    std::vector<const char*> said;  // besides the .po's line
  };
  const std::string line32(32, 'x'), line33(33, 'x');
  // The lengths are those of the message as the game puts it together. "Du fandest ganz unten im
  // Fass den" has 33 characters, and a blank, "Potion" and "!" make it 41. "Heiltrank der Alten"
  // has 19, and "Couldn't get " with "!" adds 14, which makes 33. In the picture of the box,
  // "Hallo ~ da" has 10 characters and so gets 11 blanks on either side, with a blank where the
  // glyph is missing.
  const Case cases[] = {
      {"33 characters",
       "Events/Town1.EVT 3,3",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|ok",
       {"line 1 is 33 characters long; the box holds 32", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"}},
      {"five lines", "Events/Town1.EVT 3,3", "a|b|c|d|e", {"it has 5 lines; the box shows 4"}},
      {"a glyph the font lacks",
       "Events/Town1.EVT 3,3",
       "Hallo ~ da",
       {"line 1 needs glyphs the font lacks: \"~\" (character 126)", "|           Hallo   da           |"}},
      {"a character no byte holds", "Events/Town1.EVT 3,3", "5 \xe2\x82\xac", {"holds a character above U+00FF"}},
      {"a quote in a text that needs quotes",
       "Events/Town1.EVT 3,3",
       "Sag, \\\"hallo\\\"",
       {"cannot be written into its file: the text needs quotes", "also holds a double quote"}},
      {"a quote in a name that needs quotes",
       "Items/Item3.ITM",
       "Trank, \\\"gross\\\"",
       {"cannot be written into its file: an item name that needs quotes can't hold a quote"}},
      {"a message too long with its item",
       "Events/Town1.EVT 4,4",
       "Du fandest ganz unten im Fass den",
       {"line 1 is 41 characters long", "Du fandest ganz unten im Fass den Potion!"}},
      {"a name too long for the full bag",
       "Items/Item3.ITM",
       "Heiltrank der Alten",
       {"in the message when the party carries too much", "line 1 is 33 characters long"}},
      {"a name without glyphs in the message of an event",
       "Items/Item3.ITM",
       "quaqua",
       {"needs glyphs the font lacks: \"q\" (character 113)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new pair of folders for each case, so that the check for a missing output folder cannot be
    // disturbed by an earlier case.
    Translating t;
    t.Translate({{c.context, c.text}});
    ToolRun r = RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()});
    EXPECT_EQ(r.code, 1);
    // The reported line is worked out from de.po rather than written into the cases, so they stay
    // valid when the template's layout changes.
    EXPECT_NE(r.err.find(t.Po() + ":" + std::to_string(t.LineOf(c.context)) + ": the translation of " + c.context),
              std::string::npos)
        << r.err;
    for (const char* s : c.said) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\nin\n" << r.err;
    EXPECT_NE(r.err.find("refused; nothing was written"), std::string::npos) << r.err;
    // One bad text stops the whole run: not even the folder is created, although the other texts
    // of the game could have been written.
    EXPECT_FALSE(fs::exists(t.Out()));
  }
}

TEST(TranslateApply, TheBoxsLastLineAndLastCharacterFit) {
  Translating t;
  // Both limits are met exactly. The event has four lines, the fourth being 31 x and a "^", whose
  // single ink cell is the last one of the last character, so a box cut short by even one cell
  // would lose it. The name of 18 gives 13 + 18 + 1 = 32 characters in "Couldn't get ...!".
  t.Translate(
      {{"Events/Town1.EVT 3,3", "a|b|c|" + std::string(31, 'x') + "^"}, {"Items/Item3.ITM", std::string(18, 'x')}});
  ToolRun r = RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()});
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(TranslateApply, ANameTranslatedAloneIsCheckedInTheMessagesOfItsEvents) {
  Translating t;
  // The event's own text stays untranslated. It has 30 characters, so with a blank, "Heiltrank"
  // and "!" the message has 30 + 1 + 9 + 1 = 41. The fault is reported at the name's line, since
  // that is the translation that was changed.
  t.game.Write("Events/Town1.EVT",
               EncodeEvents({Event(3, 3, "Hi"), Event(4, 4, "Deep in the barrel you found a", "3")}));
  ASSERT_EQ(RunTool({"translate", "extract", "--force", t.Game(), t.Pot()}).code, 0);
  t.Translate({{"Items/Item3.ITM", "Heiltrank"}});  // "Couldn't get Heiltrank!" fits
  ToolRun r = RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find(t.Po() + ":" + std::to_string(t.LineOf("Items/Item3.ITM")) +
                       ": the translation of Items/Item3.ITM does not show whole in the dialogue box in the message "
                       "of the event Events/Town1.EVT 4,4 that gives it:\nline 1 is 41 characters long"),
            std::string::npos)
      << r.err;
}

TEST(TranslateApply, NeverWritesIntoTheGameFolder) {
  Translating t;
  t.Translate({{"Events/Town1.EVT 3,3", "Hallo"}});
  const std::string before = t.game.Read("Events/Town1.EVT");
  // The game folder itself, a folder inside it, and the same two places spelled with a trailing
  // slash or a "/./": a plain comparison of the path strings would miss some of these. --force is
  // given each time to show that it does not lift the rule.
  const std::pair<std::string, std::string> cases[] = {{t.Game(), t.Game()},
                                                       {t.Game(), P(t.game, "de")},
                                                       {t.Game() + "/", P(t.game, "de")},
                                                       {t.Game(), t.Game() + "/./de"}};
  for (const auto& [game, out] : cases) {
    ToolRun r = RunTool({"translate", "apply", "--force", game, t.Po(), out});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("lies in the game folder"), std::string::npos) << r.err;
  }
  EXPECT_EQ(t.game.Read("Events/Town1.EVT"), before);
}

TEST(TranslateUpdate, KeepsTranslationsMarksChangedSourcesFuzzyAndKeepsWhatWent) {
  Translating t;
  // The text at 4,4 is left untranslated on purpose; it decides the counts below.
  t.Translate({{"Events/Town1.EVT 3,3", "CAULYN: Hallo`|ihr!"}, {"Items/Item3.ITM", "Trank"}});
  // The game changes: the greeting is rewritten, the item event moves to
  // another cell, a new event comes, and item 3 is gone.
  t.game.Write("Events/Town1.EVT",
               EncodeEvents({Event(3, 3, "CAULYN: Hi`| all!"), Event(5, 4, "You found a", "3"), Event(9, 9, "New")}));
  fs::remove(t.game.Path() / "Items/Item3.ITM");
  ASSERT_EQ(RunTool({"translate", "extract", "--force", t.Game(), t.Pot()}).code, 0);
  t.work.Write("de-before.po", t.work.Read("de.po"));
  ToolRun r = RunTool({"translate", "update", t.Po(), t.Pot()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The greeting at 3,3 is the changed source. The events at 5,4 and 9,9 are new: 5,4 has the text
  // that stood at 4,4, but there was no translation to take over. Item 3 is the one that went; the
  // untranslated 4,4 is gone too but is not counted.
  EXPECT_NE(r.out.find("0 entries as before, 1 with a changed source (marked fuzzy), 0 taken from the same source "
                       "elsewhere, 2 new, 1 no longer in the template"),
            std::string::npos)
      << r.out;
  const std::string po = t.work.Read("de.po");
  // The old source is kept in "#|" lines above the msgctxt and the old translation stays in the
  // msgstr, so a translator sees what changed.
  EXPECT_NE(po.find("#, fuzzy, max-length:131\n#| msgid \"\"\n#| \"CAULYN: Hello`|\"\n#| \" there!\"\nmsgctxt "
                    "\"Events/Town1.EVT 3,3\"\nmsgid \"\"\n\"CAULYN: Hi`|\"\n\" all!\"\nmsgstr \"\"\n\"CAULYN: "
                    "Hallo`|\"\n\"ihr!\"\n"),
            std::string::npos)
      << po;
  EXPECT_NE(po.find("#~ msgctxt \"Items/Item3.ITM\"\n#~ msgid \"Potion\"\n#~ msgstr \"Trank\"\n"), std::string::npos)
      << po;
  if (OnPath("msgfmt")) {
    EXPECT_EQ(Spawn({"msgfmt", "--check", "-o", "/dev/null", t.Po()}, {}), 0);
  }
  // Once more: nothing changes.
  ASSERT_EQ(RunTool({"translate", "update", t.Po(), t.Pot()}).code, 0);
  // Updating has to be repeatable: a second run must neither add another fuzzy flag nor replace
  // the previous source, nor drop the obsolete entry.
  EXPECT_EQ(t.work.Read("de.po"), po);
  // The fuzzy translation keeps the source in the game.
  r = RunTool({"translate", "apply", t.Game(), t.Po(), t.Out()});
  ASSERT_EQ(r.code, 0) << r.err;
  // The three live entries are one fuzzy and two untranslated. The obsolete name is in none of the
  // counts.
  EXPECT_NE(r.out.find("0 texts translated; 1 fuzzy, 2 untranslated"), std::string::npos) << r.out;
  EXPECT_EQ(t.work.Read("out/Events/Town1.EVT"), t.game.Read("Events/Town1.EVT"));
}

TEST(TranslateUpdate, NeverWritesOverTheTemplate) {
  Translating t;
  const std::string pot = t.work.Read("game.pot");
  // The first argument is the file update rewrites, so naming the template twice would make it
  // overwrite its own input.
  ToolRun r = RunTool({"translate", "update", t.Pot(), t.Pot()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is also an input of the command"), std::string::npos) << r.err;
  EXPECT_EQ(t.work.Read("game.pot"), pot);
}

TEST(TranslateUpdate, TheSameTextOnAnotherCellTakesItsTranslation) {
  Translating t;
  t.game.Write("Events/Town1.EVT",
               EncodeEvents({Event(3, 3, "Hi"), Event(5, 5, "Hi"), Event(4, 4, "You found a", "3")}));
  ASSERT_EQ(RunTool({"translate", "extract", "--force", t.Game(), t.Pot()}).code, 0);
  // Translated after the extraction, so de.po already has an entry for 5,5, with an empty msgstr.
  // Update has to fill such an entry as well as entries that are new to the catalogue.
  t.Translate({{"Events/Town1.EVT 3,3", "Hallo"}});
  ToolRun r = RunTool({"translate", "update", t.Po(), t.Pot()});
  ASSERT_EQ(r.code, 0) << r.err;
  // Four entries in all: 5,5 takes "Hallo" from 3,3, and the other three stay as they were, empty
  // ones included.
  EXPECT_NE(r.out.find("3 entries as before, 0 with a changed source (marked fuzzy), 1 taken from the same source"),
            std::string::npos)
      << r.out;
  EXPECT_NE(t.work.Read("de.po").find("msgctxt \"Events/Town1.EVT 5,5\"\nmsgid \"Hi\"\nmsgstr \"Hallo\""),
            std::string::npos);
}

TEST(TranslateUpdate, AMovedTextTakesItsTranslation) {
  Translating t;
  // Translated before the game changes, unlike in the test above: de.po knows the text under 4,4,
  // the new template under 6,6. The match is therefore made by the source text, not by the id.
  t.Translate({{"Events/Town1.EVT 4,4", "Du fandest"}});
  t.game.Write("Events/Town1.EVT",
               EncodeEvents({Event(3, 3, "CAULYN: Hello`| there!"), Event(6, 6, "You found a", "3")}));
  ASSERT_EQ(RunTool({"translate", "extract", "--force", t.Game(), t.Pot()}).code, 0);
  ToolRun r = RunTool({"translate", "update", t.Po(), t.Pot()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("1 taken from the same source elsewhere"), std::string::npos) << r.out;
  EXPECT_NE(t.work.Read("de.po").find("msgctxt \"Events/Town1.EVT 6,6\"\nmsgid \"You found a\"\nmsgstr \"Du fandest\""),
            std::string::npos);
}

}  // namespace
}  // namespace vr::test

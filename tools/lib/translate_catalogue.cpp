// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "translate_catalogue.h"

#include <map>
#include <set>

#include "dialogue_fit.h"
#include "game_files.h"
#include "party/items.h"
#include "text_codec.h"

namespace vr::tool {

namespace {

// "Couldn't get " + name + "!" on one line of the box.
const size_t kItemNameMaxLength = kDialogueWidth - NotGotItemMessage("").size();

// Repeats the box's limits in words, while the max-length flag comes from kDialogueMaxLength, so a
// change of the limits has to be made here by hand as well.
const char* const kBoxRule =
    "The box shows at most 4 lines of at most 32 characters; \"|\" starts a new line and \"`\" shows as a comma.";

std::string Cell(const std::string& path, const EventRecord& e) {
  return "column " + std::to_string(NumberFromText(e.column)) + ", row " + std::to_string(e.row) + " of " +
         ShownPath(path);
}

// For a dialogue or an item message, text.file is an index into eventFiles and text.record one
// into that file's records; the item name case uses neither.
PoEntry EntryOf(const GameTexts& t, const GameText& text) {
  PoEntry e;
  e.context = text.id;
  // Translation::Apply converts the folder's text with the same function and compares it with this
  // id, so both places must keep the same conversion.
  e.id = BytesAsUtf8(text.source);
  e.references.push_back(ShownPath(text.gamePath) + ":" + std::to_string(text.line));
  switch (text.kind) {
    case GameText::Kind::Dialogue: {
      const EventFileTexts& f = t.eventFiles[text.file];
      e.extractedComments.push_back("What the event at " + Cell(f.gamePath, f.records[text.record]) + " says.");
      e.extractedComments.push_back(kBoxRule);
      e.flags.push_back("max-length:" + std::to_string(kDialogueMaxLength));
      break;
    }
    case GameText::Kind::ItemMessage: {
      const EventFileTexts& f = t.eventFiles[text.file];
      e.extractedComments.push_back("The event at " + Cell(f.gamePath, f.records[text.record]) + " gives item " +
                                    std::to_string(text.itemNo) + ": the game shows this, a blank, the item's name (" +
                                    ShownPath(ItemPath(text.itemNo)) + ") and \"!\".");
      e.extractedComments.push_back(kBoxRule);
      e.flags.push_back("max-length:" + std::to_string(kDialogueMaxLength));
      break;
    }
    case GameText::Kind::ItemName:
      e.extractedComments.push_back("The name of item " + std::to_string(text.itemNo) +
                                    ". The game shows \"<message> <name>!\" when the party gets it, and \"" +
                                    NotGotItemMessage("<name>") +
                                    "\" (in English: the game's own words) when the "
                                    "party carries too much; " +
                                    std::to_string(kItemNameMaxLength) + " characters fit the box's line.");
      // The limit comes from the message about carrying too much: its own words and the name share
      // one line of the box.
      e.flags.push_back("max-length:" + std::to_string(kItemNameMaxLength));
      break;
  }
  return e;
}

PoEntry Header(const std::string& project) {
  PoEntry h;
  h.translatorComments = {" Texts of the game folder " + project + ", for translation.",
                          " Make LANG.po from it with msginit, Poedit or Weblate, and a translated game",
                          " folder with: veltorune-tool translate apply GAMEDIR LANG.po OUT_GAMEDIR"};
  // By gettext's custom a header whose fields are still to be filled in is marked fuzzy.
  h.flags.push_back("fuzzy");
  h.str = "Project-Id-Version: " + project +
          "\n"
          "Report-Msgid-Bugs-To: \n"
          "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
          "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
          "Language-Team: LANGUAGE <LL@li.org>\n"
          "Language: \n"
          "MIME-Version: 1.0\n"
          "Content-Type: text/plain; charset=UTF-8\n"
          "Content-Transfer-Encoding: 8bit\n"
          "X-Generator: veltorune-tool\n";
  return h;
}

using Key = std::pair<std::string, std::string>;  // msgctxt, msgid
// An entry without a context gets the same key as one with an empty context.
Key KeyOf(const PoEntry& e) { return {e.context.value_or(""), e.id}; }

}  // namespace

PoFile MakeTemplate(const GameTexts& texts, const std::string& project) {
  PoFile pot;
  pot.entries.push_back(Header(project));
  for (const GameText& text : texts.texts) pot.entries.push_back(EntryOf(texts, text));
  return pot;
}

// Works in three passes: index the entries of po, build one entry for each text of pot, then
// append what is left over. The counts are added to those passed in, so the caller starts them at
// zero.
PoFile MergeTranslations(const PoFile& po, const PoFile& pot, MergeCount& count) {
  // These tables and the set used below hold pointers into po.entries, which does not change here;
  // an entry is known by its address.
  std::map<Key, const PoEntry*> exact;
  std::map<std::string, const PoEntry*> byContext, bySource;
  for (const PoEntry& e : po.entries) {
    if (e.IsHeader()) continue;
    // A live entry is preferred to an obsolete one of the same key.
    auto prefer = [&e](auto& table, const auto& key) {
      // Among entries of equal standing the first in the file wins.
      auto [it, fresh] = table.try_emplace(key, &e);
      if (!fresh && it->second->obsolete && !e.obsolete) it->second = &e;
    };
    prefer(exact, KeyOf(e));
    if (e.context) prefer(byContext, *e.context);
    // Only a finished translation may be lent to another id, though the lender may be an obsolete
    // entry.
    if (!e.str.empty() && !e.HasFlag("fuzzy")) prefer(bySource, e.id);
  }

  PoFile out;
  for (const PoEntry& e : po.entries)
    if (e.IsHeader()) out.entries.push_back(e);
  std::set<const PoEntry*> used;
  for (const PoEntry& t : pot.entries) {
    if (t.IsHeader()) {
      if (out.entries.empty()) out.entries.push_back(t);
      continue;
    }
    PoEntry e = t;
    // The template's flags come back at the end of the loop, without fuzzy. Until then a fuzzy
    // flag on e means that this merge put it there.
    e.flags.clear();
    const PoEntry* old = nullptr;
    // Each template text raises one counter, and the steps below redirect this pointer. An exact
    // match that is untranslated can still go from kept to moved.
    size_t* counted = &count.added;
    if (auto it = exact.find(KeyOf(t)); it != exact.end()) {
      old = it->second;
      e.str = old->str;
      e.previousContext = old->previousContext;
      e.previousId = old->previousId;
      if (old->HasFlag("fuzzy")) e.flags.push_back("fuzzy");
      counted = &count.kept;
    } else if (auto it2 = t.context ? byContext.find(*t.context) : byContext.end(); it2 != byContext.end()) {
      old = it2->second;
      if (!old->str.empty()) {
        e.str = old->str;
        // A translation that was fuzzy already keeps its older previous source, the one it was
        // made for. If A was translated, then became B and now C, the entry still shows A.
        e.previousId = old->HasFlag("fuzzy") && old->previousId ? old->previousId : old->id;
        e.flags.push_back("fuzzy");
        counted = &count.changed;
      }
    }
    // An untranslated text takes the translation of the same source
    // elsewhere: an event moved, or the same line on another cell.
    if (e.str.empty() && !e.HasFlag("fuzzy")) {
      if (auto it3 = bySource.find(t.id); it3 != bySource.end()) {
        e.str = it3->second->str;
        counted = &count.moved;
      }
    }
    ++*counted;
    if (old) {
      // The lender of a moved translation is not marked as used, so it ends up obsolete if its own
      // id is gone.
      used.insert(old);
      e.translatorComments = old->translatorComments;
    }
    for (const std::string& f : t.flags)
      if (f != "fuzzy") e.flags.push_back(f);
    out.entries.push_back(std::move(e));
  }
  // What the template no longer holds stays in the file, out of use.
  for (const PoEntry& e : po.entries) {
    // An untranslated leftover is dropped, as it has no translation to keep.
    if (e.IsHeader() || used.count(&e) || e.str.empty()) continue;
    PoEntry gone = e;
    gone.obsolete = true;
    gone.line = 0;
    out.entries.push_back(std::move(gone));
    // Counts just the entries that become obsolete in this merge, not those that were so before.
    count.obsolete += e.obsolete ? 0 : 1;
  }
  return out;
}

}  // namespace vr::tool

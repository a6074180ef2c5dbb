// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// translate extract, update and apply: a game folder's texts through the
// tools translators use, and back into a translated game folder.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "base/game.h"
#include "commands.h"
#include "dialogue_fit.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/terminal_text.h"
#include "replace_guard.h"
#include "text/font.h"
#include "tool_error.h"
#include "text_codec.h"
#include "translate_catalogue.h"
#include "world/field_text.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

PoFile ReadPoFile(const std::string& path) {
  std::vector<uint8_t> bytes = ReadHostFile(path);
  return ReadPo(path, std::string(bytes.begin(), bytes.end()));
}

std::unique_ptr<FontGlyphTable> ReadGameFont(const std::string& gameDir) {
  auto font = std::make_unique<FontGlyphTable>();
  std::vector<uint8_t> bytes = ReadGameFile(GameFolder(gameDir), kFontPath);
  // ReadFontFields fills the table in place, but ReadFields hands back what its reader returns, so
  // the lambda gives it a 0 that goes unused.
  ReadFields(ShownPath(kFontPath), bytes, [&font](FieldReader& r) { return ReadFontFields(r, *font), 0; });
  return font;
}

// How one text of the folder fares in the translation.
enum class Outcome { Translated, Fuzzy, Untranslated, Missing };

struct Applied {
  const GameText* text = nullptr;
  const PoEntry* entry = nullptr;  // nullptr when the .po has no entry for it
  Outcome outcome = Outcome::Missing;
  std::string shown;  // the translation in the game's bytes, or the source
};

// A text as the translation leaves it; refusals go to faults.
class Translation {
 public:
  // The index of entries must be complete before Apply looks texts up in it. Live entries with a
  // context are taken, and the first of several with the same id wins. The texts and the font are
  // kept by reference and the entries by pointer, so all three must outlive this object. Faults
  // can arise here already, before CheckBoxes.
  Translation(const std::string& poPath, const PoFile& po, const GameTexts& texts, const FontGlyphTable& font)
      : poPath_(poPath), texts_(texts), font_(font) {
    for (const PoEntry& e : po.entries)
      if (!e.IsHeader() && !e.obsolete && e.context) entries_.try_emplace(*e.context, &e);
    for (const GameText& t : texts.texts) applied_.push_back(Apply(t));
  }

  const std::vector<Applied>& Texts() const { return applied_; }
  const std::vector<std::string>& Faults() const { return faults_; }
  // The .po's entries that no text of the folder has.
  size_t Unmatched() const {
    // An id counts as matched even when its source differs; such a text is Missing instead.
    size_t n = 0;
    std::set<std::string> ids;
    for (const GameText& t : texts_.texts) ids.insert(t.id);
    for (const auto& [id, e] : entries_) n += ids.count(id) ? 0 : 1;
    return n;
  }

  // The name an item shows under the translation.
  std::string ItemName(int16_t itemNo) const {
    // Falls back to the name in the item's file when that name is not among the texts, and to an
    // empty string when there is no such item.
    for (const Applied& a : applied_)
      if (a.text->kind == GameText::Kind::ItemName && a.text->itemNo == itemNo) return a.shown;
    for (const ItemFileTexts& f : texts_.items)
      if (f.itemNo == itemNo) return f.item.name;
    return "";
  }

  // Every text the player reads in a box, checked where a translation
  // takes part in it.
  void CheckBoxes() {
    // Needs the outcomes of all texts, because a message is judged together with its item's name,
    // which may stand later in the list. Source words are not judged unless a translated part
    // joins them.
    for (const Applied& a : applied_) {
      if (a.text->kind == GameText::Kind::Dialogue && a.outcome == Outcome::Translated) Check(a, a.shown, "");
      if (a.text->kind == GameText::Kind::ItemName && a.outcome == Outcome::Translated)
        Check(a, NotGotItemMessage(a.shown), " in the message when the party carries too much");
      if (a.text->kind != GameText::Kind::ItemMessage) continue;
      const Applied* name = NameOf(a.text->itemNo);
      const bool prefixed = a.outcome == Outcome::Translated;
      const bool named = name && name->outcome == Outcome::Translated;
      if (!prefixed && !named) continue;
      const std::string message = GotItemMessage(a.shown, ItemName(a.text->itemNo));
      // The blame goes to the message's entry if that is translated, otherwise to the name's. When
      // an untranslated message meets a translated name too long for the line, the fault names the
      // item's entry and mentions the event. The name is not null then, since named was true.
      Check(prefixed ? a : *name, message,
            prefixed ? "" : " in the message of the event " + a.text->id + " that gives it");
    }
  }

 private:
  Applied Apply(const GameText& t) {
    // Starts as Missing with the source text. What is shown changes only after a successful
    // conversion below, so the other outcomes leave the game's own words in place.
    Applied a{&t, nullptr, Outcome::Missing, t.source};
    auto it = entries_.find(t.id);
    // The entry's source must be the folder's text; a translation made for other words is left
    // unused.
    if (it == entries_.end() || it->second->id != BytesAsUtf8(t.source)) return a;
    a.entry = it->second;
    // Tested before the flag, so a fuzzy entry with no translation counts as untranslated.
    if (a.entry->str.empty()) {
      a.outcome = Outcome::Untranslated;
    } else if (a.entry->HasFlag("fuzzy")) {
      a.outcome = Outcome::Fuzzy;
    } else if (std::optional<std::string> bytes = Utf8ToBytes(a.entry->str)) {
      a.outcome = Outcome::Translated;
      a.shown = *bytes;
      RefuseBrokenFields(a);
    } else {
      // The outcome stays Missing although there is an entry, but the fault makes TranslateApply
      // stop before anything is written.
      Fault(a, "holds a character above U+00FF, and the game's texts are single bytes (U+0000..U+00FF)\n");
    }
    return a;
  }

  const Applied* NameOf(int16_t itemNo) const {
    for (const Applied& a : applied_)
      if (a.text->kind == GameText::Kind::ItemName && a.text->itemNo == itemNo) return &a;
    return nullptr;
  }

  // The field reader must give the text back as it was written.
  void RefuseBrokenFields(const Applied& a) {
    // A trial run: the encoding is done for its exceptions and the result is dropped. The item is
    // a copy, so the texts read from the folder keep their own name.
    try {
      if (a.text->kind == GameText::Kind::ItemName) {
        ItemRecord item = texts_.items[a.text->file].item;
        item.name = a.shown;
        EncodeItem(item);
      } else {
        EncodeStringField(a.shown, FieldKind::Free, "the text");
      }
    } catch (const std::invalid_argument& e) {
      Fault(a, "cannot be written into its file: " + std::string(e.what()) + "\n");
    }
  }

  void Check(const Applied& a, const std::string& shown, const std::string& where) {
    // A glyph missing from an item's name is the name's fault, not the message's.
    std::string faults = DialogueFaults(shown, font_, a.shown);
    if (faults.empty()) return;
    Fault(a, "does not show whole in the dialogue box" + where + ":\n" + faults);
  }

  // The text in what must bring its own line end, as TranslateApply prints the faults one after
  // the other as they are.
  void Fault(const Applied& a, const std::string& what) {
    const std::string place = a.entry ? poPath_ + ":" + std::to_string(a.entry->line) : poPath_;
    faults_.push_back(EscapeForTerminal(place + ": the translation of " + a.text->id + " ") + what);
  }

  std::string poPath_;
  const GameTexts& texts_;
  const FontGlyphTable& font_;
  std::map<std::string, const PoEntry*> entries_;
  std::vector<Applied> applied_;
  std::vector<std::string> faults_;
};

// The translated event and item files, by their path in the folder.
std::map<std::string, std::string> TranslatedFiles(const GameTexts& texts, const Translation& tr) {
  // Works on copies and returns just the files with at least one translated text; TranslateApply
  // copies the others byte for byte. The sets hold indexes, so a file with several translations is
  // encoded once.
  std::vector<EventFileTexts> events = texts.eventFiles;
  std::vector<ItemFileTexts> items = texts.items;
  std::set<size_t> changedEvents, changedItems;
  for (const Applied& a : tr.Texts()) {
    if (a.outcome != Outcome::Translated) continue;
    if (a.text->kind == GameText::Kind::ItemName) {
      items[a.text->file].item.name = a.shown;
      changedItems.insert(a.text->file);
    } else {
      events[a.text->file].records[a.text->record].text = a.shown;
      changedEvents.insert(a.text->file);
    }
  }
  std::map<std::string, std::string> files;
  // TranslateApply puts its own paths in upper case before it looks them up here, so the letter
  // case on disk does not matter.
  for (size_t i : changedEvents) files[UpperCase(ShownPath(events[i].gamePath))] = EncodeEvents(events[i].records);
  for (size_t i : changedItems) files[UpperCase(ShownPath(items[i].gamePath))] = EncodeItem(items[i].item);
  return files;
}

std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void TranslateExtract(const Console& c, const std::string& gameDir, const std::string& pot) {
  const GameTexts texts = ReadGameTexts(gameDir);
  OutputSet out;
  AddOutput(c, out, pot, WritePo(MakeTemplate(texts, FolderName(gameDir))));
  out.Commit();
  c.out << pot << ": " << Count(texts.texts.size(), "text", "texts") << " of " << gameDir << "\n";
}

void TranslateUpdate(const Console& c, const std::string& po, const std::string& pot) {
  MergeCount n;
  // Both files are read and merged in memory before the output set is made, so po can be rewritten
  // in place.
  PoFile merged = MergeTranslations(ReadPoFile(po), ReadPoFile(pot), n);
  OutputSet out;
  out.ReadFrom(pot);
  out.Add(po, WritePo(merged));  // the translation itself is what update rewrites
  out.Commit();
  c.out << po << ": " << Count(n.kept, "entry", "entries") << " as before, " << n.changed << " with a changed source ("
        << "marked fuzzy), " << n.moved << " taken from the same source elsewhere, " << n.added << " new, "
        << n.obsolete << " no longer in the template (kept as obsolete)\n";
}

// Reads and checks the whole translation before the first folder is made, so a refused one leaves
// nothing behind.
void TranslateApply(const Console& c, const std::string& gameDir, const std::string& poPath,
                    const std::string& outDir) {
  const GameTexts texts = ReadGameTexts(gameDir);
  const std::unique_ptr<FontGlyphTable> font = ReadGameFont(gameDir);
  const PoFile po = ReadPoFile(poPath);
  Translation tr(poPath, po, texts, *font);
  tr.CheckBoxes();
  if (!tr.Faults().empty()) {
    // Prints all the faults before giving up, so that one run shows everything there is to
    // correct.
    for (const std::string& f : tr.Faults()) c.err << f;
    throw ToolError(poPath + ": " + Count(tr.Faults().size(), "translation is", "translations are") +
                    " refused; nothing was written");
  }
  RefuseOutputInside(gameDir, outDir, "translated game folder");

  const std::map<std::string, std::string> translated = TranslatedFiles(texts, tr);
  OutputSet out;
  out.ReadFrom(poPath);
  std::set<fs::path> folders;
  for (const fs::path& rel : GameFolderFiles(c.err, gameDir)) {
    const fs::path source = fs::path(gameDir) / rel;
    out.ReadFrom(source);
    // Collects each folder above the file: a/b/c gives a/b and a. The set sorts a before a/b, so a
    // parent is made before what it holds.
    for (fs::path p = rel.parent_path(); !p.empty(); p = p.parent_path()) folders.insert(p);
    auto it = translated.find(UpperCase(rel.generic_string()));
    AddOutput(c, out, fs::path(outDir) / rel, it != translated.end() ? ToBytes(it->second) : ReadHostFile(source));
  }
  // The folders are made first, and removed again when nothing could be put in them.
  std::vector<fs::path> made;
  auto makeFolder = [&made](const fs::path& dir) {
    std::error_code ec;
    // A folder that was there before is not put in made, so the cleanup leaves it alone.
    // create_directory makes a single level, so the parent of outDir must exist.
    if (fs::is_directory(dir, ec)) return;
    if (!fs::create_directory(dir, ec)) throw ToolError(dir.string() + ": cannot create the folder: " + ec.message());
    made.push_back(dir);
  };
  try {
    makeFolder(outDir);
    for (const fs::path& rel : folders) makeFolder(fs::path(outDir) / rel);
    out.Commit();
  } catch (const ToolError&) {
    std::error_code ec;
    // Backwards, so that inner folders go before the ones around them. remove does not take a
    // folder that still holds something, and the error code keeps a failure here from hiding the
    // first error.
    for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
    throw;
  }

  // One counter for each Outcome, indexed by its value; a new outcome needs a larger array.
  size_t counts[4] = {};
  for (const Applied& a : tr.Texts()) ++counts[static_cast<int>(a.outcome)];
  c.out << outDir << ": " << Count(counts[0], "text", "texts") << " translated; "
        << counts[static_cast<int>(Outcome::Fuzzy)] << " fuzzy, " << counts[static_cast<int>(Outcome::Untranslated)]
        << " untranslated and " << counts[static_cast<int>(Outcome::Missing)]
        << " not in the translation (or with another source there) keep their source text";
  if (size_t stale = tr.Unmatched()) c.out << "; " << Count(stale, "entry", "entries") << " of the .po match no text";
  c.out << "\n";
  // Fuzzy and untranslated texts wait for the translator, so they alone bring no hint about
  // updating the file.
  if (counts[static_cast<int>(Outcome::Missing)] || tr.Unmatched())
    c.out << "(veltorune-tool translate extract and translate update bring the .po up to date)\n";
}

}  // namespace vr::tool

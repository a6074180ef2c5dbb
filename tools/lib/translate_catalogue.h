// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game folder's texts as a gettext template, and a translation merged
// with a newer template.
#pragma once

#include <string>

#include "game_texts.h"
#include "po_file.h"

namespace vr::tool {

// One entry a text (in UTF-8, byte b as U+00bb: text_codec.h), with its id as msgctxt, the file and line as the
// reference, what it is and the box's limits as comments, and its longest
// length as the flag max-length that translation tools enforce.
PoFile MakeTemplate(const GameTexts& texts, const std::string& project);

struct MergeCount {
  size_t kept = 0, changed = 0, moved = 0, added = 0, obsolete = 0;
};

// The template's entries, in its order, with the translations of po: an
// entry of the same id and source keeps its translation; one whose source
// changed keeps it, marked fuzzy with the previous source; a source met
// under another id (an event moved) takes its translation. The entries of
// po that the template no longer has stay, as obsolete entries at the end.
PoFile MergeTranslations(const PoFile& po, const PoFile& pot, MergeCount& count);

}  // namespace vr::tool

// Compiled by the CTest enum_tables_refuse_a_missing_row, which expects the
// build to stop with the table's message: a value added to an enum and
// forgotten in its name table, and a switch that lacks it, as a developer
// adding a host action would leave them.
#include <array>
#include <string_view>

#include "machine/enum_table.h"

namespace vr {

enum class Action { Fullscreen, Screenshot, Menu };

struct ActionName {
  Action action;
  std::string_view name;
};
inline constexpr std::array<ActionName, kEnumCount<Action>> kActionNames{{
    {Action::Fullscreen, "fullscreen"},
    {Action::Screenshot, "screenshot"},
}};
static_assert(RowsFollowEnum<Action>(kActionNames, &ActionName::action),
              "kActionNames needs one row for every Action, in the enum's order");

int Handle(Action a) {
  switch (a) {
    case Action::Fullscreen: return 1;
    case Action::Screenshot: return 2;
  }
  return 0;
}

}  // namespace vr

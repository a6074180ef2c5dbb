#include "hostkit/host_actions.h"

namespace vr {

namespace {

bool Holds(HeldWith held, KeyModifiers mods) {
  switch (held) {
    case HeldWith::Anything: return true;
    case HeldWith::Alt: return mods.alt;
  }
  return false;
}

}  // namespace

std::optional<HostAction> HostActionOf(HostKey key, KeyModifiers mods) {
  for (const HostActionKey& entry : kHostActionKeys)
    if (entry.key == key && Holds(entry.held, mods)) return entry.action;
  return std::nullopt;
}

}  // namespace vr

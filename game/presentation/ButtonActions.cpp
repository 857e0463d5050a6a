/*
 * Keeps a list of named callbacks, each tied to an owning component, and runs them by name.
 */
#include "game/presentation/ButtonActions.h"

#include <algorithm>

namespace game {

void ButtonActions::Add(std::string name, engine::Component& owner, Action action) {
    // Dropping the old entry first keeps names unique, so Find, which stops at the first live
    // match, cannot return a replaced action.
    std::erase_if(entries, [&name](const Entry& e) { return e.name == name; });
    entries.push_back({std::move(name), &owner, std::move(action)});
}

const ButtonActions::Entry* ButtonActions::Find(std::string_view name) const {
    for (const Entry& e : entries)
        if (e.name == name && e.owner.IsAlive()) return &e;
    return nullptr;
}

bool ButtonActions::Has(std::string_view name) const { return Find(name) != nullptr; }

bool ButtonActions::Run(std::string_view name, int index) const {
    const Entry* entry = Find(name);
    if (!entry) return false;
    // A copy: the action may add or replace actions while it runs.
    const Action action = entry->action;
    action(index);
    return true;
}

}  // namespace game

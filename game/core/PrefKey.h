#pragma once

#include <string_view>

namespace game {

// The name of one stored preference and the type of its value (int or float). The name is
// what the preference file holds, so once shipped it never changes. Database declares every
// key and is the only code that reads or writes them.
template <class T>
struct PrefKey {
    std::string_view name;
};

}  // namespace game

#include "game/units/UnitData.h"

#include <algorithm>

#include "engine/scene/Entity.h"

namespace game {

const std::string& UnitData::Name() const { return GetEntity().Name(); }

const std::string& UnitData::ShownName(size_t language) const {
    if (names.empty()) return Name();
    return names[std::min(language, names.size() - 1)];
}

}  // namespace game

#pragma once

// Components with a field of every kind content files use, for the content harnesses: what
// the game's registrations are made of, without linking the game.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateRef.h"

namespace fuzz {

enum class Stance { Idle, Guard, Charge };

struct Limb {
    std::string bone;
    float mass = 1.0f;
    engine::Ref<engine::Entity> anchor;
};

class Mark : public engine::Component {
public:
    RAGTAG_COMPONENT(Mark)
    int hp = 10;
};

class Rig : public engine::Component {
public:
    RAGTAG_COMPONENT(Rig)
    int level = 1;
    float speed = 1.0f;
    double weight = 0.0;
    bool flying = false;
    std::string title;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Stance stance = Stance::Idle;
    std::vector<float> weights;
    std::vector<std::vector<int>> grid;
    engine::Ref<engine::Entity> focus;
    engine::Ref<Mark> mark;
    std::vector<engine::Ref<Mark>> marks;
    std::vector<Limb> limbs;
    engine::TemplateRef part;
};

inline void RegisterFuzzComponents(engine::ComponentRegistry& registry) {
    registry.RegisterStruct<Limb>("Limb")
        .Field("bone", &Limb::bone, engine::Required())
        .Field("mass", &Limb::mass, engine::InRange(0.001, 1000.0))
        .Field("anchor", &Limb::anchor);
    registry.Register<Mark>().Field("hp", &Mark::hp, engine::InRange(0, 1000));
    registry.Register<Rig>()
        .Field("level", &Rig::level)
        .Field("speed", &Rig::speed)
        .Field("weight", &Rig::weight)
        .Field("flying", &Rig::flying)
        .Field("title", &Rig::title)
        .Field("size", &Rig::size)
        .Field("offset", &Rig::offset, engine::InRange(-1000.0, 1000.0))
        .Field("colour", &Rig::colour)
        .Field("turn", &Rig::turn)
        .Field("stance", &Rig::stance)
        .Field("weights", &Rig::weights)
        .Field("grid", &Rig::grid)
        .Field("focus", &Rig::focus)
        .Field("mark", &Rig::mark)
        .Field("marks", &Rig::marks)
        .Field("limbs", &Rig::limbs)
        .Field("part", &Rig::part);
}

}  // namespace fuzz

namespace engine {
template <>
struct EnumNames<fuzz::Stance> {
    static constexpr std::array<std::string_view, 3> names = {"idle", "guard", "charge"};
};
}  // namespace engine

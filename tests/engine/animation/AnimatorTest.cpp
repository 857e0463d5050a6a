// The animator on a bare skeleton of plain transforms: parameters by name, a walk cycle whose
// phase follows the distance its speed source covers (whatever the frame times) with strides
// scaled to the body, blending back to the exact rest pose, and the one-shot gestures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace {

using engine::Animator;
using engine::Entity;

constexpr float FRAME = 1.0f / 60.0f;

// A humanoid skeleton `size` times the standard one (hip 1 m above the feet), its forearms
// bent forward at rest, and a speed source the test moves by hand.
struct Skeleton {
    engine::World world{engine::WorldConfig{}};
    Entity* root = world.CreateEntity("Unit");
    Entity* source = world.CreateEntity("Hip");
    Animator* animator = root->AddComponent<Animator>();
    std::vector<Entity*> bones;  // every bone the animator has
    std::vector<glm::quat> rest;
    Entity *thighL, *thighR, *shinL, *shinR, *upperArmL, *upperArmR;

    explicit Skeleton(float size = 1.0f) {
        Entity* rig = world.CreateEntity("Rig", root);
        Entity* hip = Bone("Hip", rig, {0, 1, 0});
        Entity* chest = Bone("Chest", hip, {0, 0.38f, 0});
        animator->chest = chest;
        animator->head = Bone("Head", chest, {0, 0.43f, 0});
        upperArmL = Bone("UpperArmL", chest, {0, 0.02f, -0.28f});
        upperArmR = Bone("UpperArmR", chest, {0, 0.02f, 0.28f});
        animator->upperArmL = upperArmL;
        animator->upperArmR = upperArmR;
        for (Entity* arm : {upperArmL, upperArmR}) {
            Entity* fore = Bone("Forearm", arm, {0.13f, -0.19f, 0});
            fore->SetLocalRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 0, 1)));
            (arm == upperArmL ? animator->forearmL : animator->forearmR) = fore;
        }
        thighL = Bone("ThighL", hip, {0, -0.285f, -0.11f});
        thighR = Bone("ThighR", hip, {0, -0.285f, 0.11f});
        shinL = Bone("ShinL", thighL, {0, -0.435f, 0});
        shinR = Bone("ShinR", thighR, {0, -0.435f, 0});
        animator->thighL = thighL;
        animator->thighR = thighR;
        animator->shinL = shinL;
        animator->shinR = shinR;
        animator->speedSource = source;
        rig->SetLocalScale(glm::vec3(size));
        source->SetWorldPosition({0, size, 0});
        for (Entity* b : bones) rest.push_back(b->LocalRotation());
    }
    Entity* Bone(const char* name, Entity* parent, glm::vec3 at) {
        Entity* e = world.CreateEntity(name, parent);
        e->SetLocalPosition(at);
        bones.push_back(e);
        return e;
    }
    // Runs frames of `dt` seconds while the source moves at `velocity` (m/s).
    void Walk(float seconds, glm::vec3 velocity, float dt = FRAME) {
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i) {
            source->SetWorldPosition(source->WorldPosition() + velocity * dt);
            world.RunFrame(dt);
        }
    }
    bool AtRest() const {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i]->LocalRotation() != rest[i]) return false;
        return true;
    }
};

// How far a rotation swings a hanging bone forward, about the body's side axis, degrees.
float ForwardSwing(const glm::quat& rotation) {
    const glm::vec3 down = rotation * glm::vec3(0, -1, 0);
    return glm::degrees(std::atan2(down.x, -down.y));
}
float ForwardSwing(const Entity& bone) { return ForwardSwing(bone.LocalRotation()); }
// How far the shin trails its thigh, degrees.
float KneeBend(const Entity& thigh, const Entity& shin) {
    return ForwardSwing(thigh) - ForwardSwing(thigh.LocalRotation() * shin.LocalRotation());
}

float Wrapped(float phase) { return phase - std::floor(phase); }

TEST(Animator, KeepsEveryFlagAndCueByNameKnownOrNot) {
    Skeleton s;
    s.world.RunFrame(FRAME);
    EXPECT_FALSE(s.animator->Flag("Walk"));
    EXPECT_LT(s.animator->SinceCue("Skill"), 0.0);
    for (const char* name : {"Walk", "Run", "Crouch"}) {
        s.animator->SetFlag(name, true);
        EXPECT_TRUE(s.animator->Flag(name)) << name;
        s.animator->SetFlag(name, false);
        EXPECT_FALSE(s.animator->Flag(name)) << name;
    }
    s.animator->SetFlag("Run", true);
    s.animator->Cue("Taunt");
    s.world.RunFrame(0.1f);
    EXPECT_TRUE(s.animator->Flag("Run"));
    EXPECT_NEAR(s.animator->SinceCue("Taunt"), 0.1, 1e-6);
    EXPECT_TRUE(s.AtRest());  // names it has no clip for move nothing
}

TEST(Animator, WalkPhaseFollowsTheDistanceCoveredWithStridesScaledToTheBody) {
    struct Case {
        float size;
        glm::vec3 velocity;
        float dt;
    };
    const Case cases[] = {
        {1.0f, {2.0f, 0.0f, 0.0f}, FRAME},        {1.0f, {0.0f, 0.0f, -2.0f}, 1.0f / 144.0f},
        {1.0f, {1.2f, 3.0f, 1.6f}, 1.0f / 30.0f},  // rising: only the horizontal 2 m/s counts
        {2.0f, {2.0f, 0.0f, 0.0f}, FRAME},        {0.7f, {-1.0f, 0.0f, 1.0f}, FRAME},
        {1.0f, {6.0f, 0.0f, 0.0f}, FRAME},  // faster than the most cycles a second: longer strides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " dt " << c.dt);
        Skeleton s(c.size);
        s.animator->SetFlag("Walk", true);
        s.world.RunFrame(c.dt);  // started: the source's first reading
        EXPECT_NEAR(s.animator->CycleLength(), 1.6f * c.size, 1e-4f);
        const float seconds = 1.3f;
        s.Walk(seconds, c.velocity, c.dt);
        const float covered =
            glm::length(glm::vec2(c.velocity.x, c.velocity.z)) * float(int(seconds / c.dt + 0.5f)) * c.dt;
        const float cadence = 1.4f;  // the animator's default most cycles per second
        const float wanted =
            Wrapped(std::min(covered / (1.6f * c.size), cadence * float(int(seconds / c.dt + 0.5f)) * c.dt));
        const float error = std::abs(s.animator->WalkPhase() - wanted);
        EXPECT_LT(std::min(error, 1.0f - error), 1e-3f);
        EXPECT_NEAR(s.animator->MeasuredSpeed(), glm::length(glm::vec2(c.velocity.x, c.velocity.z)), 0.01f);
        EXPECT_FLOAT_EQ(s.animator->WalkWeight(), 1.0f);
    }
}

TEST(Animator, WalkSwingsTheLegsInTurnBendsTheForwardKneeAndSwingsTheArmsAgainstTheLegs) {
    Skeleton s;
    s.animator->SetFlag("Walk", true);
    s.Walk(1.0f, {2.0f, 0, 0});  // blended in, swinging fully
    float thighMin = 180, thighMax = -180;
    float bendForward = 0, bendBack = 0;  // the left knee while its leg swings forward, back
    int opposedLegs = 0, opposedArms = 0, samples = 0;
    float lastThigh = ForwardSwing(*s.thighL);
    for (int i = 0; i < 120; ++i) {
        s.Walk(FRAME, {2.0f, 0, 0});
        const float thigh = ForwardSwing(*s.thighL);
        thighMin = std::min(thighMin, thigh);
        thighMax = std::max(thighMax, thigh);
        float& bend = thigh > lastThigh ? bendForward : bendBack;
        bend = std::max(bend, KneeBend(*s.thighL, *s.shinL));
        lastThigh = thigh;
        if (std::abs(thigh) > 5.0f) {
            ++samples;
            opposedLegs += thigh * ForwardSwing(*s.thighR) < 0.0f ? 1 : 0;
            opposedArms += thigh * ForwardSwing(*s.upperArmL) < 0.0f ? 1 : 0;
        }
    }
    EXPECT_GT(thighMax - thighMin, 40.0f);
    EXPECT_NEAR(thighMax, -thighMin, 3.0f);
    EXPECT_GT(samples, 60);
    EXPECT_EQ(opposedLegs, samples);  // one leg forward while the other is back
    EXPECT_EQ(opposedArms, samples);  // the left arm back while the left leg is forward
    EXPECT_GT(bendForward, 35.0f);    // the shin trails the thigh: a bent knee on the forward swing
    EXPECT_LT(bendBack, bendForward - 20.0f);
}

TEST(Animator, WalkBlendsOutToTheExactRestPoseAndStandsStillWithoutSpeed) {
    Skeleton s;
    s.animator->SetFlag("Walk", true);
    s.Walk(1.0f, {2.0f, 0, 0});
    const float swinging = std::abs(ForwardSwing(*s.thighL) - ForwardSwing(*s.thighR));
    s.animator->SetFlag("Walk", false);
    s.Walk(0.1f, {2.0f, 0, 0});
    EXPECT_FALSE(s.AtRest());
    EXPECT_GT(s.animator->WalkWeight(), 0.0f);
    EXPECT_LT(s.animator->WalkWeight(), 1.0f);
    s.Walk(0.12f, {2.0f, 0, 0});
    EXPECT_GT(swinging, 5.0f);
    EXPECT_TRUE(s.AtRest());

    // Walk on without moving: the legs stay down and the phase stands.
    Skeleton still;
    still.animator->SetFlag("Walk", true);
    still.Walk(1.0f, {0, 0, 0});
    EXPECT_FLOAT_EQ(still.animator->WalkPhase(), 0.0f);
    EXPECT_LT(std::abs(ForwardSwing(*still.thighL)), 0.5f);
    EXPECT_LT(std::abs(ForwardSwing(*still.upperArmR)), 0.5f);
}

TEST(Animator, GesturesRaiseTheirArmsThenLeaveTheRestPose) {
    // Where each hanging upper arm points (its down axis in the body's axes) mid-gesture.
    struct Case {
        const char* cue;
        float at;        // seconds after the cue
        float length;    // seconds until the rest pose is back
        glm::vec3 armR;  // wanted direction of the right upper arm; zero: at rest
        glm::vec3 armL;
    };
    const Case cases[] = {
        {"Skill", 0.22f, 0.6f, {0.5f, 0.87f, 0.0f}, {}},                  // raised overhead, slightly forward
        {"Skill", 0.42f, 0.6f, {0.57f, -0.82f, 0.0f}, {}},                // struck down and forward
        {"Point", 0.4f, 0.8f, {0.996f, -0.087f, 0.0f}, {}},               // straight forward
        {"Show", 0.4f, 0.8f, {0.0f, 0.87f, 0.5f}, {0.0f, 0.87f, -0.5f}},  // both overhead in a V
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cue << " at " << c.at);
        Skeleton s;
        s.world.RunFrame(FRAME);
        s.animator->Cue(c.cue);
        s.Walk(c.at, {});
        for (auto [arm, wanted] : {std::pair{s.upperArmR, c.armR}, std::pair{s.upperArmL, c.armL}}) {
            const glm::vec3 points = arm->LocalRotation() * glm::vec3(0, -1, 0);
            if (wanted == glm::vec3(0.0f))
                EXPECT_LT(points.y, -0.999f) << arm->Name();  // hangs down
            else
                EXPECT_GT(glm::dot(points, glm::normalize(wanted)), std::cos(glm::radians(8.0f))) << arm->Name();
        }
        s.Walk(c.length - c.at + 2 * FRAME, {});
        EXPECT_TRUE(s.AtRest());
    }
}

TEST(Animator, AGestureOverTheWalkTakesItsArmAndLeavesTheLegsWalking) {
    Skeleton s;
    s.animator->SetFlag("Walk", true);
    s.Walk(1.0f, {2.0f, 0, 0});
    s.animator->Cue("Point");
    s.Walk(0.3f, {2.0f, 0, 0});
    float armMin = 180, armMax = -180, legMin = 180, legMax = -180;
    for (int i = 0; i < 20; ++i) {
        s.Walk(FRAME, {2.0f, 0, 0});
        armMin = std::min(armMin, ForwardSwing(*s.upperArmR));
        armMax = std::max(armMax, ForwardSwing(*s.upperArmR));
        legMin = std::min(legMin, ForwardSwing(*s.thighL));
        legMax = std::max(legMax, ForwardSwing(*s.thighL));
    }
    EXPECT_NEAR(armMin, 85.0f, 1.0f);  // held out forward
    EXPECT_NEAR(armMax, 85.0f, 1.0f);
    EXPECT_GT(legMax - legMin, 10.0f);  // still striding
    // Cued again, it starts over.
    s.animator->Cue("Point");
    s.Walk(0.6f, {2.0f, 0, 0});
    EXPECT_NEAR(ForwardSwing(*s.upperArmR), 85.0f, 1.0f);
}

}  // namespace

#include "engine/render/RegisterRenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/LineVisual.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Skin.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
// The names follow the order of PrimitiveMesh, from Box at 0 to Plane at 5, so a change to the
// enum's order or length needs the same change here. The specialization must be declared before
// the first code that would instantiate EnumNames for this type, hence its place above the
// registration.
template <>
struct EnumNames<render::PrimitiveMesh> {
    static constexpr const char* names[] = {"Box", "Sphere", "Capsule", "Cylinder", "Cone", "Plane"};
};
}  // namespace engine

namespace engine::render {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.RegisterStruct<Material>("Material")
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("roughness", &Material::roughness);
    registry.RegisterStruct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count);

    registry.Register<Camera>()
        .Field("verticalFov", &Camera::verticalFov)
        .Field("nearPlane", &Camera::nearPlane)
        .Field("farPlane", &Camera::farPlane);
    registry.Register<Skin>().Field("bones", &Skin::bones).Field("parts", &Skin::parts);
    registry.Register<MeshVisual>()
        .Field("mesh", &MeshVisual::mesh)
        .Field("materials", &MeshVisual::materials)
        .Field("slot", &MeshVisual::slot)
        .Field("slotsFrom", &MeshVisual::slotsFrom)
        .Field("castShadows", &MeshVisual::castShadows);
    registry.Register<DirectionalLight>()
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("shadows", &DirectionalLight::shadows)
        .Field("shadowDistance", &DirectionalLight::shadowDistance);
    registry.Register<Environment>()
        .Field("skyTop", &Environment::skyTop)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("skyBottom", &Environment::skyBottom)
        .Field("ambientSky", &Environment::ambientSky)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd);
    registry.Register<SpriteVisual>()
        .Field("color", &SpriteVisual::color)
        .Field("size", &SpriteVisual::size)
        .Field("texture", &SpriteVisual::texture);
    registry.Register<ParticleSystem>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnEnable", &ParticleSystem::playOnEnable)
        .Field("rate", &ParticleSystem::rate)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedSpread", &ParticleSystem::startSpeedSpread)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("lifetimeSpread", &ParticleSystem::lifetimeSpread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("emitRadius", &ParticleSystem::emitRadius)
        .Field("additive", &ParticleSystem::additive);
    registry.Register<TrailVisual>()
        .Field("time", &TrailVisual::time)
        .Field("width", &TrailVisual::width)
        .Field("endWidth", &TrailVisual::endWidth)
        .Field("minDistance", &TrailVisual::minDistance)
        .Field("emitting", &TrailVisual::emitting)
        .Field("color", &TrailVisual::color)
        .Field("endColor", &TrailVisual::endColor);
    registry.Register<LineVisual>()
        .Field("start", &LineVisual::start)
        .Field("end", &LineVisual::end)
        .Field("worldSpace", &LineVisual::worldSpace)
        .Field("width", &LineVisual::width)
        .Field("color", &LineVisual::color);
    registry.Register<FollowCameraRig>()
        .Field("follow", &FollowCameraRig::follow)
        .Field("lookAt", &FollowCameraRig::lookAt)
        .Field("orbitAxis", &FollowCameraRig::orbitAxis)
        .Field("orbitSpeed", &FollowCameraRig::orbitSpeed)
        .Field("orbitDegrees", &FollowCameraRig::orbitDegrees)
        .Field("distance", &FollowCameraRig::distance)
        .Field("height", &FollowCameraRig::height)
        .Field("lookHeight", &FollowCameraRig::lookHeight)
        .Field("positionSmoothing", &FollowCameraRig::positionSmoothing)
        .Field("rotationSmoothing", &FollowCameraRig::rotationSmoothing);
}

}  // namespace engine::render

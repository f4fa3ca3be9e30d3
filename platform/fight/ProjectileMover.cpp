/*
 * Ties a projectile's scene object to the fight's simulated shot, and makes objects from template
 * references. The shot is looked up by id each frame and its position copied one way, onto the
 * object. A failed lookup destroys the object.
 */
#include "platform/fight/ProjectileMover.h"

#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/fight/Battle.h"
#include "platform/fight/Package.h"

namespace Fight {

const Projectile* ProjectileMover::Flying() const {
    const Battle* battle = Package::CurrentBattle();
    if (battle == nullptr || projectileId == 0)
        return nullptr;
    for (const Projectile& shot : battle->Projectiles())
        if (shot.id == projectileId)
            return &shot;
    return nullptr;
}

void ProjectileMover::Update() {
    // Flying() is null for id 0 too, so without this exit an unassigned object would be destroyed
    // below.
    if (projectileId == 0)
        return;
    if (const Projectile* shot = Flying())
        Follow(*shot);
    else
        Engine::Destroy(&gameObject());
}

void ProjectileMover::Follow(const Projectile& shot) {
    transform().localPosition = {shot.x, shot.y, 0};
}

bool ProjectileTemplateExists(const AssetRef& ref) {
    if (ref.As<Engine::TemplateAsset>())
        return true;
    // Templates by name are the running engine's.
    return !ref.name.empty() && Engine::Runtime::Exists() &&
           Engine::Resources::HasTemplate(ref.name);
}

Engine::GameObject* InstantiateTemplate(const AssetRef& ref, Engine::Transform* parent) {
    if (auto asset = ref.As<Engine::TemplateAsset>())
        return asset->Instantiate(parent);
    // A reference with its own asset has already returned, so this passes only for a name the
    // running engine's resources hold.
    if (ProjectileTemplateExists(ref))
        return Engine::Resources::Instantiate(ref.name, parent);
    return nullptr;
}

}  // namespace Fight

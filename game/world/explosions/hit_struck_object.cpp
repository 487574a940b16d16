/*
 * On the host, turns one projectile hit into a push on the struck object and damage events for the
 * players. hit_apply_to_struck_object finds the object's contact record, packs the scaled push and
 * damage into a struck_hit and picks one handler by record kind. The body and blade handlers share
 * struck_push_vehicle, which pushes first and then says whether damage may follow. Handlers that
 * send damage first put the hit position in the target's own frame; movables get a push and a bomb
 * check but no damage event.
 */
#include "game/world/explosions/hit_damage.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/explosions/explosion_targets.h"
#include "game/world/explosions/explosion_world.h"

#include <algorithm>

namespace
{

// The character's skeleton reference of the head, whose hit sensor marks a head shot.
constexpr uint32_t struck_head_bone_ref = 2;
// Smaller contact damage is not worth telling the peers.
constexpr float struck_body_threshold = 140.0f;
constexpr float struck_blade_threshold = 130.0f;
// Kind 3 neither pushes nor damages a vehicle and never marks a fish as killed; characters,
// animals and movables take it like other kinds.
constexpr uint32_t struck_kind_harmless = 3;

struct struck_hit
{
    const explosion_world& world;
    const projectile_hit& hit;
    mm_physics_scene& physics;
    // J = direction × amount × 100000 and c = 250 × amount.
    mm_vec3 impulse;
    // For characters, animals and fish. Vehicles use struck_contact_damage instead: an amount of
    // 0.2 is 50 here and 1000 there, or 500 for a light kind.
    float damage;
};

// 5000 × amount, halved for the light projectile kinds.
float struck_contact_damage(const projectile_hit& hit)
{
    const float d = 5000.0f * hit.amount;
    // An amount of 0.1 gives 250 for kind 5 and 500 for kind 6.
    return hit.kind <= 5 ? d * 0.5f : d;
}

float struck_contact_strength(float damage)
{
    // Grows in step with the damage up to a cap: 1000 gives 0.5, and from 8000 on it stays at 4.
    return std::min(damage / 2000.0f, 4.0f);
}

bool struck_vehicle_damage_allowed(const explosion_world& world, const c_vehicle_local_container_entry& entry)
{
    return world.get_settings().vehicle_damage && entry.is_invulnerable == 0;
}

// A body or a blade: the hit pushes the vehicle's body (kind 3 excepted). The body found
// when the vehicle may also be damaged, else none.
c_scene_vehicle_body* struck_push_vehicle(struck_hit& s, const physics_user_record& record)
{
    if (s.hit.kind == struck_kind_harmless)
        return nullptr;
    const explosion_vehicle_body found = explosion_find_vehicle_body(s.world.vehicles, record);
    if (found.body == nullptr || found.body->physics_object == nullptr)
        return nullptr;
    // Pushed before the permission check, so an invulnerable vehicle, or one in a world with
    // vehicle damage off, is still moved by the hit.
    explosion_push_from(s.physics, *found.body->physics_object, s.hit.position, s.impulse, 1.0f);
    return struck_vehicle_damage_allowed(s.world, *found.entry) ? found.body : nullptr;
}

void struck_vehicle_body(struck_hit& s, const physics_user_record& record)
{
    const c_scene_vehicle_body* body = struck_push_vehicle(s, record);
    if (body == nullptr)
        return;
    const mm_physics_scene_object& object = *body->physics_object;
    const mm_vec3 local = explosion_point_in_frame(object.get_transform(), s.hit.position);
    const float damage = struck_contact_damage(s.hit);
    // The push has already been made; a hit below the threshold only loses its event.
    if (damage < struck_body_threshold)
        return;
    // The draw below runs from 0 to 1 with both ends included, so a row value of 1 ignites on
    // every draw. Only incendiary hits draw at all, and a kind without a row is compared with 0.
    const projectile_type* row = projectile_types_get(int32_t(s.hit.kind));
    const float chance = row != nullptr ? row->e : 0.0f;
    s.world.send_to_players([&](c_server_to_client_event_list& list) {
        // Drawn anew for each player.
        const bool ignite =
            int32_t(s.hit.target) == projectile_damage_incendiary && float(mm_rand() & 0x7FFF) / 32767.0f <= chance;
        list.push_add_vehicle_physics_contact(0, record.id, record.index, local, {0.0f, 0.0f, 0.0f}, damage, ignite,
                                              struck_contact_strength(damage));
    });
}

// The push goes from the hit position towards the capsule's centre, not along the projectile's
// flight. When the settings protect this character, both push and damage are skipped.
void struck_character(struck_hit& s, const physics_user_record& record, const mm_physics_scene_object* struck)
{
    const dynamic_object_data* owner = explosion_record_of(record);
    c_scene_object_character* character = explosion_live_character(owner);
    if (character == nullptr)
        return;
    const game_settings::difficulty& settings = s.world.get_settings();
    if (!explosion_character_damage_allowed(*owner, settings.player_damage, settings.npc_damage))
        return;
    mm_physics_scene_object* main = character->capsule;
    if (main == nullptr)
        return;
    bool head = false;
    // The bone index is checked at both ends of its range before it picks a ghost. A head shot
    // needs the struck object to be that very ghost.
    if (const c_anim_rig::bone_ref* bone = character->bones[struck_head_bone_ref])
        head = bone->index >= 0 && uint32_t(bone->index) < c_scene_object_character::max_bones &&
               struck != nullptr && character->bone_hit_ghosts[bone->index] == struck;
    const mm_vec3_f64 centre = explosion_position_of(*main);
    const mm_vec3 n = explosion_unit_toward(s.hit.position, centre);
    explosion_push_from(s.physics, *main, s.hit.position, n, 25.0f * s.damage);
    const mm_vec3 local = explosion_point_in_frame(main->get_transform(), s.hit.position);
    const bool explosive =
        int32_t(s.hit.target) == projectile_damage_high_explosive || int32_t(s.hit.target) == projectile_damage_fragmentation;
    s.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_character(owner->id, s.damage, false, head, explosive, local, {0.0f, 1.0f, 0.0f});
    });
}

void struck_movable(struck_hit& s, const physics_user_record& record, mm_physics_scene_object* struck)
{
    explosion_push_from(s.physics, *struck, s.hit.position, s.impulse, 1.0f);
    explosion_light_bomb(s.world.bomb_fuses, explosion_record_of(record));
}

void struck_animal(struck_hit& s, const physics_user_record& record, const mm_physics_scene_object* struck)
{
    const dynamic_object_data* owner = explosion_record_of(record);
    mm_physics_scene_object* main = explosion_main_animal_body(owner);
    if (main == nullptr)
        return;
    // Only the main body takes full damage. An amount of 0.2 gives 50 and a push of 1250 there,
    // but 25 and 625 when another part was struck.
    const float damage = main == struck ? s.damage : s.damage * 0.5f;
    const mm_vec3 n = explosion_unit_toward(s.hit.position, explosion_position_of(*main));
    explosion_push_from(s.physics, *main, s.hit.position, n, 25.0f * damage);
    const mm_vec3 local = explosion_point_in_frame(main->get_transform(), s.hit.position);
    s.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_character(owner->id, damage, false, false, false, local, {0.0f, 1.0f, 0.0f});
    });
}

void struck_blade(struck_hit& s, const physics_user_record& record, const mm_physics_scene_object* struck)
{
    const c_scene_vehicle_body* body = struck_push_vehicle(s, record);
    if (body == nullptr)
        return;
    const mm_physics_scene_object& object = *body->physics_object;
    // The cast relies on the switch in hit_apply_to_struck_object, which sends only blade records
    // here. A block that is no force emitter ends the hit with the push already made.
    auto* block = static_cast<c_scene_vehicle_component_base*>(record.owner);
    if (block == nullptr || block->as_force_emitter() == nullptr)
        return;
    const mm_vec3 local = explosion_point_in_frame(object.get_transform(), s.hit.position);
    // The event carries the hit point twice, once in the vehicle body's frame and once in the
    // struck blade's own.
    const mm_vec3 on_blade = explosion_point_in_frame(struck->get_transform(), s.hit.position);
    const float damage = struck_contact_damage(s.hit);
    if (damage < struck_blade_threshold)
        return;
    s.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_add_vehicle_physics_contact(1, record.id, record.index, local, on_blade, damage, false,
                                              struck_contact_strength(damage));
    });
}

void struck_fish(struck_hit& s, const physics_user_record& record)
{
    explosion_fish fish;
    if (s.world.wildlife == nullptr || !s.world.wildlife->find_fish(record, fish))
        return;
    const mm_vec3 local = explosion_point_in_frame(fish.transform, s.hit.position);
    const mm_vec3 n = explosion_unit_toward(s.hit.position, math_mat4_f64_translation(fish.transform));
    // A fish without a capsule is not pushed, but its damage is still sent.
    if (fish.capsule != nullptr)
    {
        const float size = 10.0f * s.damage;
        explosion_push(s.physics, fish.capsule, {n.x * size, n.y * size, n.z * size}, local);
    }
    // Kinds from 7 up kill at any damage. Lower ones need more than 50, which is an amount above
    // 0.2.
    const bool kill = s.hit.kind != struck_kind_harmless && (s.hit.kind >= 7 || s.damage > 50.0f);
    s.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_fish(fish.uid, s.damage, kill, local, {-n.x, -n.y, -n.z});
    });
}

} // namespace

void hit_apply_to_struck_object(const explosion_world& world, const projectile_hit& hit)
{
    // The handlers use the physics scene and the struck object without null checks of their own,
    // so both are ruled out here.
    if (!network_is_server() || world.physics == nullptr || hit.object == nullptr)
        return;
    const physics_user_record* record = explosion_contact_of(hit.object);
    if (record == nullptr)
        return;
    const float j = hit.amount * 100000.0f;
    struck_hit s{world, hit, *world.physics, {hit.direction.x * j, hit.direction.y * j, hit.direction.z * j},
                 250.0f * hit.amount};
    switch (record->kind)
    {
    case physics_owner_vehicle:
        struck_vehicle_body(s, *record);
        break;
    case physics_owner_character:
        struck_character(s, *record, hit.object);
        break;
    case physics_owner_scene_object:
        struck_movable(s, *record, hit.object);
        break;
    case physics_owner_animal:
    case physics_owner_creature:
        struck_animal(s, *record, hit.object);
        break;
    case physics_owner_blade:
        struck_blade(s, *record, hit.object);
        break;
    case physics_owner_fish:
        struck_fish(s, *record);
        break;
    default:
        break;
    }
}

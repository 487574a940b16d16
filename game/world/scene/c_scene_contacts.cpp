/*
 * Turns physics contact points into game consequences on the host: lava burns, creature blows,
 * felled trees and vehicle collision damage. process_contacts walks the contact manifolds and
 * deals with the first three on the spot, while vehicle hits go through record_contact_pair, which
 * keeps the hardest hit for each pair of objects. After the walk, apply_collision_damage turns
 * each kept pair into at most two damage records, one per side. Harm to bodies is queued in
 * contact_damage_records and character_impact_records rather than applied here. The user record
 * attached to a physics object tells what it belongs to.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_world.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/trees/fallen_tree.h"
#include "game/world/trees/tree_cell.h"

#include <algorithm>
#include <cmath>

namespace
{

// The queued value is the impulse divided by 50, so the weakest blow that counts is worth just
// over 5.
constexpr float kind12_impulse = 250.0f;
constexpr float tree_impulse = 10000.0f;
constexpr float damage_impulse = 500.0f;
// Must stay above strong_contact: this fixed strength is what sends every recorded blade contact
// down the strong branch of apply_collision_damage, whatever its impulse.
constexpr float blade_strength = 6.0f;
// The same 5 is subtracted from a vehicle side's strength in apply_collision_damage, so damage
// grows from zero at this threshold instead of jumping. Change both together.
constexpr float strong_contact = 5.0f;
// Contact points are moved this far into the body before its block is looked up.
constexpr double into_body = 0.05;

mm_physics_scene_object* scene_object_of(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<mm_physics_scene_object*>(object->getUserPointer()) : nullptr;
}

int32_t kind_of(const mm_physics_scene_object& object)
{
    return physics_owner_of(object.get_user_data()).kind;
}

const physics_user_record* record_of(const mm_physics_scene_object& object)
{
    return static_cast<const physics_user_record*>(object.get_user_data());
}

// The dynamic object id behind a character, animal or creature record.
uint32_t object_id_of(const mm_physics_scene_object& object)
{
    const physics_user_record* record = record_of(object);
    // No record gives id 0. A record without an owner falls back to the id it carries itself.
    if (record == nullptr)
        return 0;
    if (record->owner != nullptr)
        return static_cast<const dynamic_object_data*>(record->owner)->id;
    return record->id;
}

// A character's physics word (0x100 while its bodies are dynamic); the bodies of every
// other owner that takes impacts are dynamic.
uint32_t owner_flags_of(const mm_physics_scene_object& object)
{
    const physics_user_record* record = record_of(object);
    if (record == nullptr)
        return 0;
    if (record->kind == physics_owner_character && record->extra != nullptr)
    {
        const auto* character = static_cast<const c_scene_object_character*>(record->extra);
        // The dynamic flag lands in bit 8, so physics_dynamic = 1 gives the 0x100 that
        // process_contacts tests before it queues a blow.
        return uint32_t(character->physics_kinematic) | (uint32_t(character->physics_dynamic) << 8);
    }
    // A character record whose extra pointer is null also ends here and counts as dynamic.
    return 0x100;
}

// Whether A's ignore list holds B: contacts between them do not count.
bool ignores(const btCollisionObject* a, const btCollisionObject* b)
{
    // The library's accessor is not const; it only reads.
    btCollisionObject* list = const_cast<btCollisionObject*>(a);
    for (int i = 0; i < list->getNumObjectsWithoutCollision(); ++i)
    {
        if (list->getObjectWithoutCollision(i) == b)
            return true;
    }
    return false;
}

mm_vec3 vec3_of(const btVector3& v)
{
    return mm_vec3{float(v.x()), float(v.y()), float(v.z())};
}

// The running, grown-up, damageable vehicle of a contact side and its body; null when there
// is none.
const c_scene_vehicle_body* damageable_body(const c_vehicle_local_container& vehicles,
                                            const physics_user_record* record)
{
    if (record == nullptr)
        return nullptr;
    // For a vehicle, the record's id names the vehicle and its index the body within the group.
    // The index is checked against the current body count before it is used.
    const c_vehicle_local_container_entry* entry = vehicles.find_entry(record->id);
    if (entry == nullptr || !entry->is_spawned() || entry->is_invulnerable != 0 ||
        entry->group->tick_count <= c_scene::damage_grace_ticks || record->index >= entry->group->bodies.size())
        return nullptr;
    return entry->group->bodies.get(record->index);
}

float clamp_hazard(float factor)
{
    // Full harm is reached early: a factor of 0.1 gives 15, 0.2 gives 30, and anything larger
    // stays at 30. Negative factors give 0.
    return std::clamp(150.0f * factor, 0.0f, 30.0f);
}

} // namespace

void c_scene::create_physics_world()
{
    // The scene travels as the world's user info, and process_contacts gets it back from there, so
    // the scene must outlive the stepping of this world.
    physics.create_world(&c_scene::process_contacts, this);
}

void c_scene::process_contacts(btDynamicsWorld* world, double time_step)
{
    (void)time_step;
    c_scene* scene = static_cast<c_scene*>(world->getWorldUserInfo());
    // Clients record no contacts of their own; damage is decided on the host alone.
    if (!network_is_server() || scene == nullptr)
        return;
    // Read once for the whole walk. It gates only the pair recording at the end of the loop; blows
    // and tree felling ignore it, and lava checks the rules itself.
    const bool vehicle_damage = game_settings_get_difficulty_settings().vehicle_damage;
    mm_queue<scene_contact_pair> pairs;
    btDispatcher* dispatcher = world->getDispatcher();
    const int manifold_count = dispatcher->getNumManifolds();
    for (int m = 0; m < manifold_count; ++m)
    {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const int contacts = manifold->getNumContacts();
        // Most manifolds belong to pairs whose bounds overlap without touching; every rule
        // below reads contact points, so an empty one records nothing.
        if (contacts == 0)
            continue;
        const btCollisionObject* body_a = manifold->getBody0();
        const btCollisionObject* body_b = manifold->getBody1();
        mm_physics_scene_object* a = scene_object_of(body_a);
        mm_physics_scene_object* b = scene_object_of(body_b);
        // An object without a scene object behind it has no owner to credit or harm, so the pair
        // is dropped before any rule sees it.
        if (a == nullptr || b == nullptr || ignores(body_a, body_b))
            continue;
        const int32_t kind_a = kind_of(*a);
        const int32_t kind_b = kind_of(*b);

        if (kind_a == physics_owner_lava)
            scene->on_hazard_contact(*a, *b, *manifold);
        if (kind_b == physics_owner_lava)
            scene->on_hazard_contact(*b, *a, *manifold);

        // Whichever side is the creature, B takes the impact.
        if ((kind_a == physics_owner_creature || kind_b == physics_owner_creature) &&
            (owner_flags_of(*b) & 0x100) != 0)
        {
            for (int i = 0; i < contacts; ++i)
            {
                // Each point over the threshold queues its own record: impulses of 300 and 400 at
                // two points give 6 and 8. The last field is 0 here and 1 for lava.
                const float impulse = float(manifold->getContactPoint(i).getAppliedImpulse());
                if (impulse > kind12_impulse)
                    scene->character_impact_records.push_back({object_id_of(*b), impulse / 50.0f, 0});
            }
        }

        if (kind_a == physics_owner_kind_standing_tree || kind_b == physics_owner_kind_standing_tree)
        {
            // If both sides are standing trees, body 0 is the one that falls. One point above
            // tree_impulse is enough.
            const mm_physics_scene_object& tree = kind_a == physics_owner_kind_standing_tree ? *a : *b;
            bool hit = false;
            for (int i = 0; i < contacts && !hit; ++i)
                hit = manifold->getContactPoint(i).getAppliedImpulse() > tree_impulse;
            if (hit)
            {
                const physics_user_record* record = record_of(tree);
                tree_cell* cell = record != nullptr ? static_cast<tree_cell*>(record->extra) : nullptr;
                if (cell != nullptr)
                    scene->trees.fell_tree_from_contact(cell, record->index, &scene->physics,
                                                        &scene->particles.forest_fire_lists);
                // A contact hard enough to fell a tree ends here, so a vehicle that knocks one
                // down takes no collision damage from this manifold.
                continue;
            }
        }

        if (!vehicle_damage)
            continue;
        for (int i = 0; i < contacts; ++i)
        {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            const float impulse = float(point.getAppliedImpulse());
            // Written as a negated comparison so that a NaN impulse is skipped too.
            if (!(impulse > damage_impulse))
                continue;
            if (kind_a == physics_owner_blade || kind_b == physics_owner_blade)
            {
                // The blade test comes first, so a blade striking a vehicle is recorded with the
                // fixed blade strength and not with the mass-based one below.
                record_contact_pair(pairs, a, b, point, blade_strength);
            }
            else if (kind_a == physics_owner_vehicle || kind_b == physics_owner_vehicle)
            {
                // Taking the larger inverse mass lets the lighter side decide, and a static side
                // with 0 drops out. The 0.001 cap stops light bodies from inflating the result: an
                // impulse of 3000 gives at most 3. With an inverse mass of 0.0001, an impulse of
                // 800 gives 0.08 and is ignored.
                const float s = std::min(0.001f, std::max(a->inverse_mass, b->inverse_mass)) * impulse;
                if (s > 0.1f)
                    record_contact_pair(pairs, a, b, point, s);
            }
        }
    }
    // Damage waits until all manifolds are read, because a later manifold may still replace a
    // pair's entry with a harder hit.
    for (const scene_contact_pair& pair : pairs)
        scene->apply_collision_damage(pair);
}

// Handles each contact point of one lava manifold according to what touched it. Kinds without a
// case below are unaffected. The breaks leave the switch, not the loop, so the next point is still
// examined.
void c_scene::on_hazard_contact(const mm_physics_scene_object& hazard, const mm_physics_scene_object& other,
                                const btPersistentManifold& manifold)
{
    (void)hazard;
    // Lava carries no factor of its own.
    const float factor = 1.0f;
    const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    const uint32_t tick = clock.get_total_ticks();
    const physics_user_record* record = record_of(other);
    const int32_t kind = kind_of(other);
    // Lava may be either body of the manifold, and the normal's direction depends on which one it
    // is.
    const bool b_is_other = manifold.getBody1() == other.body;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
    {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        const btVector3& on_b = point.getPositionWorldOnB();
        const mm_vec3_f64 at{on_b.x(), on_b.y(), on_b.z()};
        // Thins out the effects: a point asks for one only when this value divides by the case's
        // interval, and neighbouring points are 4 ticks apart. At tick 60, point 1 gives 64 and
        // fires for vehicles while point 0 does not.
        const uint32_t spacing = tick + 4u * uint32_t(i);
        switch (kind)
        {
        case physics_owner_vehicle:
        {
            // With the factor fixed at 1 the 0.25 floor is always met, so the difficulty rule
            // alone decides here.
            if (!rules.vehicle_damage || factor < 0.25f)
                break;
            const c_scene_vehicle_body* body = damageable_body(vehicles, record);
            if (body == nullptr || body->physics_object == nullptr)
                break;
            // Into the vehicle: the normal points from B towards A.
            const btVector3& n = point.m_normalWorldOnB;
            // A vehicle that is body 1 moves against the normal, one that is body 0 along it.
            // Resting on lava as body 0 with normal (0, 1, 0), the point rises by 0.05.
            const double sign = b_is_other ? -1.0 : 1.0;
            const mm_vec3_f64 moved{at.x + sign * into_body * n.x(), at.y + sign * into_body * n.y(),
                                    at.z + sign * into_body * n.z()};
            const mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(body->physics_object->transform, moved);
            vehicle_contact_record contact;
            contact.vehicle_id = record->id;
            contact.body_index = record->index;
            contact.position = {float(p.x), float(p.y), float(p.z)};
            // Set to 1 although lava has no blocks; in collision records the same value means that
            // a block was found on the other side.
            contact.other_side_block = 1;
            contact_damage_records.push_back(contact);
            if (spacing % 64 == 0)
                effect_requests.push_back({effect_request::contact_effect, at, 1.0f, 1.0f});
            break;
        }
        case physics_owner_character:
        {
            auto* character =
                record != nullptr ? static_cast<c_scene_object_character*>(record->extra) : nullptr;
            // While the mark is set, further points and manifolds add nothing, so four touching
            // points burn a character once and not four times.
            if (character == nullptr || character->hazard_hit != 0)
                break;
            const auto* data = static_cast<const dynamic_object_data*>(record->owner);
            // A character without a data record is judged by the player rule.
            const bool player = data == nullptr || data->char_type == 0;
            if (player ? rules.player_damage : rules.npc_damage)
                character_impact_records.push_back({object_id_of(other), clamp_hazard(factor), 1});
            // Set even when the rules forbid the damage, so the effect below is limited in the
            // same way as the harm.
            character->hazard_hit = 1;
            if (spacing % 16 == 0)
                effect_requests.push_back({effect_request::contact_effect, at, 1.0f, 1.0f});
            break;
        }
        case physics_owner_animal:
        case physics_owner_creature:
            // No mark and no difficulty rule here: each contact point queues a record, so four
            // points make four of 30.
            character_impact_records.push_back({object_id_of(other), clamp_hazard(factor), 1});
            if (spacing % 32 == 0)
                effect_requests.push_back({effect_request::contact_effect, at, 1.0f, 1.0f});
            break;
        default:
            break;
        }
    }
}

// Keeps one entry per pair of objects, the one with the largest impulse. An equal or weaker later
// point changes nothing.
void c_scene::record_contact_pair(mm_queue<scene_contact_pair>& pairs, mm_physics_scene_object* a,
                                  mm_physics_scene_object* b, const btManifoldPoint& point, float strength)
{
    scene_contact_pair entry;
    entry.a = a;
    entry.b = b;
    entry.impulse = float(point.getAppliedImpulse());
    entry.local_a = vec3_of(point.m_localPointA);
    entry.local_b = vec3_of(point.m_localPointB);
    const btVector3& at = point.getPositionWorldOnB();
    entry.position = {at.x(), at.y(), at.z()};
    entry.normal = vec3_of(point.m_normalWorldOnB);
    entry.strength = strength;
    // Ordering the two by address gives a pair the same key whichever way round a manifold lists
    // it. Everything tied to a side must be swapped along with the pointers. std::less is used
    // because plain < on unrelated pointers has no guaranteed order.
    if (std::less<mm_physics_scene_object*>()(b, a))
    {
        std::swap(entry.a, entry.b);
        std::swap(entry.local_a, entry.local_b);
        // Still from the new b towards the new a.
        entry.normal = {-entry.normal.x, -entry.normal.y, -entry.normal.z};
    }
    for (scene_contact_pair& kept : pairs)
    {
        if (kept.a == entry.a && kept.b == entry.b)
        {
            // The entry is replaced whole, so position, normal and strength always belong to the
            // same point as the impulse.
            if (entry.impulse > kept.impulse)
                kept = entry;
            return;
        }
    }
    pairs.push_back(entry);
}

// Works in two passes: the first looks up what was hit on each side, the second writes the
// records. They can't be merged, since each side's record needs to know whether the other side
// found a block.
void c_scene::apply_collision_damage(const scene_contact_pair& pair)
{
    // A static body has mass 0, which would cancel all damage, so the other side's mass is used
    // then.
    const float smaller = std::min(pair.a->mass, pair.b->mass);
    const float m = smaller != 0.0f ? smaller : std::max(pair.a->mass, pair.b->mass);
    const int32_t kinds[2] = {kind_of(*pair.a), kind_of(*pair.b)};
    const float inverse = std::min(0.001f, std::max(pair.a->inverse_mass, pair.b->inverse_mass));
    contact_side_lookup sides[2];
    float strengths[2] = {0.0f, 0.0f};
    const bool strong = pair.strength > strong_contact;
    for (int side = 0; side < 2; ++side)
    {
        if (strong && kinds[side] == physics_owner_blade)
        {
            // Reaches zero at an impulse of 500, the recording threshold, so each recorded blade
            // hit is positive: 700 gives 2.
            strengths[side] = pair.impulse * 0.01f - 5.0f;
            sides[side] = damage_vehicle_at_contact(pair, side == 1, strengths[side]);
        }
        else if (strong && kinds[side] == physics_owner_vehicle)
        {
            // With inverse 0.0005 and an impulse of 12000 this is 6 - 5 = 1. In a blade pair it
            // can be negative, and the lookup then finds nothing, so the blade may be hurt while
            // the struck vehicle is not.
            strengths[side] = inverse * pair.impulse - 5.0f;
            sides[side] = damage_block_at_contact(pair, side == 1, strengths[side]);
        }
        else if (!strong && kinds[side] == physics_owner_vehicle)
        {
            // A weak contact keeps strength 0. It is looked up only to learn whether blocks touch.
            sides[side] = test_block_at_contact(pair, side == 1);
        }
    }
    for (int side = 0; side < 2; ++side)
    {
        contact_side_lookup& found = sides[side];
        if (!found.vehicle_found)
            continue;
        const float raw = strengths[side] * m;
        // Continuing with strength 1 and a mass of 2000: raw is 2000 and damage 1, unless
        // max_damage is lower.
        found.record.raw_value = raw;
        found.record.damage = std::min(raw / 2000.0f, vehicle_contact_record::max_damage);
        // A strong hit is queued regardless of this; a weak one only when the other side has a
        // block, and then with zero damage.
        const bool other_block = sides[1 - side].block_found;
        found.record.other_side_block = other_block ? 1 : 0;
        if (strong || other_block)
            contact_damage_records.push_back(found.record);
    }
}

// Finds the block that owns the blade instead of searching by position, so block_found stays false
// for this side.
contact_side_lookup c_scene::damage_vehicle_at_contact(const scene_contact_pair& pair, bool side_b, float strength)
{
    contact_side_lookup found;
    if (!game_settings_get_difficulty_settings().vehicle_damage || !(strength > 0.0f))
        return found;
    const mm_physics_scene_object& blade = side_b ? *pair.b : *pair.a;
    const physics_user_record* record = record_of(blade);
    const c_scene_vehicle_body* body = damageable_body(vehicles, record);
    // damageable_body returns null for a null record, so the record can be read once this test has
    // passed.
    if (body == nullptr || record->owner == nullptr)
        return found;
    auto* block = static_cast<c_scene_vehicle_component_base*>(record->owner);
    // The owner must be a force emitter; otherwise the side counts as not found and no record is
    // written for it.
    if (block->as_force_emitter() == nullptr)
        return found;
    found.vehicle_found = true;
    found.record.record_kind = vehicle_contact_record::kind_blade;
    found.record.vehicle_id = record->id;
    found.record.body_index = record->index;
    const mm_vec3& o = body->center_of_mass;
    // Voxels are a quarter unit wide and body space starts at the centre of mass: voxel 8 with a
    // centre of 0.5 gives 1.5.
    found.record.position = {float(block->voxel_position.x) * 0.25f - o.x,
                             float(block->voxel_position.y) * 0.25f - o.y,
                             float(block->voxel_position.z) * 0.25f - o.z};
    found.record.blade_local_point = side_b ? pair.local_b : pair.local_a;
    return found;
}

contact_side_lookup c_scene::damage_block_at_contact(const scene_contact_pair& pair, bool side_b, float strength)
{
    // Zero, negative or NaN strength yields an empty result, which the caller skips.
    if (!game_settings_get_difficulty_settings().vehicle_damage || !(strength > 0.0f))
        return {};
    return test_block_at_contact(pair, side_b);
}

// Carries the contact point into the body's local space and asks which block sits there. raw_value
// and damage are left for apply_collision_damage to fill in.
contact_side_lookup c_scene::test_block_at_contact(const scene_contact_pair& pair, bool side_b)
{
    contact_side_lookup found;
    const mm_physics_scene_object& side = side_b ? *pair.b : *pair.a;
    const physics_user_record* record = record_of(side);
    const c_scene_vehicle_body* body = damageable_body(vehicles, record);
    if (body == nullptr || body->physics_object == nullptr)
        return found;
    // The normal runs from b to a, even after record_contact_pair has swapped the sides, so side b
    // steps against it. Without this step a point on a face could round to the empty voxel
    // outside.
    const double sign = side_b ? -into_body : into_body;
    const mm_vec3_f64 moved{pair.position.x + sign * pair.normal.x, pair.position.y + sign * pair.normal.y,
                            pair.position.z + sign * pair.normal.z};
    const mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(body->physics_object->transform, moved);
    const mm_vec3& o = body->center_of_mass;
    // Reverses the voxel-to-local conversion used for blades: a local 1.5 with a centre of 0.5
    // gives voxel 8. Rounding picks the nearest voxel, so 6.4 becomes 6.
    const mm_vec3_s32 voxel{int32_t(std::lround((p.x + o.x) * 4.0)), int32_t(std::lround((p.y + o.y) * 4.0)),
                            int32_t(std::lround((p.z + o.z) * 4.0))};
    // True even when no block lies at the voxel, so a strong hit is still recorded with its
    // position.
    found.vehicle_found = true;
    found.block_found = body->find_component_at_voxel(voxel) != nullptr;
    found.record.vehicle_id = record->id;
    found.record.body_index = record->index;
    found.record.position = {float(p.x), float(p.y), float(p.z)};
    return found;
}

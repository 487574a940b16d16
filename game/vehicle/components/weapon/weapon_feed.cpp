/*
 * Moves rounds along a chain of coupled weapon blocks. A push runs forward from block to block
 * until one cannot pass it on; that block then pulls, and take_round_from moves a round out of the
 * neighbour and makes the neighbour pull in its turn, so the gap travels back towards the supply.
 * The flags pushed_this_tick and pulled_this_tick let each block act once, which ends loops, and
 * must be cleared before the chain can move again. The path recorded for large shells is what the
 * drawing code later plays back.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/definitions/component_coupling_definition.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

#include <iterator>

namespace
{

bool weapon_infinite_ammo()
{
    return game_settings_get_game_mode_settings().infinite_ammo;
}

// Whether the holder has a round to give: a box any stored round, others the one they hold.
bool weapon_holds_round(const c_scene_vehicle_component_weapon& holder)
{
    if (holder.get_role() == weapon_type_ammo_box)
        return holder.get_stored_total() != 0;
    return holder.ammo_loaded != 0;
}

// The first damage type a box holds rounds of; -1 when it holds none.
int32_t weapon_first_stored(const c_scene_vehicle_component_weapon& box)
{
    for (int32_t i = 0; i < projectile_damage_count; ++i)
        if (box.ammo_storage[i] != 0)
            return i;
    return -1;
}

// The coupling's partner as a weapon; null when it leads nowhere or to another kind of block.
c_scene_vehicle_component_weapon* weapon_partner(const c_vehicle_component_coupling& coupling)
{
    return coupling.partner != nullptr ? coupling.partner->as_weapon() : nullptr;
}

// Mirror signs and rotation of the block as a matrix from component to body space, with
// its translation the block's place in metres.
mm_mat4 weapon_component_to_body(const c_scene_vehicle_component_weapon& weapon)
{
    const mm_vec3_s32 signs = weapon.definition != nullptr ? weapon.definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
    const mm_mat3 rotation = component_rotation_mat3(weapon);
    mm_mat4 out;
    // Multiplying whole columns by the signs mirrors the block along its own axes first and
    // rotates it afterwards.
    const float sign[3] = {float(signs.x), float(signs.y), float(signs.z)};
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            out.m[column * 4 + row] = rotation.m[column * 3 + row] * sign[column];
    // One voxel is a quarter of a metre, so voxel 8 lies at 2.0.
    math_mat4_translation(out) = {float(weapon.voxel_position.x) * 0.25f, float(weapon.voxel_position.y) * 0.25f,
                                  float(weapon.voxel_position.z) * 0.25f};
    return out;
}

} // namespace

// Callers ask both ends of a joint, so the shut exit of a splitter stops a neighbour's pull as
// well as the splitter's own push.
bool c_scene_vehicle_component_weapon::is_coupling_open(const mm_string& name) const
{
    if (get_role() != weapon_type_ammo_feed || get_belt_type() != weapon_belt_splitter)
        return true;
    if (name == mm_string("b1"))
        return !input_bool_0.value;
    if (name == mm_string("b2"))
        return input_bool_0.value;
    return true;
}

bool c_scene_vehicle_component_weapon::pull_ammo(c_scene_vehicle_component_weapon* from, uint32_t depth)
{
    if (depth > feed_depth_limit || pulled_this_tick != 0)
        return false;
    // Set before the search, so that a ring of feeds leading back here finds the flag and stops.
    pulled_this_tick = 1;
    bool result = false;
    for (c_vehicle_component_coupling* coupling : couplings)
    {
        const component_coupling_definition* own = coupling->definition;
        const component_coupling_definition* other = coupling->partner_definition;
        c_scene_vehicle_component_weapon* source = weapon_partner(*coupling);
        // Rounds come in through a coupling whose own gender is not 1 and whose partner's is not
        // 2. Both ends must have the same type, and the block that asked is skipped so that the
        // pull does not turn back on itself.
        if (own == nullptr || other == nullptr || own->coupling_gender == 1 || other->coupling_gender == 2 ||
            source == nullptr || source == from || !(own->coupling_type == other->coupling_type) ||
            !is_coupling_open(own->coupling_name) || !source->is_coupling_open(other->coupling_name))
            continue;
        result = take_round_from(*source, depth);
        // Only the first coupling that fits is used, even if nothing could be taken from it.
        break;
    }
    if (connector_partner != nullptr && connector_partner != from)
        return take_round_from(*connector_partner, depth);
    return result;
}

bool c_scene_vehicle_component_weapon::push_ammo(c_scene_vehicle_component_weapon* from, uint32_t depth)
{
    if (depth > feed_depth_limit || pushed_this_tick != 0 || !can_interact())
        return false;
    pushed_this_tick = 1;
    bool result = false;
    for (c_vehicle_component_coupling* coupling : couplings)
    {
        const component_coupling_definition* own = coupling->definition;
        const component_coupling_definition* other = coupling->partner_definition;
        c_scene_vehicle_component_weapon* target = weapon_partner(*coupling);
        if (own == nullptr || own->coupling_gender == 2 || target == nullptr || target == from || other == nullptr ||
            !(own->coupling_type == other->coupling_type) || !is_coupling_open(own->coupling_name) ||
            !target->is_coupling_open(other->coupling_name))
            continue;
        // Nothing moves on the way forward; the rounds shift when the far end starts to pull.
        result = target->push_ammo(this, depth + 1);
        break;
    }
    if (connector_partner != nullptr && connector_partner != from)
        result = result || connector_partner->push_ammo(this, depth + 1);
    // The blocks ahead have already pulled through this one, so it does not start a pull of its
    // own.
    if (result)
        return true;
    // The far end's pull walks back up the chain on a depth count of its own, so a chain
    // within the limit shifts whole wherever the push started.
    return pull_ammo(nullptr, 0);
}

// Ticks a round needs to slide in from the block before. The three largest calibres have their own
// times whatever the kind; for the others only heavy autocannon rounds take time, and 0 means the
// round is there at once.
uint32_t c_scene_vehicle_component_weapon::get_shift_time(int32_t kind) const
{
    switch (get_class())
    {
    case weapon_class_battle_cannon: return 30;
    case weapon_class_artillery: return 90;
    case weapon_class_bertha: return 240;
    default: return kind == projectile_type_heavy_autocannon ? 6 : 0;
    }
}

bool c_scene_vehicle_component_weapon::take_round_from(c_scene_vehicle_component_weapon& source, uint32_t depth)
{
    const int32_t role = get_role();
    const bool gun = role == weapon_type_gun;
    const bool source_is_box = source.get_role() == weapon_type_ammo_box;
    const bool source_holds = weapon_holds_round(source);

    if (role == weapon_type_ammo_box)
    {
        // Refuses a round of another kind. An empty source passes this test, so the blocks behind
        // it can still move up.
        if (source_holds && property_ammo_type != source.ammo_type)
            return false;
        // A full box takes nothing and falls through to the last pull, which still lets the chain
        // behind it close its gaps.
        if (get_stored_total() < uint64_t(weapon_capacity()))
        {
            if (source_is_box && source_holds)
            {
                // Slots are emptied in the order of the damage types, and the round goes into the
                // slot of the same type here.
                const int32_t i = weapon_first_stored(source);
                --source.ammo_storage[i];
                ++ammo_storage[i];
                // Pulls after the round has left, so the source has room, and names this block so
                // that the source does not take it straight back.
                source.pull_ammo(this, depth + 1);
                return true;
            }
            if (source_holds)
            {
                // A damage type from a file that names no box slot is refused like a
                // round of another kind.
                if (!projectile_damage_is_round(source.ammo_damage))
                    return false;
                ++ammo_storage[source.ammo_damage];
                source.ammo_loaded = 0;
                source.pull_ammo(this, depth + 1);
                return true;
            }
        }
        return source.pull_ammo(this, depth + 1);
    }

    // A block that is loaded, reloading or still receiving a round cannot take another, but it
    // lets the source fill up from behind.
    if (ammo_loaded != 0 || reload_counter != 0 || ammo_shift_counter != 0)
        return source.pull_ammo(this, depth + 1);

    if (source_is_box && source_holds)
    {
        // A gun accepts only the kind it is set to, whereas a feed takes on the kind of whatever
        // arrives.
        if (gun && ammo_type != source.ammo_type)
            return false;
        const int32_t i = weapon_first_stored(source);
        // Infinite ammunition works at the gun: its box keeps the round, while feeds and boxes
        // further back still use theirs up.
        if (!(gun && weapon_infinite_ammo()))
            --source.ammo_storage[i];
        // No shift counter is started here, so a round out of a box is in place at once.
        ammo_loaded = 1;
        ammo_damage = i;
        ammo_type = source.ammo_type;
        source.pull_ammo(this, depth + 1);
        return true;
    }

    // A source that is reloading or whose round is still sliding in cannot hand it on yet.
    if (source.reload_counter != 0 || source.ammo_shift_counter != 0)
        return source.pull_ammo(this, depth + 1);

    if (gun && source.ammo_loaded != 0 && source.ammo_type != ammo_type)
        return false;
    // Remembered now because the source is cleared below. When nothing came, kind and damage type
    // stay as they were, so a gun does not lose its setting.
    const bool came = source.ammo_loaded != 0;
    ammo_loaded = source.ammo_loaded;
    if (came)
    {
        ammo_type = source.ammo_type;
        ammo_damage = source.ammo_damage;
    }
    if (!(gun && weapon_infinite_ammo()))
        source.ammo_loaded = 0;
    // Must follow the copy of ammo_type, since the time depends on the kind that has just arrived.
    if (came)
        ammo_shift_counter = get_shift_time(ammo_type);
    if (get_class() >= weapon_class_battle_cannon)
        update_shell_path(source);
    // Comes after the source was cleared; a source that still held its round would count as loaded
    // and take nothing.
    source.pull_ammo(this, depth + 1);
    return true;
}

// Records the start, middle and end of a round's way in, all in this block's own space, for
// get_shell_rest. If no coupling leads to the source and the pair is no feed connector, the old
// path is kept.
void c_scene_vehicle_component_weapon::update_shell_path(const c_scene_vehicle_component_weapon& source)
{
    const mm_mat4 own_to_body = weapon_component_to_body(*this);
    const mm_mat4 body_to_own = math_mat4_inverse(own_to_body);
    // Goes from the source to the body and from there into this block, which works because both
    // blocks belong to the same body.
    const mm_mat4 source_to_own = math_mat4_mul(body_to_own, weapon_component_to_body(source));
    for (c_vehicle_component_coupling* coupling : couplings)
    {
        if (coupling->partner != &source || coupling->definition == nullptr)
            continue;
        const mm_mat4 own_face = component_coupling_transform(*coupling->definition);
        if (shell_path == nullptr)
            shell_path = std::make_unique<shell_path_frames>();
        shell_path->shell_path_start = math_mat4_mul(source_to_own, source.feed_transform());
        const component_coupling_definition* partner_face = coupling->partner_definition;
        // Without a partner face the first leg ends at this block's own face, where the second
        // begins.
        shell_path->shell_path_mid = partner_face != nullptr
                              ? math_mat4_mul(source_to_own, component_coupling_transform(*partner_face))
                              : own_face;
        shell_path->shell_path_end = own_face;
        return;
    }
    // A paired connector may sit on another vehicle, so the path from here on is built from this
    // block alone and the source's position is not used.
    if (connector_partner != &source || get_belt_type() != weapon_belt_feed_connector)
        return;
    for (c_vehicle_component_coupling* coupling : couplings)
    {
        if (coupling->definition == nullptr || !(coupling->definition->coupling_name == mm_string("connector")))
            continue;
        const mm_mat4 face = component_coupling_transform(*coupling->definition);
        if (shell_path == nullptr)
            shell_path = std::make_unique<shell_path_frames>();
        shell_path->shell_path_end = face;
        shell_path->shell_path_mid = face;
        const mm_mat4 rest = feed_transform();
        shell_path->shell_path_start = rest;
        const mm_vec3 start = math_mat4_translation(rest);
        const mm_vec3 end = math_mat4_translation(face);
        // Puts the start as far beyond the face as the resting place lies before it: with the rest
        // at 0 and the face at 0.5 the round starts at 1.0. Its rotation stays that of the resting
        // place.
        math_mat4_translation(shell_path->shell_path_start) = {start.x + 2.0f * (end.x - start.x),
                                                               start.y + 2.0f * (end.y - start.y),
                                                               start.z + 2.0f * (end.z - start.z)};
        return;
    }
}

/*
 * One class serves guns, ammunition boxes, feeds, launchers and charges, and the definition's
 * role, class and belt type decide which parts are active. bind_logic_nodes and reset_state empty
 * the block and let start_holders choose the ammunition it begins with. build_couplings fills the
 * coupling records that join it to its neighbours. attach_runtime and detach_runtime pair up
 * around the audio pool, and the destructor detaches as well. The random sequence is seeded from
 * the voxel position, so it repeats after a reset.
 */
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"

#include "engine/foundation/math/mm_transform_slerp.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_sound_lookup.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <algorithm>
#include <limits>

#include <lua.hpp>

namespace
{

// A null name marks an unused entry, which the lookup skips.
struct weapon_coupling_entry
{
    const char* name = nullptr;
    int32_t gender = 0;
};

// The couplings a role binds, in the order `coupling_a` … `coupling_c`.
void weapon_role_couplings(int32_t role, int32_t belt_type, weapon_coupling_entry (&entries)[3])
{
    // Roles without a branch here leave all three entries unused, and so does a feed with an
    // unknown belt type.
    if (role == weapon_type_gun)
        entries[0] = {"in", 2};
    else if (role == weapon_type_ammo_box)
        entries[0] = {"a", 0}, entries[1] = {"b", 0};
    else if (role == weapon_type_ammo_feed)
        switch (belt_type)
        {
        case weapon_belt_link:
            entries[0] = {"a", 0}, entries[1] = {"b", 0};
            break;
        case weapon_belt_powered_feeder:
            entries[0] = {"in", 2}, entries[1] = {"out", 1};
            break;
        case weapon_belt_feed_connector:
            entries[0] = {"a", 0}, entries[1] = {"connector", 0};
            break;
        case weapon_belt_splitter:
            entries[0] = {"a", 0}, entries[1] = {"b1", 0}, entries[2] = {"b2", 0};
            break;
        default:
            break;
        }
}

// The definition's coupling entries of the block's role; null where it has none.
void weapon_coupling_definitions(const c_scene_vehicle_component_weapon& weapon,
                                 const component_coupling_definition* (&out)[3])
{
    // Cleared before the early return, so callers can read all three even when there is no
    // definition or class row.
    out[0] = out[1] = out[2] = nullptr;
    const weapon_class_row* row = weapon.get_class_row();
    if (weapon.definition == nullptr || row == nullptr)
        return;
    weapon_coupling_entry entries[3];
    weapon_role_couplings(weapon.get_role(), weapon.get_belt_type(), entries);
    const std::string_view type(row->coupling_type);
    // The class row supplies the coupling type and the role supplies name and gender. A splitter
    // thus looks for "a", "b1" and "b2" of its own class.
    for (int i = 0; i < 3; ++i)
        if (entries[i].name != nullptr)
            out[i] = weapon.definition->find_coupling(type, entries[i].name, entries[i].gender);
}

} // namespace

c_scene_vehicle_component_weapon::c_scene_vehicle_component_weapon()
    : barrel_spin(0.0f, 20.0f, blend_mode_out, blend_curve_polynomial)
{
    // Damage above this stops the weapon.
    repair_floor = 2;
    barrel_spin.overshoot = 1.7f;
    barrel_spin.degree = 2;
}

c_scene_vehicle_component_weapon::~c_scene_vehicle_component_weapon()
{
    // Sounds must let go of the pool before the members are destroyed.
    detach_runtime();
}

int32_t c_scene_vehicle_component_weapon::get_role() const
{
    // A block without a definition reports 0 for its role, as it does for class and belt type.
    return definition != nullptr ? definition->weapon_type : 0;
}

int32_t c_scene_vehicle_component_weapon::get_class() const
{
    return definition != nullptr ? definition->weapon_class : 0;
}

int32_t c_scene_vehicle_component_weapon::get_belt_type() const
{
    return definition != nullptr ? definition->weapon_belt_type : 0;
}

const weapon_class_row* c_scene_vehicle_component_weapon::get_class_row() const
{
    return weapon_class_get(get_class());
}

void c_scene_vehicle_component_weapon::bind_logic_nodes()
{
    input_bool_0.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_bool_1.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_bool_0.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    output_bool_1.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    output_float_0.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);

    // Binding also empties the block: loaded and stored rounds are dropped. start_holders then
    // sets only the type and damage of the rounds, not a count.
    connector_partner = nullptr;
    ammo_loaded = 0;
    std::fill(std::begin(ammo_storage), std::end(ammo_storage), 0u);
    start_holders();
    reset_barrel_spin();
    reset_rng();
}

void c_scene_vehicle_component_weapon::start_holders()
{
    const int32_t role = get_role();
    const weapon_class_row* row = get_class_row();
    // The class decides which round a gun or box holds. Without a class row the previous type
    // stays.
    if ((role == weapon_type_gun || role == weapon_type_ammo_box) && row != nullptr)
        ammo_type = row->ammo_kind;
    if (role == weapon_type_gun || role == weapon_type_ammo_box)
        ammo_damage = projectile_damage_high_explosive;
    if (role == weapon_type_ammo_box)
    {
        // Only the light autocannon box lets its property choose the round. For other boxes the
        // class decides and the property is overwritten to match, which weapon_capacity relies on
        // when it reads the property.
        if (get_class() == weapon_class_light_autocannon)
            ammo_type = property_ammo_type;
        else
            property_ammo_type = ammo_type;
        // Replaces the high explosive default set above, which therefore lasts only for guns.
        ammo_damage = property_ammo_damage;
    }
    // The comparison relies on the class numbers being in order. Feeds of smaller classes keep
    // their ammunition fields unchanged here.
    if (role == weapon_type_ammo_feed && get_class() >= weapon_class_battle_cannon && row != nullptr)
    {
        ammo_type = row->ammo_kind;
        ammo_damage = property_ammo_damage;
    }

}

mm_mat4 c_scene_vehicle_component_weapon::feed_transform() const
{
    mm_mat4 out;
    const component_coupling_definition* couplings_found[3];
    weapon_coupling_definitions(*this, couplings_found);
    if (get_role() == weapon_type_gun && get_class() >= weapon_class_battle_cannon && couplings_found[0] != nullptr)
    {
        // Large guns take the orientation of their "in" coupling but only the height of its
        // position. m[12] and m[14], the sideways parts, are zeroed and m[13] stays.
        out = component_coupling_transform(*couplings_found[0]);
        out.m[12] = 0.0f;
        out.m[14] = 0.0f;
    }
    else if (couplings_found[0] != nullptr && couplings_found[1] != nullptr)
    {
        // With two couplings the rotation lies halfway between them. The blended position is then
        // replaced by the definition's cart position.
        math_transform_slerp(component_coupling_transform(*couplings_found[0]),
                             component_coupling_transform(*couplings_found[1]), 0.5f, out);
        // A coupling can be found only through a definition, so the pointer is not null here.
        math_mat4_translation(out) = definition->weapon_cart_position;
    }
    return out;
}

void c_scene_vehicle_component_weapon::reset_barrel_spin()
{
    // Assigning a new blend also discards the overshoot and degree, so both have to be set again
    // after it.
    barrel_spin = c_math_blend_value<float>(0.0f, 90.0f, blend_mode_out, blend_curve_polynomial);
    barrel_spin.overshoot = 1.7f;
    barrel_spin.degree = 2;
}

void c_scene_vehicle_component_weapon::reset_rng()
{
    // Equal positions give equal seeds, from 0 to 29. Position (1, 2, 3) adds 7 + 22 + 39 to
    // 31744, and 31812 % 30 is 12. Negative coordinates wrap in the unsigned conversion and stay
    // well defined.
    rng = (uint32_t(voxel_position.x) * 7u + uint32_t(voxel_position.y) * 11u + uint32_t(voxel_position.z) * 13u +
           31744u) %
          30u;
}

uint32_t c_scene_vehicle_component_weapon::next_random()
{
    // A linear congruential step with unsigned wraparound. The upper bits are returned as a number
    // from 0 to 32767, so a seed of 12 yields 77 first. Each call advances the state, so an added
    // or dropped call shifts all later results.
    rng = rng * 214013u + 2531011u;
    return (rng >> 16) & 0x7fffu;
}

void c_scene_vehicle_component_weapon::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool_0);
    slots.logic.push_back(&input_bool_1);
    slots.logic.push_back(&output_bool_0);
    slots.logic.push_back(&output_bool_1);
    slots.logic.push_back(&output_float_0);
    slots.add_electric_slot(&electric, this, false);
    // Forgets the old electric network, so no pointer to it outlives the new registration.
    electric.island = nullptr;
}

void c_scene_vehicle_component_weapon::build_couplings()
{
    // Records are wiped before the role test, so a block whose role has no couplings keeps no old
    // definition.
    c_vehicle_component_coupling* const records[] = {&coupling_a, &coupling_b, &coupling_c, &coupling_d};
    for (c_vehicle_component_coupling* record : records)
        *record = c_vehicle_component_coupling{};
    couplings.clear();
    const int32_t role = get_role();
    if (definition == nullptr || (role != weapon_type_gun && role != weapon_type_ammo_feed && role != weapon_type_ammo_box))
        return;
    const component_coupling_definition* found[3];
    weapon_coupling_definitions(*this, found);
    // Only three definitions are looked up, so coupling_d gets none here.
    for (int i = 0; i < 3; ++i)
        records[i]->definition = found[i];
    couplings.push_back(&coupling_a);
    if (role == weapon_type_gun)
        return;
    // Boxes and feeds list all four records, whatever their belt type. Readers of the list must
    // therefore expect entries with a null definition.
    couplings.push_back(&coupling_b);
    couplings.push_back(&coupling_c);
    couplings.push_back(&coupling_d);
}

void c_scene_vehicle_component_weapon::get_required_ports(component_required_ports& out)
{
    out.add(electric, "Electric not connected");
    out.add(input_bool_0, "Input not connected");
    out.add(input_bool_1, "Input not connected");
}

void c_scene_vehicle_component_weapon::reset_state()
{
    // Counters, rounds, barrel and random state return to their start. connector_partner, which
    // bind_logic_nodes clears, is left as it is.
    reload_counter = 0;
    ammo_shift_counter = 0;
    is_detonated = 0;
    ammo_loaded = 0;
    reset_barrel_spin();
    reset_rng();
    std::fill(std::begin(ammo_storage), std::end(ammo_storage), 0u);
    // Runs after the storage is cleared and takes the ammunition type and damage from the class
    // and properties again.
    start_holders();
    last_velocity = {};
}

bool c_scene_vehicle_component_weapon::has_properties() const
{
    // A nameable block has a property to edit, its name, whatever its role.
    if (definition != nullptr && (definition->flags & flag_nameable) != 0)
        return true;
    const int32_t role = get_role();
    // Large feeds are included because start_holders takes their damage type from a property.
    return role == weapon_type_pulse_charge || role == weapon_type_explosive_charge || role == weapon_type_ammo_box ||
           (role == weapon_type_ammo_feed && get_class() > weapon_class_heavy_autocannon);
}

bool c_scene_vehicle_component_weapon::can_interact(uint32_t player_id) const
{
    (void)player_id;
    switch (get_role())
    {
    case weapon_type_gun:
        // Only large guns are loaded by hand. The breech must be open and meant to stay so: one
        // with a target of 0 is refused even while breech_open is still set.
        return get_class() > weapon_class_heavy_autocannon && breech_open != 0 && breech_open_target != 0;
    case weapon_type_ammo_feed:
    case weapon_type_ammo_box:
        return true;
    default:
        return false;
    }
}

void c_scene_vehicle_component_weapon::register_with_body(component_phase_lists& lists)
{
    // Needs both phases: update does the work, and post_update clears the transfer counts.
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_weapon::attach_runtime(c_audio_positional_manager* pool)
{
    // Detaching first releases bindings to an earlier pool, so attaching twice is allowed. It also
    // sets sound_bank to null, so the new pool must be stored after it.
    detach_runtime();
    sound_bank = pool;
    // The order of the names matches the loops array below, and the shared index pairs each sound
    // with its loop.
    static const char* const names[] = {"weapon_feed", "weapon_fire", "weapon_breech_open", "weapon_breech_close"};
    const c_sfx_definition* found[4] = {};
    const bool any = find_component_sounds(definition, names, 4, found);
    // Only guns and powered feeders drive their loops (weapon_sounds.cpp); a definition is
    // never changed on a made block, so the role is known here.
    const int32_t role = get_role();
    const bool sounding =
        role == weapon_type_gun || (role == weapon_type_ammo_feed && get_belt_type() == weapon_belt_powered_feeder);
    // The loops are allocated only for a block that drives them and has at least one sound
    // defined. Other blocks keep a null pointer, which users of `sounds` must test.
    if (sounds == nullptr && any && sounding)
        sounds = std::make_unique<looped_sounds>();
    if (sounds != nullptr)
    {
        looped_sound_instance* const loops[] = {&sounds->sound_feed, &sounds->sound_fire, &sounds->sound_breech_open,
                                                &sounds->sound_breech_close};
        for (uint32_t i = 0; i < 4; ++i)
            loops[i]->bind(pool, found[i]);
    }
    tick_count = 0;
}

void c_scene_vehicle_component_weapon::detach_runtime()
{
    // The loops are unbound but not freed, so a later attach can bind the same objects again.
    if (sounds != nullptr)
    {
        looped_sound_instance* const loops[] = {&sounds->sound_feed, &sounds->sound_fire, &sounds->sound_breech_open,
                                                &sounds->sound_breech_close};
        for (looped_sound_instance* sound : loops)
            sound->unbind();
    }
    // Held outside `sounds`, so it is released even when the block never had loops.
    heat_sound.release();
    sound_bank = nullptr;
}

uint64_t c_scene_vehicle_component_weapon::get_stored_total() const
{
    // The 64-bit sum matters because two full 32-bit slots already exceed 32 bits.
    uint64_t total = 0;
    for (uint32_t count : ammo_storage)
        total += count;
    return total;
}

uint32_t c_scene_vehicle_component_weapon::weapon_capacity() const
{
    const uint32_t capacity = definition != nullptr ? definition->weapon_ammo_capacity : 0;
    if (get_role() == weapon_type_launcher)
        return capacity;
    // Larger rounds take more room. A capacity of 100 becomes 50 for the rotary autocannon and 20
    // for the heavy one. Integer division rounds down, so 7 holds a single heavy round. Launchers
    // have returned before this and use the full figure.
    if (property_ammo_type == projectile_type_rotary_autocannon)
        return capacity / 2;
    if (property_ammo_type == projectile_type_heavy_autocannon)
        return capacity / 5;
    return capacity;
}

uint32_t c_scene_vehicle_component_weapon::get_round_count() const
{
    // A total beyond 32 bits is capped at the largest value instead of wrapping to a small count.
    if (get_role() == weapon_type_ammo_box)
        return uint32_t(std::min<uint64_t>(get_stored_total(), std::numeric_limits<uint32_t>::max()));
    return ammo_loaded;
}

int32_t c_scene_vehicle_component_weapon::push_script_data(lua_State* state) const
{
    const int32_t table = c_scene_vehicle_component_extended_base::push_script_data(state);
    // Scripts get a box's full 64-bit total, without the cap that get_round_count applies. Other
    // roles report the loaded rounds.
    lua_pushinteger(state, lua_Integer(get_role() == weapon_type_ammo_box ? get_stored_total() : ammo_loaded));
    lua_setfield(state, table, "ammo");
    lua_pushinteger(state, lua_Integer(weapon_capacity()));
    lua_setfield(state, table, "capacity");
    return table;
}

void c_scene_vehicle_component_weapon::post_update(const vehicle_component_post_update_args& args)
{
    (void)args;
    // Both counts cover a single tick. Clearing them here and not in update keeps them readable
    // for the whole update phase, whichever block runs first.
    pulled_this_tick = 0;
    pushed_this_tick = 0;
}

/*
 * Sets up one engine part according to its module type: binds its couplings and ports, lists its
 * slots, saves its state and handles the sounds of its shaft group. The type selects a row of the
 * coupling table and a branch in both the binding and the listing, so a new kind needs matching
 * entries in each. Binding fills the coupling definitions, and build_couplings then lists those
 * records for joining. Sounds belong to the group, so a flag or a filled name on the group makes
 * sure that one shaft root sets them up for all.
 */
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/text/mm_c_locale.h"
#include "game/vehicle/components/modular_engine/modular_engine_couplings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <bit>

namespace
{

// Node facings after the variant's mirror flags.
constexpr int32_t facing_pos_x = 0;
constexpr int32_t facing_pos_y = 2;
constexpr int32_t facing_pos_z = 4;
constexpr int32_t facing_neg_z = 5;

// The bank's three medium close explosion sounds.
constexpr uint32_t explosion_sound_first = 57;

// One coupling record per entry of the part's kind. Made once and then kept, since
// `couplings` points at them; should the count ever change, the list goes with the old
// records.
void fit_coupling_records(c_scene_vehicle_component_modular_engine& part)
{
    const uint32_t count = modular_engine_couplings_of(part.get_module_type()).count;
    // An unchanged count leaves the records where they are, so pointers in `couplings` stay valid.
    // The list is cleared before the resize because resizing may move the records.
    if (count == part.coupling_records.count)
        return;
    part.couplings.clear();
    part.coupling_records.resize(count);
}

bool same_bits(float a, float b)
{
    // Unlike ==, this treats a NaN as equal to itself when the bits match, and 0 as different from
    // -0.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

} // namespace

bool c_scene_vehicle_component_modular_engine::unlisted_port_state::operator==(
    const unlisted_port_state& other) const
{
    // Only the fields compared here count; two states that differ in another member, such as the
    // node pointer, are still equal.
    for (uint32_t i = 0; i < 4; ++i)
    {
        const c_vehicle_fluid_slot& a = fluid[i];
        const c_vehicle_fluid_slot& b = other.fluid[i];
        if (a.editor_connected != b.editor_connected || !same_bits(a.demand, b.demand) || !same_bits(a.flow, b.flow))
            return false;
    }
    const c_vehicle_torque_slot& a = torque;
    const c_vehicle_torque_slot& b = other.torque;
    return a.editor_connected == b.editor_connected && same_bits(a.mass, b.mass) && same_bits(a.demand, b.demand) &&
           same_bits(a.flow, b.flow) && same_bits(a.factor, b.factor) && same_bits(a.ratio, b.ratio);
}

bool engine_module_is_shaft(int32_t type)
{
    // The four crankshafts and the two adapters, 20 and 24. The kind tests take the raw type, and
    // -1, a part without a definition, fails all of them.
    return type == 0 || type == 18 || type == 19 || type == 20 || type == 24 || type == 25;
}

bool engine_module_is_shaft_root(int32_t type)
{
    // The shaft kinds without the adapters 20 and 24, so an adapter never sets up or releases the
    // group's sounds.
    return type == 0 || type == 18 || type == 19 || type == 25;
}

bool engine_module_is_cylinder(int32_t type)
{
    // Type 2 counts as a cylinder and gets a composite output, though its coupling list is empty.
    return type == 1 || type == 2 || type == 22 || type == 27;
}

bool engine_module_is_clutch(int32_t type)
{
    return type == 3 || type == 21 || type == 26;
}

c_scene_vehicle_component_modular_engine::c_scene_vehicle_component_modular_engine()
{
    contents.temp = 20.0f;
}

int32_t c_scene_vehicle_component_modular_engine::get_module_type() const
{
    return definition != nullptr ? definition->engine_module_type : -1;
}

void c_scene_vehicle_component_modular_engine::bind_logic_nodes()
{
    // The records are sized first, then every record and node is emptied before the kind's own are
    // looked up. Binding again, or with no definition, therefore leaves nothing from an earlier
    // kind.
    fit_coupling_records(*this);
    for (uint32_t i = 0; i < coupling_records.count; ++i)
        coupling_records.data[i] = c_vehicle_component_coupling{};
    for (c_vehicle_fluid_slot& port : fluid_ports)
        port.node = nullptr;
    torque_ports[0].node = nullptr;
    electric_port.node = nullptr;
    input_on.node = nullptr;
    input_value.node = nullptr;
    output_value.node = nullptr;
    output_composite.node = nullptr;
    if (definition == nullptr)
        return;
    const int32_t type = get_module_type();
    const modular_engine_coupling_list list = modular_engine_couplings_of(type);
    // Record i takes table entry i, so the order of the table is the order of the records.
    for (uint32_t i = 0; i < list.count && i < coupling_records.count; ++i)
        coupling_records.data[i].definition = definition->find_coupling(list.entries[i].type, list.entries[i].name,
                                                                   list.entries[i].gender);

    // Kinds with two fluid ports have two nodes of the same mode and type, so the facing is what
    // tells them apart.
    const auto fluid_facing = [&](int32_t facing) {
        return definition->find_logic_node(0, logic_node_mode_input, logic_node_type_fluid, true, facing);
    };
    const auto first = [&](int32_t mode, int32_t node_type) { return find_logic_node(0, mode, node_type); };
    // Ports shared by a whole group of kinds are bound here; the switch below adds those of single
    // kinds. Clutches are finished here and fall through to its default.
    if (engine_module_is_shaft(type) || type == engine_module_temperature_sensor)
        output_value.node = first(logic_node_mode_output, logic_node_type_number);
    else if (engine_module_is_cylinder(type))
        output_composite.node = first(logic_node_mode_output, logic_node_type_composite);
    else if (engine_module_is_clutch(type))
    {
        input_value.node = first(logic_node_mode_input, logic_node_type_number);
        torque_ports[0].node =
            definition->find_logic_node(0, logic_node_mode_input, logic_node_type_torque, true, facing_pos_y);
    }
    switch (type)
    {
    case engine_module_drive_belt:
    case engine_module_drive_belt_3:
    case engine_module_drive_belt_5:
    case engine_module_starter:
        input_on.node = first(logic_node_mode_input, logic_node_type_on_off);
        electric_port.node = first(logic_node_mode_input, logic_node_type_electric);
        break;
    case engine_module_alternator:
        input_value.node = first(logic_node_mode_input, logic_node_type_number);
        electric_port.node = first(logic_node_mode_input, logic_node_type_electric);
        // Capacity grows with the size of the part: 12 voxels give 0.1 * 12 = 1.2. Binding empties
        // the charge, so saved state has to be loaded after it.
        electric_port.charge = 0.0f;
        electric_port.capacity = 0.1f * float(definition->voxels.size());
        break;
    case engine_module_fluid_pump:
        input_value.node = first(logic_node_mode_input, logic_node_type_number);
        // The index matters as well as the facing, since port 0 is saved as "slot_fluid_0" and
        // port 1 as "slot_fluid_1". Swapping the two lines would exchange the ports in existing
        // saves.
        fluid_ports[0].node = fluid_facing(facing_neg_z);
        fluid_ports[1].node = fluid_facing(facing_pos_x);
        break;
    case engine_module_coolant_manifold:
        fluid_ports[0].node = fluid_facing(facing_pos_z);
        fluid_ports[1].node = fluid_facing(facing_neg_z);
        break;
    case engine_module_fuel_intake:
    case engine_module_air_intake:
        input_value.node = first(logic_node_mode_input, logic_node_type_number);
        fluid_ports[0].node = fluid_facing(facing_pos_z);
        break;
    case engine_module_exhaust_outlet_1:
        fluid_ports[0].node = fluid_facing(facing_neg_z);
        break;
    case engine_module_exhaust_outlet_2:
        fluid_ports[0].node = fluid_facing(facing_pos_y);
        break;
    case engine_module_exhaust_outlet_3:
        // Here port 0 faces negative z and port 1 positive z, the reverse of the coolant manifold.
        fluid_ports[0].node = fluid_facing(facing_neg_z);
        fluid_ports[1].node = fluid_facing(facing_pos_z);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_modular_engine::register_slots()
{
    // Clearing first keeps a second call from listing a slot twice. The lists point at this part's
    // own members, and the branches follow those of bind_logic_nodes, so a port added there needs
    // its slot added here to be listed.
    slots.clear();
    const int32_t type = get_module_type();
    if (engine_module_is_shaft(type) || type == engine_module_temperature_sensor)
        slots.logic.push_back(&output_value);
    else if (engine_module_is_cylinder(type))
        slots.logic.push_back(&output_composite);
    else if (engine_module_is_clutch(type))
    {
        slots.logic.push_back(&input_value);
        slots.add_torque_slot(&torque_ports[0], this);
    }
    switch (type)
    {
    case engine_module_alternator:
        slots.logic.push_back(&input_value);
        slots.add_electric_slot(&electric_port, this, true);
        break;
    case engine_module_fluid_pump:
        slots.logic.push_back(&input_value);
        slots.add_fluid_slot(&fluid_ports[0], this);
        slots.add_fluid_slot(&fluid_ports[1], this);
        break;
    case engine_module_starter:
        slots.logic.push_back(&input_on);
        slots.add_electric_slot(&electric_port, this, false);
        break;
    // Both kinds have two fluid ports, listed in index order; the remaining outlets and the
    // intakes have only port 0.
    case engine_module_coolant_manifold:
    case engine_module_exhaust_outlet_3:
        slots.add_fluid_slot(&fluid_ports[0], this);
        slots.add_fluid_slot(&fluid_ports[1], this);
        break;
    case engine_module_fuel_intake:
    case engine_module_air_intake:
        slots.logic.push_back(&input_value);
        slots.add_fluid_slot(&fluid_ports[0], this);
        break;
    case engine_module_exhaust_outlet_1:
    case engine_module_exhaust_outlet_2:
        slots.add_fluid_slot(&fluid_ports[0], this);
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_modular_engine::build_couplings()
{
    // Old pointers go before the records may be resized. Partners are cleared so that joining
    // starts afresh, while the definition found by bind_logic_nodes stays; binding must therefore
    // come first.
    couplings.clear();
    fit_coupling_records(*this);
    for (uint32_t i = 0; i < coupling_records.count; ++i)
    {
        coupling_records.data[i].partner = nullptr;
        coupling_records.data[i].partner_definition = nullptr;
        couplings.push_back(&coupling_records.data[i]);
    }
}

void c_scene_vehicle_component_modular_engine::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_modular_engine::set_damage(uint32_t level)
{
    // Tested before the base call, which changes `damage`. Going from 0 to 10 sets the mark, and
    // going on from 10 to 30 does not set it again.
    if (damage == 0 && level != 0)
        became_damaged = 1;
    c_scene_vehicle_component_extended_base::set_damage(level);
}

void c_scene_vehicle_component_modular_engine::serialise(const vehicle_serialise_context& context,
                                                         mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // Works on a local copy, so that writing a file does not have to change the stored block.
    unlisted_port_state unlisted = unlisted_ports.get();
    for (uint32_t i = 0; i < 6; ++i)
    {
        char key[24];
        mm_c_snprintf(key, sizeof key, "slot_fluid_%u", i);
        // Keys 0 and 1 are the live ports, and keys 2 to 5 go to unlisted.fluid[0] to [3]:
        // "slot_fluid_4" is unlisted.fluid[2].
        serialise_fluid_slot(document, node, key, i < 2 ? fluid_ports[i] : unlisted.fluid[i - 2], true);
    }
    serialise_torque_slot(document, node, "slot_torque_0", torque_ports[0]);
    serialise_torque_slot(document, node, "slot_torque_1", unlisted.torque);
    // Stored only after the second torque slot has been read, as the copy is incomplete before
    // that.
    if (!document.writing)
        unlisted_ports.assign_unless_default(std::move(unlisted));
    serialise_electric_slot(document, node, "slot_electric", electric_port);
    serialise_logic_slot(context, document, node, "slot_bool_in", input_on);
    serialise_logic_slot(context, document, node, "slot_float_in", input_value);
    serialise_logic_slot(context, document, node, "slot_float_out", output_value);
    // The saved names differ from the members: "fire" holds `exploded` and "input_state" holds
    // `clutch_engagement`. Renaming a key would lose the value from existing files.
    bool fire = exploded != 0;
    document.serialise_bool(node, "fire", fire, false);
    exploded = fire ? 1 : 0;
    document.serialise_float(node, "input_state", clutch_engagement, 0.0f);
    // A file's engagement outside 0 to 1 would amplify the drivetrain.
    if (!document.writing)
        clutch_engagement = clutch_engagement >= 0.0f && clutch_engagement <= 1.0f ? clutch_engagement : 0.0f;
}

void c_scene_vehicle_component_modular_engine::assign_sounds(c_audio_sound_bank& bank, mm_file_system&)
{
    // The first shaft root of a group to get here picks the sound; the others find a file name
    // already set and leave it alone.
    if (!engine_module_is_shaft_root(get_module_type()) || engine_island == nullptr ||
        !engine_island->explosion_sound.file_name.empty())
        return;
    // The slots are 57, 58 and 59: a random 7 gives 7 % 3 = 1 and so slot 58. The cast to unsigned
    // comes before the remainder, which thus cannot be negative.
    engine_island->explosion_sound.assign(bank.get_slot(explosion_sound_first + uint32_t(mm_rand()) % 3u));
}

void c_scene_vehicle_component_modular_engine::attach_runtime(c_audio_positional_manager* pool)
{
    // Every part keeps the pool, also those that bind no sound, so this comes before the early
    // return.
    audio = pool;
    if (!engine_module_is_shaft_root(get_module_type()) || engine_island == nullptr ||
        engine_island->sounds_attached != 0)
        return;
    // The definition needs no null check here: without one the type is -1, which is not a shaft
    // root.
    if (engine_island->cylinder_count > 0)
        engine_island->running_sound.bind(pool, definition->find_sfx_definition(mm_string("engine")));
    engine_island->trigger_sound.bind(pool, definition->find_sfx_definition(mm_string("starter")));
    engine_island->sounds_attached = 1;
}

void c_scene_vehicle_component_modular_engine::detach_runtime()
{
    // Whichever shaft root comes first releases the group's sounds, not necessarily the one that
    // bound them, and clearing the flag makes the rest skip this. The group is not owned by the
    // part and must still exist at this point.
    if (engine_module_is_shaft_root(get_module_type()) && engine_island != nullptr &&
        engine_island->sounds_attached != 0)
    {
        engine_island->running_sound.stop();
        engine_island->running_sound.unbind();
        engine_island->trigger_sound.stop();
        engine_island->trigger_sound.unbind();
        engine_island->sounds_attached = 0;
    }
    audio = nullptr;
}

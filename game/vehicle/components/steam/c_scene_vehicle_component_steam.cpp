/*
 * Sets up a steam block, joins it to the vehicle's systems and answers questions about its kind
 * and its resource pool. The kind comes from the definition on each call, and most choices here
 * hang on it. Binding finds the logic nodes for the ports, and registering then lists pointers to
 * those same ports, so they must stay in place while listed. Attaching and detaching the runtime
 * start and end the use of the audio pool. Damage only raises a flag, which the post-update step
 * later passes on as an explosion.
 */
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/component_sound_lookup.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_pending_explosion.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

namespace
{

const char* const burst_files[] = {"audio/fx2/tidehollow_explosion_medium_close_01.ogg",
                                   "audio/fx2/tidehollow_explosion_medium_close_02.ogg",
                                   "audio/fx2/tidehollow_explosion_medium_close_03.ogg"};
const char* const sound_names[] = {"steam", "sfx1", "sfx2"};

// Without a definition the kind is -1, which matches none of these, so the answer is false.
bool is_furnace(int32_t kind)
{
    return kind == c_scene_vehicle_component_steam::steam_coal_furnace ||
           kind == c_scene_vehicle_component_steam::steam_electric_furnace ||
           kind == c_scene_vehicle_component_steam::steam_diesel_furnace;
}

} // namespace

c_scene_vehicle_component_steam::c_scene_vehicle_component_steam()
{
    primary.temp = 20.0f;
    secondary.temp = 20.0f;
}

c_scene_vehicle_component_steam::~c_scene_vehicle_component_steam()
{
    // During destruction this virtual call runs this class's own version. It must come before the
    // loops are destroyed.
    detach_runtime();
}

int32_t c_scene_vehicle_component_steam::get_kind() const
{
    return definition != nullptr ? definition->steam_component_type : -1;
}

float c_scene_vehicle_component_steam::get_voxel_count() const
{
    return definition != nullptr ? float(definition->voxels.size()) : 0.0f;
}

void c_scene_vehicle_component_steam::bind_logic_nodes()
{
    // Indices count separately for each mode and type, which is why the switch, the power port and
    // the first torque port can all ask for index 0.
    for (int32_t i = 0; i < 5; ++i)
        fluid_ports[i].node = find_logic_node(i, logic_node_mode_input, logic_node_type_fluid);
    for (int32_t i = 0; i < 3; ++i)
        number_outputs[i].node = find_logic_node(i, logic_node_mode_output, logic_node_type_number);
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    torque_ports[0].node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    torque_ports[1].node = find_logic_node(1, logic_node_mode_input, logic_node_type_torque);

    if (definition == nullptr || definition->steam_component_type != steam_type_turbine)
        return;
    torque_ports[0].torque_limit = turbine_torque_limit;
    // Partners are linked in both directions or not at all, so a turbine with one torque node is
    // left without a half-made pair.
    if (torque_ports[0].node != nullptr && torque_ports[1].node != nullptr)
    {
        torque_ports[0].partner = &torque_ports[1];
        torque_ports[1].partner = &torque_ports[0];
    }
}

void c_scene_vehicle_component_steam::register_slots()
{
    // Cleared first so that registering again does not list the same ports twice.
    slots.clear();
    for (c_vehicle_fluid_slot& port : fluid_ports)
        slots.add_fluid_slot(&port, this);
    for (c_vehicle_logic_slot_output_f32& output : number_outputs)
        slots.logic.push_back(&output);
    slots.logic.push_back(&switch_input);
    slots.add_electric_slot(&electric_port, this, false);
    for (c_vehicle_torque_slot& port : torque_ports)
        slots.add_torque_slot(&port, this);
}

void c_scene_vehicle_component_steam::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(switch_input, "Input not connected");
}

void c_scene_vehicle_component_steam::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
    lists.apply_physics_list.push_back(this);
    lists.update_render_list.push_back(this);
}

void c_scene_vehicle_component_steam::set_damage(uint32_t level)
{
    // The comparison is strict: a furnace at 150 degrees does not arm, one at 151 does. The flag
    // is only raised here, so a later hit on a cooler furnace does not withdraw it.
    if (is_furnace(get_kind()) && temperature > explosion_temperature)
        pending_explosion = true;
    c_scene_vehicle_component_extended_base::set_damage(level);
}

bool c_scene_vehicle_component_steam::has_properties() const
{
    switch (get_kind())
    {
    case steam_boiler:
    case steam_piston:
    case steam_hopper:
    case steam_dispenser:
    case steam_duct:
    case steam_smelter:
        return true;
    default:
        return false;
    }
}

bool c_scene_vehicle_component_steam::can_interact(uint32_t) const
{
    // The player makes no difference to the answer, so get_fill_state can pass 0.
    const int32_t kind = get_kind();
    return kind == steam_coal_furnace || kind == steam_hopper || kind == steam_duct;
}

// Both mixtures are emptied along with the furnace's heat and fire. The block's own temperature
// restarts at 0, not at the 20 it has when constructed.
void c_scene_vehicle_component_steam::reset_state()
{
    primary.clear();
    secondary.clear();
    fluid_spawner_pending = true;
    fill_fraction = 0.0f;
    coal_life = 0.0f;
    fire = false;
    temperature = 0.0f;
    // A random wait from 10 to 30, so that dispensers reset together don't all release together. A
    // remainder of 0 gives 10, 32767 gives 30 and 16384 about 20.
    dispense_timer = float(mm_rand() % 32768) / 32767.0f * 20.0f + 10.0f;
}

void c_scene_vehicle_component_steam::post_update(const vehicle_component_post_update_args& args)
{
    component_hand_on_explosion(pending_explosion, *this, args);
}

void c_scene_vehicle_component_steam::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    // The cast to unsigned comes before the remainder, so the index stays within 0 to 2 even for a
    // negative random number. A draw of 7 picks index 1.
    if (get_kind() == steam_boiler)
        burst_sound.assign(bank.get_sound(files, mm_string(burst_files[uint32_t(mm_rand()) % 3u])));
}

void c_scene_vehicle_component_steam::attach_runtime(c_audio_positional_manager* pool)
{
    // Must come before the pool is stored, because detaching sets audio_manager back to null. It
    // also lets the block be attached again without a separate detach.
    detach_runtime();
    audio_manager = pool;
    const c_sfx_definition* found[3] = {};
    const bool any = find_component_sounds(definition, sound_names, 3, found);
    // Allocated only when at least one of the names is found. Loops kept from an earlier attach
    // are reused, and they are bound again below even if nothing was found this time.
    if (sounds == nullptr && any)
        sounds = std::make_unique<looped_sounds>();
    if (sounds == nullptr)
        return;
    // All three are bound, including those whose entry is null, so index i keeps meaning the same
    // name whichever sounds the definition has.
    for (uint32_t i = 0; i < 3; ++i)
        sounds->loops[i].bind(pool, found[i]);
}

// Can be called repeatedly or before any attach. Each loop is stopped while still bound, then
// unbound; the loops themselves stay allocated for the next attach.
void c_scene_vehicle_component_steam::detach_runtime()
{
    if (sounds != nullptr)
        for (looped_sound_instance& sound : sounds->loops)
        {
            sound.stop();
            sound.unbind();
        }
    audio_manager = nullptr;
}

bool c_scene_vehicle_component_steam::is_drawn_dynamically() const
{
    switch (get_kind())
    {
    case steam_piston:
    case steam_coal_furnace:
    case steam_hopper:
    case steam_drill:
    case steam_train_engine:
    case steam_electric_furnace:
    case steam_diesel_furnace:
        return true;
    default:
        return false;
    }
}

// Walks the kinds in rising order and keeps the best so far. With counts 0, 5, 3, 3 and all bits
// set, kind 0 is skipped as empty, kind 1 is taken, kind 2 replaces it with 3, and kind 3 ties and
// changes nothing, so the result is 2.
int32_t c_scene_vehicle_component_steam::find_smallest_stack(uint32_t mask) const
{
    if (coal_island == nullptr)
        return -1;
    int32_t found = -1;
    int32_t smallest = 0;
    for (int32_t kind = 0; kind < coal_network::kind_count; ++kind)
    {
        const int32_t count = coal_island->get_count(kind);
        if ((mask & (1u << kind)) == 0 || count <= 0)
            continue;
        // The first match is taken whatever its count, as the starting value of smallest means
        // nothing yet. The strict comparison leaves ties with the lower kind.
        if (found < 0 || count < smallest)
        {
            found = kind;
            smallest = count;
        }
    }
    return found;
}

c_scene_vehicle_component_steam::fill_state c_scene_vehicle_component_steam::get_fill_state() const
{
    fill_state state;
    // A kind not worked by hand, or one without a pool, gets the defaults: nothing in, nothing
    // out.
    if (!can_interact(0) || coal_island == nullptr)
        return state;
    const int64_t total = coal_island->get_total();
    // Compared in 64 bits, like the total. With a capacity of 10, a total of 0 only accepts, 4
    // allows both, and 10 only gives.
    state.can_accept = total < int64_t(coal_island->capacity);
    state.has_items = total > 0;
    return state;
}

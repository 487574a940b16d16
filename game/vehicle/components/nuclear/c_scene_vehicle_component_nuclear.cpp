/*
 * Holds the parts of a reactor block that its three kinds share: setup, saving, sounds, ports,
 * joining and the tick's frame. update picks the routine for the kind, and post_update then hands
 * out what has to wait for the end of the tick: a pending burst and a housing's new reaction for
 * its rod. join ties a rod and a housing together through `partner` on both sides, and the host
 * adds one fixed joint that both point to. Without a definition the kind is -1 and the
 * kind-specific work is skipped.
 */
#include "game/vehicle/components/nuclear/c_scene_vehicle_component_nuclear.h"

#include "engine/audio/looped_sound_release.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/foundation/math/mm_scalar.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include <algorithm>

namespace
{

// The order fixes which entry of coupling_records belongs to which side, so the index of a record
// stands for its side.
const char* const coupling_sides[] = {"x+", "x-", "z+", "z-"};
const char* const burst_files[] = {"audio/fx2/tidehollow_explosion_medium_close_01.ogg",
                                   "audio/fx2/tidehollow_explosion_medium_close_02.ogg",
                                   "audio/fx2/tidehollow_explosion_medium_close_03.ogg"};

} // namespace

int32_t c_scene_vehicle_component_nuclear::get_nuclear_kind() const
{
    return definition != nullptr ? definition->nuclear_component_type : -1;
}

// The old damage is compared before the base class receives the new level. Going from 0 to 2 marks
// a burst, while 2 to 3 does not; post_update acts on the mark.
void c_scene_vehicle_component_nuclear::set_damage(uint32_t level)
{
    if (damage == 0 && level > 0)
        pending_explosion = true;
    c_scene_vehicle_component_extended_base::set_damage(level);
}

void c_scene_vehicle_component_nuclear::reset_state()
{
    // The same 20 degrees that loading falls back to when the saved temperature is not finite.
    temperature = 20.0f;
    react = 0.0f;
    react_next = 0.0f;
    insert = 0.0f;
    fire = false;
}

void c_scene_vehicle_component_nuclear::build_couplings()
{
    // The list holds pointers into coupling_records, so both are reset together, and for every
    // kind, before any early return. A block that gets a different definition then keeps no
    // coupling of the old one.
    couplings.clear();
    for (c_vehicle_component_coupling& record : coupling_records)
        record = c_vehicle_component_coupling{};
    const int32_t kind = get_nuclear_kind();
    // A missing definition has kind -1 and leaves here too, which is why the loop can use
    // `definition` without a test.
    if (kind != kind_reactor && kind != kind_control_rod)
        return;
    for (uint32_t i = 0; i < 4; ++i)
    {
        coupling_records[i].definition =
            definition->find_coupling("control_rod", coupling_sides[i], 0);
        couplings.push_back(&coupling_records[i]);
    }
}

void c_scene_vehicle_component_nuclear::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Everything below is running state, so a document saved without that flag carries only what
    // the base class writes.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "output_measure", number_output_1);
    serialise_logic_slot(context, document, node, "output_measure_2", number_output_2);
    document.serialise_float(node, "temp", temperature, 0.0f);
    document.serialise_float(node, "react", react, 0.0f);
    document.serialise_float(node, "react_next", react_next, 0.0f);
    document.serialise_float(node, "insert", insert, 0.0f);
    document.serialise_float(node, "fuel_factor", fuel_factor, 0.0f);
    document.serialise_bool(node, "fire", fire, false);
    // Runs on loading only; saving writes the values as they are. The ranges match what the fields
    // allow, so a stored reaction of 80 comes in as 50 and an insertion of -1 as 0. Temperature is
    // checked for being finite but has no upper limit.
    if (!document.writing)
    {
        // A number that is not a number would heat, burn and radiate without end.
        temperature = math_finite_or(temperature, 20.0f);
        react = math_clamp_or_low(react, 0.0f, 50.0f);
        react_next = math_clamp_or_low(react_next, 0.0f, 50.0f);
        insert = math_clamp_or_low(insert, 0.0f, 1.0f);
        fuel_factor = math_clamp_or_low(fuel_factor, 0.0f, 1.0f);
    }
}

void c_scene_vehicle_component_nuclear::get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const
{
    get_name_at(out, point);
    if (detail <= 1)
        return;
    if (get_nuclear_kind() == kind_fuel_rod)
        out.append(tooltip_substitute_value(logic_node_type_number, mm_string("Fuel"),
                                            mm_string::construct_format_float(fuel_factor, "%f")));
    mm_string lines;
    get_slot_tooltip(lines);
    out.append(lines);
}

void c_scene_vehicle_component_nuclear::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    // The random number is made unsigned before the remainder, since a negative one would give a
    // negative index; -1 becomes 4294967295 and picks entry 0.
    if (get_nuclear_kind() == kind_fuel_rod)
        burst_sound.assign(bank.get_sound(files, mm_string(burst_files[uint32_t(mm_rand()) % 3u])));
}

void c_scene_vehicle_component_nuclear::attach_runtime(c_audio_positional_manager* pool)
{
    // Sounds bound to the previous pool are released before the new one is stored, so attaching
    // twice leaves nothing playing through the old pool.
    detach_runtime();
    audio_manager = pool;
    loop_sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("nuclear")) : nullptr);
    join_sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("connector")) : nullptr);
}

// Also run by attach_runtime and the destructor, so it has to work when nothing was bound or when
// it has already run.
void c_scene_vehicle_component_nuclear::detach_runtime()
{
    release_looped_sound(loop_sound);
    release_looped_sound(join_sound);
    audio_manager = nullptr;
}

bool c_scene_vehicle_component_nuclear::is_drawn_dynamically() const
{
    return get_nuclear_kind() == kind_fuel_rod;
}

void c_scene_vehicle_component_nuclear::bind_logic_nodes()
{
    number_output_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    number_output_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    // Indices count within one direction and type, so the on/off input and the number input can
    // both be number 0.
    switch_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    number_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
}

void c_scene_vehicle_component_nuclear::register_slots()
{
    // The list stores addresses of this block's own members, so they stay valid only as long as
    // the block does. Clearing first keeps a second call from listing a slot twice.
    slots.clear();
    c_vehicle_logic_slot* const logic_ports[] = {&number_output_1, &number_output_2, &switch_input, &number_input};
    for (c_vehicle_logic_slot* slot : logic_ports)
        slots.logic.push_back(slot);
}

void c_scene_vehicle_component_nuclear::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_nuclear::update(const vehicle_component_update_args& args)
{
    switch (get_nuclear_kind())
    {
    case kind_reactor:
        update_reactor(args);
        break;
    case kind_fuel_rod:
        update_fuel_rod(args);
        break;
    case kind_control_rod:
        update_control_rod(args);
        break;
    // Reached with no definition (kind -1) or an unknown kind; such a block does nothing in
    // update.
    default:
        break;
    }
}

void c_scene_vehicle_component_nuclear::post_update(const vehicle_component_post_update_args& args)
{
    if (pending_explosion)
    {
        // Cleared before the conditions are tested, so a burst refused now, for example because
        // vehicle damage is switched off, is dropped and not tried again next tick.
        pending_explosion = false;
        if (game_settings_get_difficulty_settings().vehicle_damage && args.entry_byte == 0 &&
            args.ignition_requests != nullptr && body != nullptr)
            fire_ignition_request_append(*args.ignition_requests, this, *body);
    }
    // Only the housing makes this copy; a rod's own post_update leaves its reaction alone. The
    // value is thus handed over once a tick, after the housing's update.
    if (get_nuclear_kind() == kind_reactor && partner != nullptr)
        partner->react = partner->react_next;
    // Emptied for every kind, so points found in one tick do not pull on the block in the next.
    attraction_targets.clear();
    alignment_targets.clear();
}

void c_scene_vehicle_component_nuclear::join(mm_physics_scene& scene, mm_physics_scene_object* own_object,
                                             const mm_vec3& own_center, c_scene_vehicle_component_nuclear& other,
                                             mm_physics_scene_object* other_object, const mm_vec3& other_center)
{
    (void)other_center;
    // Both blocks must be free, different and defined, since both definitions are read below. Once
    // joined, a repeated call from either side ends here.
    if (partner != nullptr || other.partner != nullptr || &other == this || definition == nullptr ||
        other.definition == nullptr)
        return;
    partner = &other;
    other.partner = this;
    const mm_vec3_f64 at = component_world_point_get(*this, own_object, own_center).position;
    const double position[3] = {at.x, at.y, at.z};
    // Started ahead of the host check, so clients play the latch as well.
    join_sound.edit().start(1.0f, 1.0f, position, false);
    // Clients stop here with their partners set but no joint made, so code that uses `joint` must
    // allow for null while `partner` is set.
    if (!network_is_server())
        return;
    const mm_vec3 axis = definition->connector_axis;
    const mm_vec3 up = definition->connector_up;
    const mm_vec3 own_signs = coupling_mirror_signs(*this);
    const mm_vec3 other_signs = coupling_mirror_signs(other);
    // Mirroring counts only as a difference between the blocks: two blocks mirrored along x give
    // -1 * -1 = 1, the same as two plain ones.
    const mm_mat3 turn = coupling_snap_turn(axis, up, coupling_world_direction(*this, axis),
                                            coupling_world_direction(*this, up),
                                            coupling_world_direction(other, other.definition->connector_up),
                                            double(own_signs.x * other_signs.x), own_signs.y * other_signs.y > 0.0f);
    // Each frame sits at its own block's magnet offset, so the joint brings those two points
    // together. The turn goes into the other block's frame alone, which leaves this block's
    // orientation as the reference.
    joint = scene.create_constraint_fixed(
        own_object, other_object,
        coupling_frame(coupling_part_rotation(*this), coupling_body_point(*this, definition->magnet_offset)),
        coupling_frame(math_mat3_mul(coupling_part_rotation(other), turn),
                       coupling_body_point(other, other.definition->magnet_offset)),
        true);
    // Both blocks refer to the same joint. Whoever removes it must clear both pointers, or the
    // other block keeps one to a joint that is gone.
    other.joint = joint;
}

void c_scene_vehicle_component_nuclear::get_required_ports(component_required_ports& out)
{
    out.add(switch_input, "Input not connected");
    out.add(number_input, "Input not connected");
}

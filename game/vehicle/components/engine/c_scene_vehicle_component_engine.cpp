/*
 * Connects a combustion engine to the rest of its vehicle: nodes, slots, saved state, settings,
 * sounds, reports and drawing. The phases share rps, coolant and damage. rps sets the loudness in
 * pre_update and the crank's earlier pose in draw. set_damage only raises a flag, which
 * post_update later turns into an ignition request, and the coolant that bind_logic_nodes fills is
 * what post_update watches for heat.
 */
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/audio/looped_sound_release.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/components/engine/coolant_ignition.h"

#include <cmath>

namespace
{

constexpr uint32_t text_max_power = 1607;
constexpr uint32_t text_rps_limiter = 1608;

// Rotation by `angle` about the unit axis a, column-major.
mm_mat4_f64 axis_rotation(const mm_vec3& a, float angle)
{
    // For the axis (0, 0, 1) and a quarter turn, c is 0 and s and t are 1, so the first column
    // becomes (0, 1, 0): x turns to y. An axis that is not unit length would also distort the
    // mesh.
    const double c = std::cos(double(angle)), s = std::sin(double(angle)), t = 1.0 - c;
    const double x = a.x, y = a.y, z = a.z;
    mm_mat4_f64 m;
    const double v[9] = {x * x * t + c,     x * y * t + s * z, x * z * t - s * y,
                         y * x * t - s * z, y * y * t + c,     y * z * t + s * x,
                         z * x * t + s * y, z * y * t - s * x, z * z * t + c};
    // Only the 3 by 3 part is written. The other elements keep their default values, so the result
    // relies on a new matrix being the identity.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            m.m[column * 4 + row] = v[column * 3 + row];
    return m;
}

void serialise_flag(mm_document& document, mm_xml_node* node, const char* key, uint8_t& flag)
{
    // The document works on a bool while the flag is a byte, so the value goes through a local.
    // Copying it back lets the same call serve loading and saving, and turns every nonzero byte
    // into 1.
    bool value = flag != 0;
    document.serialise_bool(node, key, value, false);
    flag = value ? 1 : 0;
}

} // namespace

void c_scene_vehicle_component_engine::bind_logic_nodes()
{
    // Indices are counted apart for each mode and type, which is why several ports use 0. The
    // order of a definition's nodes therefore matters: exchanging its first two fluid inputs would
    // exchange fuel and air. The exhaust and coolant outlets are looked up as inputs too.
    throttle_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    on_off_input.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    rps_output.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    temperature_output.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    torque_port.node = find_logic_node(0, logic_node_mode_output, logic_node_type_torque);
    fuel_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    air_port.node = find_logic_node(1, logic_node_mode_input, logic_node_type_fluid);
    coolant_in_port.node = find_logic_node(2, logic_node_mode_input, logic_node_type_fluid);
    coolant_out_port.node = find_logic_node(3, logic_node_mode_input, logic_node_type_fluid);
    exhaust_port_1.node = find_logic_node(4, logic_node_mode_input, logic_node_type_fluid);
    exhaust_port_2.node = find_logic_node(5, logic_node_mode_input, logic_node_type_fluid);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);

    // Binding again discards the coolant the engine held. The total has to be updated after vol[0]
    // is set, or it would not count the new charge.
    coolant.init();
    coolant.vol[0] = coolant_charge;
    coolant.update_total();
    coolant.temp = 20.0f;
    coolant.rad = 0.0f;
}

void c_scene_vehicle_component_engine::set_damage(uint32_t level)
{
    // The old level must be tested before it is overwritten. Going from 0 to 30 raises the event;
    // going on from 30 to 60 raises none and stores max_damage.
    if (damage == 0 && level != 0)
        damage_event_pending = 1;
    damage = level < max_damage ? level : max_damage;
}

void c_scene_vehicle_component_engine::get_required_ports(component_required_ports& out)
{
    // Fluid ports are not listed, so an engine without fuel, air or coolant connections gets no
    // message from here.
    out.add(electric_port, "Electric not connected");
    out.add(on_off_input, "Missing On/Off");
    out.add(throttle_input, "Missing Number");
    out.add(torque_port, "Shaft joins nothing");
}

void c_scene_vehicle_component_engine::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // The slider works in percent and the last argument scales it to the stored value: 75 on the
    // slider is 0.75 in max_force_scale. The limiter below is stored as shown.
    builder.add_slider(ctx, localisation_get_text(text_max_power), mm_string("%.f%%"), 0.0f, 100.0f, 1.0f,
                       &max_force_scale, 0.01f);
    builder.add_slider(ctx, localisation_get_text(text_rps_limiter), mm_string("%.f rps"), 5.0f, 100.0f, 1.0f,
                       &rps_limit, 1.0f);
}

void c_scene_vehicle_component_engine::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                 mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Design settings and run-time state have separate flags, so a document can carry either
    // without the other.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "max_force_scale", max_force_scale, 0.0f);
        document.serialise_float(node, "rps_limit", rps_limit, 20.0f);
    }
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_flag(document, node, "is_on", is_on);
    document.serialise_float(node, "throttle_value", throttle, 0.0f);
    serialise_logic_slot(context, document, node, "input_1_axis", throttle_input);
    serialise_logic_slot(context, document, node, "input_on_off", on_off_input);
    serialise_torque_slot(document, node, "torque", torque_port);
    serialise_electric_slot(document, node, "electric", electric_port);
    // Written twice for older readers; read last, so this key decides.
    document.serialise_float(node, "throttle", throttle, 0.0f);
    document.serialise_u32(node, "startup", startup, 0);
    serialise_flag(document, node, "is_starting", is_starting);
    document.serialise_float(node, "rps", rps, 0.0f);
    document.serialise_float(node, "temp", temp, 0.0f);
    serialise_flag(document, node, "fire", fire);
}

void c_scene_vehicle_component_engine::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    static const char* const explosions[] = {"audio/fx2/tidehollow_explosion_medium_close_01.ogg",
                                             "audio/fx2/tidehollow_explosion_medium_close_02.ogg",
                                             "audio/fx2/tidehollow_explosion_medium_close_03.ogg"};
    // The 3 must match the number of paths above. The choice is made here and not at each play, so
    // an engine keeps its explosion until sounds are assigned again.
    fire_sound.assign(bank.get_sound(files, mm_string(explosions[mm_rand() % 3])));
}

void c_scene_vehicle_component_engine::register_with_body(component_phase_lists& lists)
{
    // Each list drives one phase: noise is reported in the first, the engine's tick runs in the
    // second and ignition requests go out in the third.
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_engine::pre_update(mm_physics_scene&, mm_physics_scene_object* body_object,
                                                  const mm_vec3& center_of_mass, float,
                                                  c_vehicle_world_sources* sources)
{
    if (sources == nullptr)
        return;
    const float max_force = definition != nullptr ? definition->engine_max_force : 0.0f;
    mm_shared_data<component_noise_source> noise;
    noise.reset(new component_noise_source());
    noise.get()->position = component_world_point_get(*this, body_object, center_of_mass).position;
    // A force of 1000 at half power and 20 rps gives a loudness of 1. Without a definition the
    // force is 0, and a silent source is still added.
    noise.get()->loudness = std::fabs(max_force * max_force_scale * rps / 10000.0f);
    sources->noise_sources.push_back(noise);
}

void c_scene_vehicle_component_engine::post_update(const vehicle_component_post_update_args& args)
{
    const bool report = game_settings_get_difficulty_settings().vehicle_damage && args.entry_byte == 0 &&
                        args.ignition_requests != nullptr && body != nullptr;
    if (damage_event_pending != 0)
    {
        // The flag is cleared whether or not a report goes out, so damage taken while reports are
        // off is not reported later.
        damage_event_pending = 0;
        if (report)
            fire_ignition_request_append(*args.ignition_requests, this, *body);
    }
    // The gap between 210 and 200 degrees stops repeated reports near one limit. Coolant that
    // ignites at 211 sets the latch; at 205 the latch holds, and only below 200 can it clear and
    // allow another report. Coolant that cannot ignite leaves the latch open and is tested again
    // on the next post-update.
    if (coolant_ignited == 0 && coolant.temp > 210.0f)
    {
        if (coolant_can_ignite(coolant))
        {
            if (report)
                fire_ignition_request_append(*args.ignition_requests, this, *body);
            // Set even when nothing is reported, so turning vehicle damage on later does not
            // report coolant that is already latched.
            coolant_ignited = 1;
        }
    }
    else if (coolant.temp < 200.0f)
    {
        coolant_ignited = 0;
    }
}

void c_scene_vehicle_component_engine::register_slots()
{
    // Emptied first so that registering twice does not list a slot twice. The lists hold the
    // addresses of this engine's members and must not outlive it.
    slots.clear();
    slots.logic.push_back(&throttle_input);
    slots.logic.push_back(&on_off_input);
    slots.logic.push_back(&rps_output);
    slots.logic.push_back(&temperature_output);
    for (c_vehicle_fluid_slot* port :
         {&fuel_port, &air_port, &exhaust_port_1, &exhaust_port_2, &coolant_in_port, &coolant_out_port})
        slots.add_fluid_slot(port, this);
    slots.add_torque_slot(&torque_port, this);
    slots.add_electric_slot(&electric_port, this, false);
}

void c_scene_vehicle_component_engine::reset_state()
{
    // The player's power and limiter settings and the crank's angle are also left as they are.
    is_on = 0;
    rps = 0.0f;
    throttle = 0.0f;
    temp = 20.0f;
    overheat_ticks = 0;
    fire = 0;
}

void c_scene_vehicle_component_engine::attach_runtime(c_audio_positional_manager* pool)
{
    // Without a definition a null sound is bound, but the pool is still passed on and remembered.
    const c_sfx_definition* engine_sfx =
        definition != nullptr ? definition->find_sfx_definition(mm_string("engine")) : nullptr;
    const c_sfx_definition* starter_sfx =
        definition != nullptr ? definition->find_sfx_definition(mm_string("starter")) : nullptr;
    engine_sound.edit().bind(pool, engine_sfx);
    starter_sound.edit().bind(pool, starter_sfx);
    positional_audio = pool;
}

void c_scene_vehicle_component_engine::detach_runtime()
{
    // The pool is only forgotten, not freed, because it belongs to others; the two loops are
    // released.
    positional_audio = nullptr;
    release_looped_sound(engine_sound);
    release_looped_sound(starter_sound);
}

void c_scene_vehicle_component_engine::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    // Variant 0 holds the meshes of every mirrored variant.
    const component_definition& primary = definition->variants[0] != nullptr ? *definition->variants[0] : *definition;
    if (primary.mesh_sets[2].loaded == 0)
        return;
    mm_mat4_f64 pivot;
    // Definition positions count quarter units, so 2 becomes 0.5. Only the translation is set, and
    // the rest relies on the default identity.
    pivot.m[12] = double(definition->dynamic_body_position.x) * 0.25;
    pivot.m[13] = double(definition->dynamic_body_position.y) * 0.25;
    pivot.m[14] = double(definition->dynamic_body_position.z) * 0.25;
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    // Read from right to left: the crank turns about its own origin, moves to the pivot and then
    // into the world. The pivot is not undone, so the mesh must be modelled around it.
    const mm_mat4_f64 current =
        math_mat4_f64_mul(math_mat4_f64_mul(world, pivot), axis_rotation(axis, crank_angle));
    // The earlier angle is worked out from the speed and not stored: at 30 rps it lies 0.5 behind
    // crank_angle.
    const mm_mat4_f64 previous =
        math_mat4_f64_mul(math_mat4_f64_mul(previous_world, pivot), axis_rotation(axis, crank_angle - rps / 60.0f));
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, current, previous, c1, c2, c3, 0, damage != 0 ? 1 : 0);
}

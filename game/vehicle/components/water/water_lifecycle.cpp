#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

// Making and letting go of the block, its reset and initial state, its sounds and the
// player's hand on the manual valve and the hand pump.

namespace
{

// Ticks the handle of the manual valve and the hand pump takes to turn.
constexpr float handle_ticks = 60.0f;

} // namespace

c_scene_vehicle_component_water::c_scene_vehicle_component_water()
    : handle_blend(0.0f, handle_ticks, blend_mode_in_out, blend_curve_polynomial)
{
    // The handle eases in and out along a cubic.
    handle_blend.degree = 3;
}

c_scene_vehicle_component_water::~c_scene_vehicle_component_water()
{
    close_jet_strips();
    radiation_source = {};
    smoke_emitter = {};
    for (mm_shared_data<c_vehicle_world_emitter>& emitter : spray_emitters)
        emitter = {};
    pump_sound.release();
    detach_runtime();
}

void c_scene_vehicle_component_water::close_jet_strips()
{
    for (mm_shared_data<c_jet_strip>& strip : jet_strips)
    {
        if (c_jet_strip* open = strip.get())
            open->released = 1;
        strip = {};
    }
}

void c_scene_vehicle_component_water::reset_state()
{
    input_rotation = {};
    close_jet_strips();
    contained_volume.clear();
    contained_volume_secondary.clear();
    input_activate = false;
    input_interactive = false;
    spawner_pending = true;
}

void c_scene_vehicle_component_water::apply_initial_state()
{
    input_interactive = interactive_default_state;
}

void c_scene_vehicle_component_water::destroy_render_resources(c_resource_manager_deferred&)
{
    close_jet_strips();
}

void c_scene_vehicle_component_water::attach_runtime(c_audio_positional_manager* pool)
{
    audio_manager = pool;
    const c_sfx_definition* water_sfx = nullptr;
    const c_sfx_definition* steam_sfx = nullptr;
    if (definition != nullptr)
    {
        water_sfx = definition->find_sfx_definition(mm_string("water"));
        steam_sfx = definition->find_sfx_definition(mm_string("steam"));
    }
    if (sounds == nullptr && (water_sfx != nullptr || steam_sfx != nullptr))
        sounds = std::make_unique<looped_sounds>();
    if (sounds == nullptr)
        return;
    sounds->water.bind(pool, water_sfx);
    sounds->steam.bind(pool, steam_sfx);
}

void c_scene_vehicle_component_water::detach_runtime()
{
    audio_manager = nullptr;
    if (sounds == nullptr)
        return;
    sounds->water.stop();
    sounds->steam.stop();
    sounds->water.unbind();
    sounds->steam.unbind();
}

bool c_scene_vehicle_component_water::can_interact(uint32_t) const
{
    const int32_t kind = get_kind();
    return kind == water_valve_manual || kind == water_pump_manual;
}

bool c_scene_vehicle_component_water::accepts_input_at(const mm_vec3&) const
{
    return can_interact(0);
}

void c_scene_vehicle_component_water::set_input_value(bool pressed, const mm_vec3&)
{
    switch (get_kind())
    {
    case water_valve_manual:
        // A hand turns the valve whatever its damage.
        if (pressed)
        {
            input_interactive = !input_interactive;
            input_changed = true;
        }
        break;
    case water_pump_manual:
        if (damage == 0)
            input_interactive = pressed;
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_water::clear_input()
{
    // Letting go ends a held pump; the valve stays as the hand left it, or every release
    // would close it again.
    if (get_kind() != water_valve_manual)
        input_interactive = false;
}

bool c_scene_vehicle_component_water::get_input_value(const mm_vec3&) const
{
    return input_interactive;
}

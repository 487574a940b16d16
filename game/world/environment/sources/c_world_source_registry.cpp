/*
 * Makes the world's source entries, keeps one shared handle to each in the list of its kind and
 * gives the caller another. The entries in mm_shared_data handles are listed through
 * registry_list_new, and registry_drop_released later takes out fires and loose resources whose
 * owners have let go. Drill rods are shared through std::shared_ptr instead, and attraction and
 * blast points are plain values with no handle. The fire setters change only the fire passed to
 * them and use no list.
 */
#include "game/world/environment/sources/c_world_source_registry.h"

#include "engine/foundation/math/mm_mat4_f64.h"

#include <algorithm>

namespace
{
// A new entry in a shared handle, listed; the caller keeps the returned handle.
template <typename T>
mm_shared_data<T> registry_list_new(mm_queue<mm_shared_data<T>>& list, T* made)
{
    // On return the list and the caller hold one handle each, a count of 2. When the caller's
    // goes, the count falls to 1, which registry_entry_released takes as released, so a result
    // that is ignored leaves an entry the next sweep of its list removes.
    mm_shared_data<T> handle;
    handle.reset(made);
    list.push_back(handle);
    return handle;
}

template <typename T>
mm_shared_data<T> registry_list_new(mm_queue<mm_shared_data<T>>& list)
{
    // The entry is listed with its default values, and the owner fills it in through the returned
    // handle.
    return registry_list_new(list, new T());
}

// Drops the entries only the list still holds, keeping the others' order.
template <typename T> void registry_drop_released(mm_queue<mm_shared_data<T>>& list)
{
    uint32_t i = 0;
    while (i < list.size())
    {
        // An erase moves the next entry into place i, so i advances only past a kept entry. With A
        // and B released and C held, i stays 0 for both erases, then passes C and ends at 1, the
        // new size.
        if (registry_entry_released(list.get(i)))
            list.erase(i);
        else
            ++i;
    }
}
} // namespace

c_world_source_registry::c_world_source_registry() = default;

// Only the lists' own handles go here; an entry its owner still holds outlives the registry.
c_world_source_registry::~c_world_source_registry() = default;

mm_shared_data<world_fire_source> c_world_source_registry::add_fire(c_particle_system& particles, float radius)
{
    auto* fire = new world_fire_source(particles);
    fire->radius = radius;
    // The radius is set before the fire is listed, so the list never shows it without one.
    return registry_list_new(fires, fire);
}

mm_shared_data<world_loose_resource> c_world_source_registry::add_loose_resource(const mm_vec3_f64& position,
                                                                                dynamic_object_data* record,
                                                                                uint32_t resource_kind)
{
    auto* made = new world_loose_resource();
    made->position = position;
    made->record = record;
    made->resource_kind = resource_kind;
    return registry_list_new(loose_resources, made);
}

void c_world_source_registry::remove_released_loose_resources()
{
    // The handle count alone decides; the entry's record pointer is not looked at.
    registry_drop_released(loose_resources);
}

void c_world_source_registry::remove_released_fires()
{
    registry_drop_released(fires);
}

mm_shared_data<c_heat_volume> c_world_source_registry::add_heat_volume()
{
    return registry_list_new(heat_volumes);
}

mm_shared_data<world_presence_volume> c_world_source_registry::add_presence_volume()
{
    return registry_list_new(presence_volumes);
}

mm_shared_data<world_transmitter> c_world_source_registry::add_transmitter()
{
    return registry_list_new(transmitters);
}

mm_shared_data<world_radar_entry> c_world_source_registry::add_radar()
{
    return registry_list_new(radars);
}

mm_shared_data<world_marker_point> c_world_source_registry::add_marker_point(const mm_vec3_f64& position,
                                                                             int32_t value)
{
    auto* made = new world_marker_point();
    made->position = position;
    made->value = value;
    return registry_list_new(marker_points, made);
}

mm_shared_data<world_oriented_box> c_world_source_registry::add_oriented_box(const mm_mat4_f64& transform,
                                                                             const mm_vec3_f64& box_min,
                                                                             const mm_vec3_f64& box_max, int32_t value)
{
    auto* made = new world_oriented_box();
    // The inverse takes a world point into the box's frame: with a transform that only moves by 10
    // along x, a point at x = 12 comes to x = 2, to be held against box_min and box_max.
    made->inverse_transform = math_mat4_f64_inverse(transform);
    made->box_min = box_min;
    made->box_max = box_max;
    made->value = value;
    return registry_list_new(oriented_boxes, made);
}

mm_shared_data<vehicle_world_radiation_source> c_world_source_registry::add_radiation_source(
    const mm_vec3_f64& position, float strength, const c_vehicle_compartment* compartment)
{
    auto* made = new vehicle_world_radiation_source();
    made->position = position;
    made->strength = strength;
    made->compartment = compartment;
    return registry_list_new(radiation_sources, made);
}

mm_shared_data<vehicle_world_audio_listener> c_world_source_registry::add_audio_listener()
{
    return registry_list_new(audio_listeners);
}

mm_shared_data<vehicle_world_audio_source> c_world_source_registry::add_audio_source()
{
    return registry_list_new(audio_sources);
}

mm_shared_data<vehicle_world_character_sensor> c_world_source_registry::add_character_sensor()
{
    return registry_list_new(character_sensors);
}

mm_shared_data<vehicle_world_voice_entry> c_world_source_registry::create_voice_entry()
{
    return registry_list_new(voice_entries);
}

mm_shared_data<vehicle_world_headset_entry> c_world_source_registry::create_headset_entry()
{
    return registry_list_new(headset_entries);
}

std::shared_ptr<vehicle_drill_rod_string> c_world_source_registry::add_drill_rod()
{
    // The pointer is to the base type, but the shared count remembers drill_rod_state and destroys
    // it as that.
    std::shared_ptr<vehicle_drill_rod_string> made = std::make_shared<drill_rod_state>();
    drill_rods.push_back(made);
    return made;
}

void c_world_source_registry::set_fire_lit(world_fire_source& fire, bool lit)
{
    fire.lit = lit ? 1 : 0;
    if (lit)
    {
        // The floor lifts a weak fire and leaves a stronger one as it was, so lighting a fire
        // twice does not shrink it.
        fire.magnitude = std::max(fire.magnitude, world_fire_source::lit_magnitude_floor);
        fire.burning_level = 1.0f;
        return;
    }
    fire.magnitude = 0.0f;
    fire.burning_level = 0.0f;
    // Cleared only when the fire is put out; lighting leaves the mark as it stands.
    fire.marked = 0;
}

void c_world_source_registry::set_fire_explode(world_fire_source& fire)
{
    if (fire.explosive == 0)
        return;
    set_fire_lit(fire, true);
    // Set after lighting, so the magnitude is exactly the threshold, whatever it was before and
    // even where the lit floor is higher.
    fire.magnitude = fire.explosion_threshold;
}

void c_world_source_registry::set_fire_magnitude(world_fire_source& fire, float magnitude)
{
    // Taken unclamped, with lit and burning_level untouched: a magnitude of 0 does not put the
    // fire out.
    fire.magnitude = magnitude;
}

void c_world_source_registry::add_attraction_point(const mm_vec3_f64& position, float reach)
{
    // A reach of 30 is stored with 900 beside it.
    attraction_points.push_back({position, reach, reach * reach});
}

void c_world_source_registry::add_blast_point(const mm_vec3_f64& position, float value)
{
    blast_points.push_back({position, value});
}

/*
 * Keeps a fire's magnitude and size, lets the editor change them, and ties the object to a burning
 * source in the world. Creation just stores the values; the source appears when add_to_world
 * registers one with the current size, and the object holds its handle until the destructor
 * releases it. Documents carry both values, while the state stream carries the magnitude alone.
 */
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/objects/scene_object_pick.h"

#include <cmath>

namespace
{
void fire_set_magnitude(void* user, float value)
{
    static_cast<c_scene_object_fire*>(user)->magnitude = value;
}

void fire_set_size(void* user, float value)
{
    // Changes the stored size alone; a fire already registered was given its size in add_to_world,
    // and nothing here passes the new one on.
    static_cast<c_scene_object_fire*>(user)->size = value;
}
} // namespace

c_scene_object_fire::~c_scene_object_fire()
{
    fire_source.release();
}

void c_scene_object_fire::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_float(node, "magnitude", magnitude, 0.0f);
    document.serialise_float(node, "size", size, 0.0f);
}

void c_scene_object_fire::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_f32(mm_string("magnitude"), &magnitude, fire_set_magnitude, this);
    container.add_f32(mm_string("size"), &size, fire_set_size, this);
}

void c_scene_object_fire::serialise_state(mm_physics_scene* physics, mm_stream& stream)
{
    (void)physics;
    // The stream moves nothing when fewer than four bytes are left.
    stream.serialise(magnitude);
}

void c_scene_object_fire::add_to_world(c_world_source_registry& sources, c_particle_system& particles)
{
    fire_source = sources.add_fire(particles, size);
}

c_scene_object_fire* scene_object_create_fire(mm_queue_owned<c_scene_object_fire>& list, const mm_mat4_f64& transform,
                                              uint32_t numeric_id, const mm_string& id, float size)
{
    auto* fire = new c_scene_object_fire();
    fire->construct_with_transform(transform, numeric_id, id);
    fire->magnitude = 0.0f;
    fire->size = size;
    list.push_back_owned(fire);
    return fire;
}

bool scene_object_pick_fire(c_scene_object_fire* fire, mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // Only the translation is taken, so neither rotation nor size alters the box: a fire at (10,
    // 2, -4) is picked between (9.5, 1.5, -4.5) and (10.5, 2.5, -3.5).
    const mm_vec3_f64 centre = math_mat4_f64_translation(fire->transform);
    const mm_aabb_f64 box{{centre.x - 0.5, centre.y - 0.5, centre.z - 0.5}, {centre.x + 0.5, centre.y + 0.5, centre.z + 0.5}};
    return scene_object_pick_world_box(fire, hits, ray, box);
}

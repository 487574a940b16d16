/*
 * Defines the volcano marker's saved keys, property rows, ray picking and creation. One template
 * lists the kind's own keys for both tile files and documents, and each entry point runs the base
 * class first and then that template. The rows get pointers to the fields and write through
 * setters that receive the marker as an untyped pointer. Picking needs no mesh: it tests a world
 * box built from the marker's position, radius and height.
 */
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/objects/scene_object_create.h"
#include "game/world/objects/scene_object_pick.h"

namespace
{
const mm_string volcano_marker_no_text;

// The keys that tile files (mm_xml_archive) and documents (mm_document) share.
template <class archive_t>
void volcano_marker_keys(c_scene_object_volcano_marker& marker, archive_t& archive, mm_xml_node* node)
{
    // Both formats get the same keys and the same defaults from this one list, so a key added here
    // needs no second edit.
    archive.serialise_float(node, "radius", marker.radius, 0.0f);
    archive.serialise_float(node, "height", marker.height, 0.0f);
    archive.serialise_string(node, "heightmap_filename", marker.heightmap_filename, volcano_marker_no_text);
    archive.serialise_vec3(node, "heightmap_size", marker.heightmap_size, mm_vec3{});
    archive.serialise_float(node, "eruption_radius", marker.eruption_radius, 0.0f);
    archive.serialise_u32(node, "particle_effect", marker.particle_effect, 0u);
    archive.serialise_vec3(node, "particle_offset", marker.particle_offset, mm_vec3{});
    archive.serialise_float(node, "particle_radius", marker.particle_radius, 0.0f);
}

// The cast is unchecked: `user` has to be the `this` that `populate_properties` registers with the
// row.
c_scene_object_volcano_marker* volcano_marker_of(void* user)
{
    return static_cast<c_scene_object_volcano_marker*>(user);
}

void volcano_marker_set_radius(void* user, float value)
{
    volcano_marker_of(user)->radius = value;
}

void volcano_marker_set_height(void* user, float value)
{
    volcano_marker_of(user)->height = value;
}

// Tile files name textures in lower case; what the panel stores follows suit.
void volcano_marker_set_heightmap_filename(void* user, const mm_string& text)
{
    volcano_marker_of(user)->heightmap_filename = text.to_lower();
}

void volcano_marker_set_heightmap_size(void* user, float x, float y, float z)
{
    volcano_marker_of(user)->heightmap_size = {x, y, z};
}

void volcano_marker_set_eruption_radius(void* user, float value)
{
    volcano_marker_of(user)->eruption_radius = value;
}

void volcano_marker_set_particle_effect(void* user, uint32_t value)
{
    volcano_marker_of(user)->particle_effect = value;
}

void volcano_marker_set_particle_offset(void* user, float x, float y, float z)
{
    volcano_marker_of(user)->particle_offset = {x, y, z};
}

void volcano_marker_set_particle_radius(void* user, float value)
{
    volcano_marker_of(user)->particle_radius = value;
}
} // namespace

void c_scene_object_volcano_marker::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    volcano_marker_keys(*this, archive, node);
}

void c_scene_object_volcano_marker::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    volcano_marker_keys(*this, document, node);
}

void c_scene_object_volcano_marker::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    container.add_f32(mm_string("radius"), &radius, volcano_marker_set_radius, this);
    container.add_f32(mm_string("height"), &height, volcano_marker_set_height, this);
    container.add_string(mm_string("heightmap filename"), &heightmap_filename, volcano_marker_set_heightmap_filename,
                         this);
    // The row gets only the address of `x`, so it relies on y and z lying directly after it in the
    // vector.
    container.add_xyz(mm_string("heightmap_size"), &heightmap_size.x, volcano_marker_set_heightmap_size, this);
    container.add_f32(mm_string("eruption_radius"), &eruption_radius, volcano_marker_set_eruption_radius, this);
    container.add_u32(mm_string("particle_effect"), &particle_effect, volcano_marker_set_particle_effect, this);
    container.add_xyz(mm_string("particle_offset"), &particle_offset.x, volcano_marker_set_particle_offset, this);
    container.add_f32(mm_string("particle_radius"), &particle_radius, volcano_marker_set_particle_radius, this);
}

bool c_scene_object_volcano_marker::pick(mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // Only the translation is used, so a rotated or scaled marker still gets an upright, unscaled
    // box.
    const mm_vec3_f64 centre = math_mat4_f64_translation(transform);
    // The box is centred on the marker: with y at 100 and a height of 40 it spans 80 to 120. The
    // radius is not halved, so a radius of 50 makes the box 100 wide in x and z.
    const double half_height = double(height) * 0.5;
    const mm_aabb_f64 box{{centre.x - radius, centre.y - half_height, centre.z - radius},
                          {centre.x + radius, centre.y + half_height, centre.z + radius}};
    return scene_object_pick_world_box(this, hits, ray, box);
}

c_scene_object_volcano_marker* scene_object_create_volcano_marker(mm_queue_owned<c_scene_object_volcano_marker>& list,
                                                                  const mm_mat4_f64& transform, uint32_t numeric_id,
                                                                  const mm_string& id,
                                                                  const volcano_marker_fields& fields)
{
    // All eight fields that the key list saves are set below; a new saved field has to be added
    // here as well as to the key list and the rows.
    c_scene_object_volcano_marker* marker = scene_object_create_in_list(list, numeric_id, id, transform);
    marker->radius = fields.radius;
    marker->height = fields.height;
    // Stored as given: unlike the panel's setter, this does not lower the case, so the caller
    // supplies the name in the form it wants kept.
    marker->heightmap_filename = fields.heightmap_filename;
    marker->heightmap_size = fields.heightmap_size;
    marker->eruption_radius = fields.eruption_radius;
    marker->particle_effect = fields.particle_effect;
    marker->particle_offset = fields.particle_offset;
    marker->particle_radius = fields.particle_radius;
    return marker;
}

/*
 * Keeps a zone's boxes and inverse transform in step with its size, outer box and placement, and
 * connects the zone to its tile, the property editor and the world's heat volumes. Setters,
 * loading and creation all end in update_zone_geometry, which derives the three cached values from
 * the fields. Instantiating a tile attaches its zones first, which may switch them on or off by a
 * purchase, and then registers a heat volume for heaters. Code that writes the size, outer fields
 * or transform directly must refresh the geometry itself.
 */
#include "game/world/objects/zones/c_scene_object_tile_zone.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/world/objects/properties/c_properties_element_container.h"
#include "game/world/objects/c_scene_object_container.h"
#include "game/world/objects/zones/c_scene_object_interactable.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/objects/scene_object_create.h"
#include "game/world/objects/scene_object_pick.h"

namespace
{

// Shared by both archive kinds so that their keys can't drift apart. The refresh at the end is
// needed after a read, since the fields are filled without a setter; after a write it only derives
// the same values again.
template <class archive_t>
void tile_zone_keys(c_scene_object_tile_zone& zone, archive_t& archive, mm_xml_node* node)
{
    archive.serialise_vec3(node, "size", zone.size, mm_vec3{});
    archive.serialise_vec3(node, "outer_scale", zone.outer_scale, mm_vec3{});
    archive.serialise_vec3(node, "outer_offset", zone.outer_offset, mm_vec3{});
    archive.serialise_u32(node, "zone_type", zone.zone_type, 0);
    archive.serialise_float(node, "audio_reverb_gain", zone.audio_reverb_gain, 0.0f);
    archive.serialise_float(node, "audio_reverb_amount", zone.audio_reverb_amount, 0.0f);
    zone.update_zone_geometry();
}

// The property callbacks get their zone back as an untyped pointer. The cast holds because
// populate_properties registers each of them with this.
c_scene_object_tile_zone* tile_zone_of(void* user)
{
    return static_cast<c_scene_object_tile_zone*>(user);
}

} // namespace

// Derives both boxes in the zone's own frame, centred on its origin apart from the outer offset.
// With size.x 10, outer_scale.x 1.5 and outer_offset.x 2, the inner box runs from -5 to 5 and the
// outer one from 2 - 7.5 = -5.5 to 2 + 7.5 = 9.5. The outer scale multiplies the inner half size,
// so a scale of 0 collapses the outer box to a point at the offset.
void c_scene_object_tile_zone::update_zone_geometry()
{
    inverse_transform = math_mat4_f64_inverse(transform);
    const float size_of[3] = {size.x, size.y, size.z};
    const float scale_of[3] = {outer_scale.x, outer_scale.y, outer_scale.z};
    const float offset_of[3] = {outer_offset.x, outer_offset.y, outer_offset.z};
    // Pointers to the box corners by axis, so that one loop can write x, y and z alike.
    double* inner_min[3] = {&inner_box.min.x, &inner_box.min.y, &inner_box.min.z};
    double* inner_max[3] = {&inner_box.max.x, &inner_box.max.y, &inner_box.max.z};
    double* outer_min[3] = {&outer_box.min.x, &outer_box.min.y, &outer_box.min.z};
    double* outer_max[3] = {&outer_box.max.x, &outer_box.max.y, &outer_box.max.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        const double half = double(size_of[axis]) * 0.5;
        *inner_min[axis] = -half;
        *inner_max[axis] = half;
        const double outer_half = double(scale_of[axis]) * half;
        *outer_min[axis] = double(offset_of[axis]) - outer_half;
        *outer_max[axis] = double(offset_of[axis]) + outer_half;
    }
}

void c_scene_object_tile_zone::set_position(mm_physics_scene* physics, double x, double y, double z)
{
    // The base moves the zone first; the inverse derived before that would belong to the old
    // place.
    c_scene_object::set_position(physics, x, y, z);
    update_zone_geometry();
}

void c_scene_object_tile_zone::set_rotation(mm_physics_scene* physics, const mm_mat3& rotation)
{
    // As with a move, the base has to turn the transform before it is inverted.
    c_scene_object::set_rotation(physics, rotation);
    update_zone_geometry();
}

void c_scene_object_tile_zone::set_size(float x, float y, float z)
{
    size = {x, y, z};
    update_zone_geometry();
}

void c_scene_object_tile_zone::get_size(float& x, float& y, float& z)
{
    x = size.x;
    y = size.y;
    z = size.z;
}

void c_scene_object_tile_zone::attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                                                c_scene_object_container* tile)
{
    c_scene_object::attach_to_parent(files, resources, tile);
    // Without a purchase id or a tile to search, is_enabled keeps the value it already had.
    if (purchase_interactable_id.empty() || tile == nullptr)
        return;
    c_scene_object* found = tile->find_object(purchase_interactable_id, 0);
    // The purchase state is copied at the moment of attaching. An id that finds nothing, or finds
    // an object that isn't an interactable, leaves is_enabled alone.
    if (c_scene_object_interactable* purchase = found != nullptr ? found->as_interactable() : nullptr)
        is_enabled = purchase->is_purchased;
}

void c_scene_object_tile_zone::serialise(mm_document& document, mm_xml_node* node)
{
    // The base goes first so that the refresh at the end of tile_zone_keys works from whatever
    // transform the base has read.
    c_scene_object::serialise(document, node);
    // A type the stream cannot supply whole reads as 0.
    if (!document.writing)
        zone_type = zone_type_audio_indoor;
    tile_zone_keys(*this, document, node);
}

void c_scene_object_tile_zone::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    c_scene_object::serialise_xml(archive, node);
    tile_zone_keys(*this, archive, node);
}

void c_scene_object_tile_zone::populate_properties(c_properties_element_container& container)
{
    c_scene_object::populate_properties(container);
    // The element gets the address of x and stands for all three components. Edits come back
    // through set_size, which also refreshes the boxes.
    container.add_xyz(mm_string("size"), &size.x,
                      [](void* user, float x, float y, float z) { tile_zone_of(user)->set_size(x, y, z); }, this);
    container.add_xyz(mm_string("outer_scale"), &outer_scale.x,
                      [](void* user, float x, float y, float z) {
                          // There is no setter for the outer fields, so the callback stores the
                          // value and refreshes the geometry itself.
                          tile_zone_of(user)->outer_scale = {x, y, z};
                          tile_zone_of(user)->update_zone_geometry();
                      },
                      this);
    container.add_xyz(mm_string("outer_offset"), &outer_offset.x,
                      [](void* user, float x, float y, float z) {
                          tile_zone_of(user)->outer_offset = {x, y, z};
                          tile_zone_of(user)->update_zone_geometry();
                      },
                      this);
    // The reverb values feed neither box, so storing them is enough.
    container.add_f32(mm_string("audio_reverb_gain"), &audio_reverb_gain,
                      [](void* user, float value) { tile_zone_of(user)->audio_reverb_gain = value; }, this);
    container.add_f32(mm_string("audio_reverb_amount"), &audio_reverb_amount,
                      [](void* user, float value) { tile_zone_of(user)->audio_reverb_amount = value; }, this);
    // The type travels as a signed number between the editor and the unsigned field. Choosing the
    // heater here changes the type alone; its heat volume is made in instantiate_tile_zones.
    c_properties_element_mode* type = container.add_mode(
        mm_string("type"), [](void* user, int32_t* out) { *out = int32_t(tile_zone_of(user)->zone_type); },
        [](void* user, int32_t value) { tile_zone_of(user)->zone_type = uint32_t(value); }, this);
    type->add_option(int32_t(zone_type_audio_indoor), mm_string("audio indoor"));
    type->add_option(int32_t(zone_type_deliver_mission), mm_string("deliver mission"));
    type->add_option(int32_t(zone_type_vehicle_mission), mm_string("vehicle mission"));
    type->add_option(int32_t(zone_type_character_mission), mm_string("character mission"));
    type->add_option(int32_t(zone_type_heater), mm_string("heater"));
}

bool tile_zone_ray_hit(c_scene_object_tile_zone* zone, mm_queue<scene_object_hit>& hits, const mm_ray& ray)
{
    // The ray is tested against the inner box only, so the outer margin can't be picked.
    return scene_object_pick_box_squared(zone, hits, ray, zone->inner_box);
}

void instantiate_tile_zones(mm_file_system* files, c_resource_manager_deferred* resources,
                            c_scene_tile_definition& tile, c_world_source_registry& registry)
{
    for (c_scene_object_tile_zone* zone : tile.mission_zones)
    {
        // Zones of every type are attached, before the heater test below skips the rest.
        zone->attach_to_parent(files, resources, &tile);
        // A heater that already holds a volume is passed over, so instantiating a tile again
        // registers no second one.
        if (zone->zone_type != c_scene_object_tile_zone::zone_type_heater || zone->heat_volume.get() != nullptr)
            continue;
        zone->heat_volume = registry.add_heat_volume();
        c_heat_volume* volume = zone->heat_volume.get();
        volume->kind = 1;
        // Transform, inverse and size are taken over as they stand now. The size is the full edge
        // length, not the half that the boxes use.
        volume->transform = zone->transform;
        volume->inverse_transform = math_mat4_f64_inverse(zone->transform);
        volume->size = zone->size;
        volume->heat = 1.0f;
    }
}

c_scene_object_tile_zone* scene_object_create_tile_zone(mm_queue_owned<c_scene_object_tile_zone>& list,
                                                         uint32_t numeric_id, const mm_string& id,
                                                         const mm_mat4_f64& transform, const tile_zone_params& params)
{
    c_scene_object_tile_zone* zone = scene_object_create_in_list(list, numeric_id, id, transform);
    zone->size = params.size;
    zone->outer_scale = params.outer_scale;
    zone->outer_offset = params.outer_offset;
    zone->audio_reverb_gain = params.audio_reverb_gain;
    zone->audio_reverb_amount = params.audio_reverb_amount;
    zone->zone_type = params.zone_type;
    // The fields above were written directly, so the boxes would still be those of an empty zone
    // without this call.
    zone->update_zone_geometry();
    return zone;
}

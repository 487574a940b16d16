#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/world/objects/c_scene_object.h"

#include <cstdint>

class c_scene_tile_definition;
class c_world_source_registry;

// An invisible oriented box of a tile that marks a region: an indoor space with reverb, a
// mission place, or a heated room. Users test positions in its frame against the inner box
// and the outer box around it.
class c_scene_object_tile_zone : public c_scene_object
{
public:
    static constexpr uint32_t zone_type_audio_indoor = 0;
    static constexpr uint32_t zone_type_deliver_mission = 1;
    static constexpr uint32_t zone_type_vehicle_mission = 2;
    static constexpr uint32_t zone_type_character_mission = 3;
    static constexpr uint32_t zone_type_heater = 4;

    c_scene_object_tile_zone* as_tile_zone() override { return this; }
    uint32_t zone_type = zone_type_audio_indoor;
    mm_vec3 size{};
    mm_vec3 outer_scale{};
    mm_vec3 outer_offset{};
    float audio_reverb_gain = 0.0f;
    float audio_reverb_amount = 0.0f;
    // The three below follow every change of size, outer box, position or turn.
    mm_mat4_f64 inverse_transform;
    mm_aabb_f64 inner_box{};
    mm_aabb_f64 outer_box{};
    // A heater's volume in the world's registry, kept from its first instantiation.
    mm_shared_data<c_heat_volume> heat_volume;

    void set_position(mm_physics_scene* physics, double x, double y, double z) override;
    void set_rotation(mm_physics_scene* physics, const mm_mat3& rotation) override;
    void set_size(float x, float y, float z) override;
    void get_size(float& x, float& y, float& z) override;
    // "size", "outer_scale", "outer_offset", "zone_type", "audio_reverb_gain",
    // "audio_reverb_amount".
    void serialise(mm_document& document, mm_xml_node* node) override;
    void serialise_xml(mm_xml_archive& archive, mm_xml_node* node) override;
    // The parent, then the purchase rule.
    void attach_to_parent(mm_file_system* files, c_resource_manager_deferred* resources,
                          c_scene_object_container* tile) override;
    void populate_properties(c_properties_element_container& container) override;

    void update_zone_geometry();
};

// The editor's pick against the inner box, appending the squared distance.
bool tile_zone_ray_hit(c_scene_object_tile_zone* zone, mm_queue<scene_object_hit>& hits, const mm_ray& ray);

// Links every zone of the tile and gives each heater without one its heat volume.
void instantiate_tile_zones(mm_file_system* files, c_resource_manager_deferred* resources,
                            c_scene_tile_definition& tile, c_world_source_registry& registry);

struct tile_zone_params
{
    mm_vec3 size{};
    mm_vec3 outer_scale{};
    mm_vec3 outer_offset{};
    float audio_reverb_gain = 0.0f;
    float audio_reverb_amount = 0.0f;
    uint32_t zone_type = c_scene_object_tile_zone::zone_type_audio_indoor;
};

c_scene_object_tile_zone* scene_object_create_tile_zone(mm_queue_owned<c_scene_object_tile_zone>& list,
                                                         uint32_t numeric_id, const mm_string& id,
                                                         const mm_mat4_f64& transform, const tile_zone_params& params);

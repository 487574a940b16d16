#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cmath>

// What a spot lamp keeps for the renderer: the camera its shadow is drawn from, the scale of
// its unit cone, its IES profile and its shadow target. Point lamps keep nothing.

namespace
{

constexpr float spot_near_plane = 0.1f;
// The target holds depth only, for comparing (a shadow depth texture), and no colour.
constexpr uint32_t shadow_no_color = 0;
constexpr uint32_t shadow_depth_format = 2;
constexpr uint32_t ies_filter = 1;

} // namespace

void c_scene_vehicle_component_light::create_render_resources(c_resource_manager_deferred& resources, uint32_t)
{
    if (definition == nullptr || definition->light_type != light_type_spot)
        return;
    const float range = definition->light_range;
    const float fov = definition->light_fov;
    spot_camera.near_plane = spot_near_plane;
    spot_camera.far_plane = range;
    spot_camera.field_of_view = 2.0f * fov;
    resources.create_object_texture(definition->light_ies_map, ies_texture, ies_filter);
    resources.create_object_target(shadow_target_size, shadow_target_size, shadow_no_color, shadow_depth_format,
                                   shadow_target);
    const float spread = std::tan(fov) * range;
    cone_scale = mm_mat4{};
    cone_scale.m[0] = spread;
    cone_scale.m[5] = spread;
    cone_scale.m[10] = range;
}

void c_scene_vehicle_component_light::destroy_render_resources(c_resource_manager_deferred& resources)
{
    resources.destroy_object(ies_texture);
    resources.destroy_object(shadow_target);
}

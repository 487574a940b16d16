#pragma once

#include "engine/render/mm_resource_manager.h"
#include "game/render/resources/c_render_target_arguments.h"
#include "game/render/shadows/c_shadow_atlas.h"

#include <cstdint>

// Every off-screen target of one view of the 3D frame, sized from the view and shaped by the
// graphics settings. Created once, updated every frame; a target is made again only when its
// size or a setting that shapes it changed. The targets belong to the resource manager;
// a replaced one is handed back to it at once. Main thread only.
class c_render_target_set
{
public:
    static constexpr uint32_t bloom_level_count = 5;

    // Colour 0 RGBA16F, 1 RGBA8 and, while velocity is needed, 2 RG16F.
    mm_resource_target_multiple* gbuffer = nullptr;
    mm_resource_target* scene_color = nullptr;
    // Only once temporal antialiasing, which alone reads it, was on at this size.
    mm_resource_target* history = nullptr;
    mm_resource_target* scene_color_b = nullptr;
    mm_resource_target* ssao = nullptr;
    mm_resource_target* ssao_blur = nullptr;
    mm_resource_target* light_volumes = nullptr;
    mm_resource_target* light_volumes_blur = nullptr;
    // Only while the ocean has foam.
    mm_resource_target* depth_copy = nullptr;
    // Level i at W / 2^(i+1) x H / 2^(i+1); five empty entries while bloom is off.
    mm_queue<mm_resource_target*> bloom_levels;
    mm_queue<mm_resource_target*> bloom_levels_blur;
    mm_resource_target_mipmapped* depth_pyramid = nullptr;
    mm_resource_target* rain_depth = nullptr;
    mm_resource_target* water_depth = nullptr;
    mm_resource_target* water_height = nullptr;
    c_shadow_atlas shadow_atlas;
    mm_resource_target* heatmap = nullptr;
    mm_resource_target* heatmap_blur = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    bool has_ocean_foam = false;
    bool has_velocity = false;
    bool has_bloom = false;
    // 0 none, 1 FXAA, 2 TAA.
    uint32_t antialiasing_mode = 0;
    uint32_t shadow_resolution = 0;
    // 0 draws no cascades.
    uint32_t shadow_quality = 0;
    bool has_ssao = false;
    bool has_light_volumes = false;
    bool has_foam_particles = false;
    uint32_t ssao_quality = 0;
    uint32_t ssao_divisor = 2;
    uint32_t light_volume_divisor = 2;
    // Sample steps of the spot volumes.
    uint32_t light_volume_steps = 16;
    // The mip level of depth_pyramid that the omni volume pass reads.
    uint32_t light_volume_level = 1;

    // Every target. Both divisors start at 2 and the spot volumes at 16 steps whatever the
    // arguments say; the g-buffer starts with all three colour attachments.
    void create(mm_resource_manager& manager, const c_render_target_arguments& arguments);
    // Every frame: keeps the arguments and makes again only what they changed.
    void update(mm_resource_manager& manager, const c_render_target_arguments& arguments);

    // The antialiasing mode that blends each frame with the last (the history target).
    bool temporal_antialiasing() const { return antialiasing_mode == 2; }
    // Velocity is needed with temporal antialiasing or when the settings ask for it.
    bool velocity_needed() const { return temporal_antialiasing() || has_velocity; }

private:
    void store(const c_render_target_arguments& arguments);
    void create_size_dependent(mm_resource_manager& manager, bool velocity);
    void create_gbuffer(mm_resource_manager& manager, bool velocity);
    void create_ssao(mm_resource_manager& manager, uint32_t color_format);
    void create_light_volumes(mm_resource_manager& manager);
    void rebuild_bloom(mm_resource_manager& manager);
};

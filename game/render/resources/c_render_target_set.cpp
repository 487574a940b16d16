/*
 * Owns the life of a view's render targets: create makes them all from a set of arguments, and
 * update later remakes only what changed arguments affect. Both first copy the arguments into the
 * members, because the helpers read sizes, divisors and switches from there rather than taking
 * them as parameters. Targets come from the resource manager and go back to it through release,
 * which also nulls the member, so a null pointer means that target does not exist at present.
 */
#include "game/render/resources/c_render_target_set.h"

namespace
{

constexpr const char* target_name = "mm_resource_target";
constexpr uint32_t none = 0;
constexpr uint32_t depth = 1;
constexpr uint32_t depth_stencil = 3;
constexpr uint32_t rgba8 = 4;
constexpr uint32_t rgba16f = 5;
constexpr uint32_t r8 = 7;
constexpr uint32_t r16f = 8;
constexpr uint32_t rg16f = 10;
// Mip levels of the depth pyramid below its base.
constexpr uint32_t depth_pyramid_levels = 6;

// Hands the target back to the manager and clears the member.
template <class T>
void release(mm_resource_manager& manager, T*& target)
{
    // A null target is skipped, so callers can release optional targets without checking them
    // first.
    if (target != nullptr)
        manager.targets.release(target);
    target = nullptr;
}

uint32_t divided(uint32_t size, uint32_t divisor)
{
    // The division truncates, so 1081 by 2 gives 540; a divisor of 0 leaves the size as it is.
    return divisor != 0 ? size / divisor : size;
}

} // namespace

// Only copies values and remakes nothing, so a caller that needs the previous settings for
// comparison must save them before calling.
void c_render_target_set::store(const c_render_target_arguments& a)
{
    width = a.width;
    height = a.height;
    shadow_resolution = a.shadow_resolution;
    shadow_quality = a.shadow_quality;
    ssao_divisor = a.ssao_divisor;
    light_volume_divisor = a.light_volume_divisor;
    has_ocean_foam = a.has_ocean_foam;
    has_bloom = a.has_bloom;
    has_velocity = a.has_velocity;
    antialiasing_mode = a.antialiasing_mode;
    ssao_quality = a.ssao_quality;
    has_ssao = a.has_ssao;
    has_light_volumes = a.has_light_volumes;
    light_volume_steps = a.light_volume_steps;
    light_volume_level = a.light_volume_level;
    has_foam_particles = a.has_foam_particles;
}

// The velocity attachment is added last, so the first two keep their positions with or without it.
// The resulting count, 3 or 2, is what update later reads to tell the two layouts apart. The old
// gbuffer is not released here; callers do that first.
void c_render_target_set::create_gbuffer(mm_resource_manager& manager, bool velocity)
{
    gbuffer = manager.create_target_multiple(width, height, depth_stencil, target_name);
    gbuffer->add_color_attachment(rgba16f);
    gbuffer->add_color_attachment(rgba8);
    if (velocity)
        gbuffer->add_color_attachment(rg16f);
}

// The target and its blur partner share size and format. The previous pair must be released
// beforehand, since both pointers are overwritten.
void c_render_target_set::create_ssao(mm_resource_manager& manager, uint32_t color_format)
{
    const uint32_t w = divided(width, ssao_divisor);
    const uint32_t h = divided(height, ssao_divisor);
    ssao = manager.create_target(w, h, color_format, depth, target_name);
    ssao_blur = manager.create_target(w, h, color_format, depth, target_name);
}

// Made whatever has_light_volumes says; that switch does not decide whether the pair exists.
void c_render_target_set::create_light_volumes(mm_resource_manager& manager)
{
    const uint32_t w = divided(width, light_volume_divisor);
    const uint32_t h = divided(height, light_volume_divisor);
    light_volumes = manager.create_target(w, h, rgba16f, depth, target_name);
    light_volumes_blur = manager.create_target(w, h, rgba16f, depth, target_name);
}

// Meant for a set that holds no targets yet: most pointers are assigned without releasing what
// they held before.
void c_render_target_set::create(mm_resource_manager& manager, const c_render_target_arguments& arguments)
{
    store(arguments);
    // These replace the values just stored, so the first targets are half size whatever was asked
    // for. An update with the same arguments then sees the difference: with a requested light
    // volume divisor of 4 at 1920 x 1080, the pair starts at 960 x 540 and is remade at 480 x 270.
    ssao_divisor = 2;
    light_volume_divisor = 2;
    light_volume_steps = 16;

    shadow_atlas.create(manager, shadow_resolution);
    scene_color = manager.create_target(width, height, rgba16f, depth_stencil, target_name);
    scene_color_b = manager.create_target(width, height, rgba16f, depth_stencil, target_name);
    history = temporal_antialiasing() ? manager.create_target(width, height, rgba16f, depth, target_name) : nullptr;
    depth_pyramid = manager.create_target_mipmapped(width, height, depth_pyramid_levels, target_name);
    create_ssao(manager, r8);
    // Starts with the velocity attachment in place; update drops it if velocity turns out not to
    // be needed.
    create_gbuffer(manager, true);
    depth_copy = has_ocean_foam ? manager.create_target(width, height, r16f, depth_stencil, target_name) : nullptr;
    create_light_volumes(manager);
    rebuild_bloom(manager);
    // This target, water_height and the heatmap pair have fixed sizes, so a resize leaves them
    // alone.
    rain_depth = manager.create_target(128, 128, none, depth, target_name);
    water_height = manager.create_target(1024, 1024, r16f, depth, target_name);
    water_depth = manager.create_target(width, height, r16f, depth_stencil, target_name);
    heatmap = manager.create_target(512, 512, rgba16f, depth, target_name);
    heatmap_blur = manager.create_target(512, 512, rgba16f, depth, target_name);
}

// Remakes the targets whose size derives from the view's, apart from bloom, which update rebuilds
// separately. The new size and divisors must already be stored.
void c_render_target_set::create_size_dependent(mm_resource_manager& manager, bool velocity)
{
    release(manager, scene_color);
    scene_color = manager.create_target(width, height, rgba16f, depth_stencil, target_name);
    // Without temporal antialiasing the history goes: a fresh one made when it is switched on
    // holds what one made now would.
    release(manager, history);
    if (temporal_antialiasing())
        history = manager.create_target(width, height, rgba16f, depth, target_name);
    release(manager, depth_pyramid);
    depth_pyramid = manager.create_target_mipmapped(width, height, depth_pyramid_levels, target_name);
    release(manager, scene_color_b);
    scene_color_b = manager.create_target(width, height, rgba16f, depth_stencil, target_name);
    release(manager, ssao);
    release(manager, ssao_blur);
    create_ssao(manager, r8);
    release(manager, light_volumes);
    release(manager, light_volumes_blur);
    create_light_volumes(manager);
    release(manager, gbuffer);
    create_gbuffer(manager, velocity);
    release(manager, water_depth);
    water_depth = manager.create_target(width, height, r16f, depth_stencil, target_name);
    release(manager, depth_copy);
    if (has_ocean_foam)
        depth_copy = manager.create_target(width, height, r16f, depth_stencil, target_name);
}

void c_render_target_set::rebuild_bloom(mm_resource_manager& manager)
{
    // The lists are filled with null slots on the first call only, so later calls find a slot to
    // release and refill at each index.
    if (bloom_levels.empty() && bloom_levels_blur.empty())
        for (uint32_t i = 0; i < bloom_level_count; ++i)
        {
            bloom_levels.push_back(nullptr);
            bloom_levels_blur.push_back(nullptr);
        }
    uint32_t w = width / 2;
    uint32_t h = height / 2;
    // Each level is half the one before, starting at half the view and rounding down: a height of
    // 1080 gives 540, 270, 135 and so on.
    for (uint32_t i = 0; i < bloom_level_count; ++i, w /= 2, h /= 2)
    {
        // References into the lists, so that release and the assignments below change the stored
        // pointers themselves.
        mm_resource_target*& level = bloom_levels.get(i);
        mm_resource_target*& blur = bloom_levels_blur.get(i);
        release(manager, level);
        release(manager, blur);
        // Skipping after the release is what empties the slots when bloom is switched off.
        if (!has_bloom)
            continue;
        level = manager.create_target(w, h, rgba16f, depth, target_name);
        blur = manager.create_target(w, h, rgba16f, depth, target_name);
    }
}

void c_render_target_set::update(mm_resource_manager& manager, const c_render_target_arguments& arguments)
{
    // Saved before store overwrites the members; read afterwards, old and new would always match
    // and nothing would be remade.
    const bool old_bloom = has_bloom;
    const uint32_t old_ssao_divisor = ssao_divisor;
    const uint32_t old_light_volume_divisor = light_volume_divisor;
    const uint32_t old_shadow_resolution = shadow_resolution;
    const bool resized = arguments.width != width || arguments.height != height;
    store(arguments);

    // The atlas depends on its own resolution and not on the view's size, so it is checked apart
    // from the resize.
    if (shadow_resolution != old_shadow_resolution)
    {
        release(manager, shadow_atlas.target);
        shadow_atlas.create(manager, shadow_resolution);
    }
    if (resized)
    {
        // Made at once with the attachments velocity needs, so the check below finds nothing
        // to redo.
        create_size_dependent(manager, velocity_needed());
        rebuild_bloom(manager);
    }
    else
    {
        // Needed only without a resize, which already remakes these targets with the new divisors.
        if (ssao_divisor != old_ssao_divisor)
        {
            release(manager, ssao);
            release(manager, ssao_blur);
            create_ssao(manager, rgba8);
        }
        if (light_volume_divisor != old_light_volume_divisor)
        {
            release(manager, light_volumes);
            release(manager, light_volumes_blur);
            create_light_volumes(manager);
        }
        if (has_bloom != old_bloom)
            rebuild_bloom(manager);
    }

    // A missing gbuffer counts as 0 attachments, which matches neither case below, so none is
    // created for it here.
    const uint32_t attachments = gbuffer != nullptr ? gbuffer->colors.size() : 0;
    const bool velocity = velocity_needed();
    if ((!velocity && attachments == 3) || (velocity && attachments == 2))
    {
        release(manager, gbuffer);
        create_gbuffer(manager, velocity);
    }

    // Once made, the history stays while the size does: switched on again, temporal
    // antialiasing reads what it last wrote, as it did before it was switched off.
    if (temporal_antialiasing() && history == nullptr)
        history = manager.create_target(width, height, rgba16f, depth, target_name);

    // Testing the pointer along with the switch means repeated updates with unchanged settings do
    // nothing, and a copy already remade by a resize is kept.
    if (has_ocean_foam && depth_copy == nullptr)
        depth_copy = manager.create_target(width, height, r16f, depth_stencil, target_name);
    else if (!has_ocean_foam && depth_copy != nullptr)
        release(manager, depth_copy);
}

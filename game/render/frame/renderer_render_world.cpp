/*
 * Draws the views of one record in a fixed order: the main view, the secondary view, then the
 * monitor feeds, all through renderer_render_frame. Only the main view's lists are culled here,
 * and only it gets distinct previous and next cameras. The secondary view and the feeds take turns
 * on one shared target set.
 */
#include "game/render/frame/renderer_render_world.h"

#include "engine/platform/mm_platform_api.h"
#include "game/render/frame/renderer_post_processing.h"
#include "game/render/frame/renderer_render_frame.h"
#include "game/render/resources/c_render_pipeline.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/session/view/c_world_render_record.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"

void renderer_render_world(c_render_pipeline& pipeline, mm_platform_api& platform,
                           const c_render_shared_resources* shared, c_world_render_record& record)
{
    if (c_render_draw_lists* lists = record.lists)
    {
        // Stored before the culling and the drawing, which both receive these lists.
        lists->interpolation_factor = record.interpolation_factor;
        renderer_cull_draw_lists(platform, *lists, record.camera);
        renderer_render_frame(pipeline, platform, *lists, shared, pipeline.main_targets, record.camera,
                              record.previous_camera, record.next_camera);
    }
    world_render_secondary_view& secondary = record.secondary;
    // Lists without an output target are skipped. The same camera goes in as current, previous and
    // next, so these views carry no camera movement between frames.
    if (secondary.lists != nullptr && secondary.visible != 0 && renderer_output_target(*secondary.lists) != nullptr)
        renderer_render_frame(pipeline, platform, *secondary.lists, shared, pipeline.secondary_targets,
                              secondary.camera, secondary.camera, secondary.camera);
    for (world_render_feed& feed : record.monitor_feeds)
        if (feed.lists != nullptr && renderer_output_target(*feed.lists) != nullptr)
            renderer_render_frame(pipeline, platform, *feed.lists, shared, pipeline.secondary_targets, feed.camera,
                                  feed.camera, feed.camera);
}

void renderer_set_render_debug(c_render_pipeline& pipeline, bool on)
{
    // Zero is itself a view index, so off needs the negative value.
    pipeline.debug_view = on ? 0 : -1;
}

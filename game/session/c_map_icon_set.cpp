/*
 * Both methods discard their arguments: no icon resource is loaded, and a map view's lists stay as
 * the caller passed them.
 */
#include "game/session/c_map_icon_set.h"

void c_map_icon_set::load(mm_platform_base& platform, mm_network_api* network)
{
    (void)platform;
    (void)network;
}

void c_map_icon_set::draw_map(c_scene& scene, c_map_render_data& data, const mm_font& font,
                              c_resource_manager_deferred& requests)
{
    (void)scene;
    (void)data;
    (void)font;
    (void)requests;
}

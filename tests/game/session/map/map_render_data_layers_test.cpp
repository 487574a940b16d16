/*
 * Checks that a newly built c_map_render_data gives out quadtree layers that are empty, have the
 * same root square and smallest item size, and are separate objects.
 */
#include "game/session/map/c_map_render_data.h"

#include <gtest/gtest.h>

TEST(map_render_data_layers, a_fresh_record_has_fourteen_empty_layers_on_the_same_grid)
{
    c_map_render_data data;
    for (uint32_t i = 0; i < c_map_render_data::layer_count; ++i)
    {
        mm_aabb_quadtree_core& layer = data.layer(i);
        // Made anew for each layer, so one layer's items can't count against the next.
        mm_queue<mm_aabb_quadtree_item*> items;
        mm_aabb_quadtree_core::collect_all(items, layer.root());
        EXPECT_TRUE(items.empty()) << i;
        EXPECT_EQ(layer.root_centre.x, 0.0f) << i;
        EXPECT_EQ(layer.root_centre.y, 0.0f) << i;
        EXPECT_EQ(layer.root_extent, 1024.0f) << i;
        EXPECT_EQ(layer.min_item_size, 4.0f) << i;
    }
    // Each index is its own layer.
    for (uint32_t i = 0; i < c_map_render_data::layer_count; ++i)
        for (uint32_t j = i + 1; j < c_map_render_data::layer_count; ++j)
            EXPECT_NE(&data.layer(i), &data.layer(j)) << i << " " << j;
}

/*
 * Lays out two separate stores of label text with one font: the location names gathered from their
 * quadtree, then the scripts' label queue.
 */
#include "game/session/map/c_map_render_data.h"

void c_map_render_data::lay_out_labels(mm_font* font, mm_resource_manager* manager)
{
    mm_queue<mm_aabb_quadtree_item*> items;
    mm_aabb_quadtree_core::collect_all(items, location_labels.root());
    for (mm_aabb_quadtree_item* item : items)
        mm_aabb_quadtree<map_label_text>::payload_of(item)->lay_out(font, manager);
    for (map_label_text* label : labels.label_texts)
        label->lay_out(font, manager);
}

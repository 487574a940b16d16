#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/c_ui_element_composite_ext.h"

class c_ui_element_rectangle;
class c_ui_element_text;

// A developer overview of the network: its labels laid out in two panels (title, tick and
// buffer labels, the peer table's header, the world counters). It shows labels only; the
// application state decides when it is visible.
class c_ui_network_debug : public c_ui_element_composite_ext
{
public:
    // One row of the peer table; the header row holds the column names.
    class ui_peer : public c_ui_element_composite_ext
    {
    public:
        c_ui_element_text* id_text = nullptr;
        c_ui_element_text* name_text = nullptr;
        c_ui_element_text* status_text = nullptr;
        c_ui_element_text* in_text = nullptr;
        c_ui_element_text* out_text = nullptr;
        c_ui_element_text* tick_text = nullptr;

        ui_peer(float x_offset, float y_offset, float box_width, float box_height);
        // Six columns of equal width.
        void init(mm_ui_context& ctx) override;
    };

    c_ui_element_rectangle* left_background = nullptr;
    c_ui_element_rectangle* right_background = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_text* tick_text = nullptr;
    c_ui_element_text* buffered_text = nullptr;
    ui_peer* header = nullptr;
    // Rows of peers, which are children; the queue only lists them.
    mm_queue<ui_peer*> peers;
    c_ui_element_text* world_text = nullptr;
    c_ui_element_text* objects_text = nullptr;
    c_ui_element_text* vehicles_text = nullptr;

    c_ui_network_debug(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind);

    void init(mm_ui_context& ctx) override;
    // Forgets the rows, then releases the children.
    void release(mm_ui_context& ctx) override;
};

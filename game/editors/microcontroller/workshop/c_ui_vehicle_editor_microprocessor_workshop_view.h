#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_file_thumbnail;
class c_ui_element_grid_container;
class c_ui_element_heading;
class c_ui_element_named_checkbox;
class c_ui_element_point_button;
class c_ui_element_text;
class mm_file_system;

// The Workshop upload form of a microcontroller: its thumbnail, an explanation, the upload
// name and eleven tags. It serves a new item and the update of one of the player's items;
// the editor prepares it for either and reads it back when Upload is pressed.
class c_ui_vehicle_editor_microprocessor_workshop_view : public c_ui_element_view_container
{
public:
    static constexpr float view_width = 2.4f;
    static constexpr float view_height = 1.8f;
    static constexpr uint32_t command_open_thumbnail_picker = 137;
    static constexpr uint32_t command_back = 12;
    static constexpr uint32_t command_upload = 116;

    mm_queue<mm_string> tag_names;
    // Children made by init; the tree owns them.
    c_ui_element_file_thumbnail* thumbnail_tile = nullptr;
    c_ui_element_heading* heading = nullptr;
    c_ui_element_text* description = nullptr;
    c_ui_element_text* name_label = nullptr;
    c_ui_element_editbox* name_box = nullptr;
    c_ui_element_text* tags_label = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* upload_button = nullptr;
    c_ui_element_grid_container* tag_grid = nullptr;
    // Where the thumbnail tile reads its picture; not owned.
    mm_file_system* file_system = nullptr;
    // One per tag, in `tag_names` order; children of the grid.
    mm_queue<c_ui_element_named_checkbox*> tag_boxes;
    // 1: the form prepares a new item; 0: an update of `published_id`.
    uint8_t is_new = 0;
    uint64_t published_id = 0;

    explicit c_ui_vehicle_editor_microprocessor_workshop_view(mm_file_system* files);

    // The form, hidden at once.
    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t alpha) override;

    // Restacks the widgets under the heading after a text changed.
    void relayout(mm_ui_context& ctx);
    // For a new item, named "Microcontroller" until the caller names it.
    void prepare_new(mm_ui_context& ctx);
    // For the update of an item: its title, and the boxes of exactly those pieces of its
    // comma-separated tag text that are a tag (same bytes, no trimming).
    void prepare_update(mm_ui_context& ctx, const mm_string& title, const mm_string& tags, uint64_t item_id);
    void clear_tags();
    // The ticked tags, in tag order.
    void get_selected_tags(mm_queue<mm_string>& out) const;
    mm_string get_name() const;
    void set_name(mm_ui_context& ctx, const mm_string& name);
};

#pragma once

#include "engine/foundation/image/mm_color8.h"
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

// The form that describes an addon before it goes to the Workshop: its name, tags from a
// fixed list and a thumbnail. The editor prepares it for a first upload or for overwriting
// one of the author's items, and reads it back when Upload is pressed; it checks nothing.
class c_ui_mission_editor_workshop_view : public c_ui_element_view_container
{
public:
    static constexpr uint32_t back_code = 2;
    static constexpr uint32_t upload_code = 13;
    static constexpr uint32_t thumbnail_code = 15;
    // The selectable tags, in display order.
    static constexpr const char* tag_list[] = {"Environment Mod", "Mission",   "Rescue", "Delivery",
                                               "Small boat",      "Large boat", "Helicopter", "Plane",
                                               "Fire",            "Creative",  "Spawner"};

    mm_queue<mm_string> tag_names;
    // The thumbnail reads through it; not owned.
    mm_file_system* file_system = nullptr;
    // Children, made by init.
    c_ui_element_heading* heading = nullptr;
    c_ui_element_text* description = nullptr;
    c_ui_element_text* name_label = nullptr;
    c_ui_element_editbox* name_box = nullptr;
    c_ui_element_text* tags_label = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* upload_button = nullptr;
    c_ui_element_file_thumbnail* thumbnail_tile = nullptr;
    c_ui_element_grid_container* tag_grid = nullptr;
    // One per entry of `tag_names`, in the same order; children of the grid.
    mm_queue<c_ui_element_named_checkbox*> tag_boxes;
    // The item being overwritten; 0 for a new upload.
    uint64_t published_id = 0;
    bool is_new = false;

    // Centred, 2.4 x 1.8.
    explicit c_ui_mission_editor_workshop_view(mm_file_system* files);

    // The tag list and the form, hidden at once.
    void init(mm_ui_context& ctx) override;
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;
    void release(mm_ui_context& ctx) override;

    // For a first upload: its heading and the default name; the ticks stay for `clear_tags`.
    void prepare_new(mm_ui_context& ctx);
    // For overwriting item `id`: its name, and the box of each comma-separated piece of
    // `tags` that equals a tag exactly (pieces are not trimmed); other pieces are ignored.
    void prepare_update(mm_ui_context& ctx, const mm_string& title, const mm_string& tags, uint64_t id);
    void clear_tags();
    mm_string get_upload_name() const;

private:
    // The heading's title and colour, each changed only when it differs.
    void set_heading(mm_ui_context& ctx, uint32_t text_id, mm_color8 colour);
    void set_name(mm_ui_context& ctx, const mm_string& name);
};

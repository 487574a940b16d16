#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/containers/c_ui_element_view_container.h"

#include <cstdint>

class c_ui_element_editbox;
class c_ui_element_file_thumbnail;
class c_ui_element_point_button;
class c_ui_element_rectangle;
class c_ui_element_rectangle_button_toggle;
class c_ui_element_text;
class mm_file_system;

// The form that describes a vehicle before it goes to the Workshop: its name, its tags in
// three groups and its thumbnail. The same form serves a new item and the update of one of
// the player's items; the editor prepares it for either and reads it back when Upload is
// pressed. It checks nothing itself.
class c_ui_vehicle_editor_workshop_view : public c_ui_element_view_container
{
public:
    // One tag: a toggle filling the button, with the tag's name on it; a press flips it.
    class tag_button : public c_ui_element_composite_ext
    {
    public:
        static constexpr float button_width = 0.28f;
        static constexpr float button_height = 0.075f;

        // Children made by init.
        c_ui_element_rectangle_button_toggle* toggle = nullptr;
        c_ui_element_text* label = nullptr;
        mm_string tag_name;

        tag_button(float x_offset, float y_offset, const mm_string& name);

        // The toggle and the label.
        void init(mm_ui_context& ctx) override;
        // A press on the toggle flips it.
        void on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t arg) override;
        // The toggle and the label.
        void set_alpha(mm_ui_context& ctx, uint8_t value) override;

        bool is_on() const;
        void set_on(bool value);
    };

    // Raised by the thumbnail, Back and Upload.
    static constexpr uint32_t command_open_thumbnail_picker = 23;
    static constexpr uint32_t command_open_workshop_chooser = 14;
    static constexpr uint32_t command_workshop_check_upload = 19;
    // What the name entry takes (87 characters): no comma, colon or semicolon among them.
    static constexpr const char* name_characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _!$%&^*()-+=/?|\\@#~'\"[].";
    static constexpr uint32_t name_max_length = 128;
    static constexpr const char* name_placeholder = "Enter Vehicle Name Here";

    mm_queue<mm_string> type_tags;
    mm_queue<mm_string> functionality_tags;
    mm_queue<mm_string> misc_tags;
    // Children made by init.
    c_ui_element_file_thumbnail* thumbnail = nullptr;
    c_ui_element_text* title_text = nullptr;
    c_ui_element_rectangle* separator = nullptr;
    c_ui_element_text* description_text = nullptr;
    c_ui_element_text* name_label = nullptr;
    c_ui_element_editbox* name_editbox = nullptr;
    c_ui_element_text* tags_label = nullptr;
    c_ui_element_text* type_label = nullptr;
    c_ui_element_text* functionality_label = nullptr;
    c_ui_element_text* misc_label = nullptr;
    c_ui_element_point_button* back_button = nullptr;
    c_ui_element_point_button* upload_button = nullptr;
    // One per tag of the matching list, in its order; children of the shelves.
    mm_queue<tag_button*> type_buttons;
    mm_queue<tag_button*> functionality_buttons;
    mm_queue<tag_button*> misc_buttons;
    // Not owned; the thumbnail reads through it.
    mm_file_system* file_system = nullptr;
    // True: Upload publishes a new item; false: it updates the chosen one.
    bool is_new_upload = false;

    // Centred; hidden until its owner shows it.
    explicit c_ui_vehicle_editor_workshop_view(mm_file_system* files);

    // Fills the tag lists and builds the form, hidden at once.
    void init(mm_ui_context& ctx) override;
    // Every part of the form.
    void apply_alpha(mm_ui_context& ctx, uint8_t value) override;

    // For a new item; the tags are left as they are.
    void prepare_new_upload(mm_ui_context& ctx);
    // For the update of an existing item: its name, and exactly those of its comma-separated
    // tags that are a tag of the form (same bytes).
    void prepare_overwrite(mm_ui_context& ctx, const mm_string& name, const mm_string& tags);
    // The names of the tags that are on, by group and in each group's order.
    void get_selected_tags(mm_queue<mm_string>& out) const;
    mm_string get_name() const;
    // The placeholder name and no tags.
    void reset_form(mm_ui_context& ctx);
    void clear_tags();
    // The first button of that name (type, functionality, misc); null when none.
    tag_button* find_tag_button(const mm_string& name) const;
    void fill_tag_lists();

private:
    // A shelf at `y` with one button per name, appended to `buttons`.
    void add_tag_row(mm_ui_context& ctx, float y, const mm_queue<mm_string>& names, mm_queue<tag_button*>& buttons);
    void set_name(mm_ui_context& ctx, const mm_string& name);
};

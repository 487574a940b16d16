/*
 * Builds and serves a form for a vehicle's name, tags and thumbnail. The init step makes the child
 * widgets and three rows of toggles, and keeps a queue of buttons for each tag group. The owner
 * then calls one of the prepare methods to set the wording and the name, and later reads the
 * choice back through get_name and get_selected_tags. Tag state lives in the toggles alone, so
 * clearing, presetting and reading all walk the same three button queues. The prepare methods use
 * the texts without a null check, so init has to come first.
 */
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_rectangle_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t top_right = 2;
constexpr uint32_t centred = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t bottom_right = 8;
constexpr mm_color8 accent{0xc0, 0x78, 0x56, 0xff};
constexpr mm_color8 light_text{0xe6, 0xe6, 0xe6, 0xff};
constexpr mm_color8 dark{0x2a, 0x29, 0x27, 0xff};
constexpr mm_color8 tag_hover{0x40, 0x91, 0xb4, 0xff};
constexpr float label_height = 0.075f;
constexpr float label_scale = 0.0005f;
constexpr float label_spacing = 0.8f;
constexpr uint32_t user_data_root = 4;

// Keys passed to localisation_get_text. The tag names below do not go through it.
constexpr uint32_t text_upload_new_vehicle = 716;
constexpr uint32_t text_share_vehicle = 717;
constexpr uint32_t text_overwrite_vehicle = 718;
constexpr uint32_t text_overwrite_description = 719;
constexpr uint32_t text_workshop_upload = 799;
constexpr uint32_t text_tags = 804;
constexpr uint32_t text_upload = 806;
constexpr uint32_t text_vehicle_name = 1382;
constexpr uint32_t text_vehicle_type = 1383;
constexpr uint32_t text_vehicle_functionality = 1384;
constexpr uint32_t text_misc = 1385;
constexpr uint32_t text_back = 555;

// These strings serve as button label, as the tag handed to the caller and as the key compared
// with an existing item's tags. A changed spelling would therefore stop prepare_overwrite from
// recognising the tag on items that carry the old one. The order here is the order of the buttons
// and of the tags read back.
constexpr const char* type_tag_names[] = {"Land", "Sea", "Air", "Underwater", "Stationary", "Multi-vehicle"};
constexpr const char* functionality_tag_names[] = {"Delivery", "Rescue", "Fire", "Exploration", "Weapons"};
constexpr const char* misc_tag_names[] = {"WIP", "Mechanical", "Technical", "Creative", "HOTAS", "Subassembly"};

// Labels that share size, font scale and left alignment. The caller hands the result to add_child,
// and only position, width, text and colour differ.
c_ui_element_text* make_label(float y, float label_width, const mm_string& text, mm_color8 colour)
{
    return new c_ui_element_text(0.0f, y, label_width, label_height, top_left, text, top_left, colour, label_scale,
                                 label_spacing, false);
}

} // namespace

// Stores the name only; the children are made in init, which has the context they need. Until then
// the button reads as off.
c_ui_vehicle_editor_workshop_view::tag_button::tag_button(float x_offset, float y_offset, const mm_string& name)
    : c_ui_element_composite_ext(x_offset, y_offset, button_width, button_height, top_left, mm_color8{}),
      tag_name(name)
{
}

void c_ui_vehicle_editor_workshop_view::tag_button::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // No command: the editor reads the state when the form is sent, so a press only flips it.
    toggle = add_child(ctx, new c_ui_element_rectangle_button_toggle(0.0f, 0.0f, width, height, top_left, 0, dark,
                                                                     tag_hover, accent, false, 1, nullptr));
    // Added after the toggle and with the same rectangle, so the two cover the same area and the
    // text is centred on the button.
    label = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, height, top_left, tag_name, centred, light_text,
                                                 label_scale, label_spacing, false));
}

// Handles a press on the button's own toggle here and stops, so the base class does not see it.
// Clicks from other senders go on to the base class unchanged.
void c_ui_vehicle_editor_workshop_view::tag_button::on_child_click(mm_ui_context& ctx,
                                                                   c_ui_element_composite_ext* sender, uint32_t arg)
{
    if (sender != nullptr && sender == toggle)
    {
        set_on(!is_on());
        return;
    }
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}

void c_ui_vehicle_editor_workshop_view::tag_button::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // One check covers both children, because init makes the toggle and the label together.
    if (toggle == nullptr)
        return;
    toggle->set_alpha(ctx, value);
    label->set_alpha(ctx, value);
}

// The toggle holds the only copy of the state. Before init there is no toggle and the answer is
// false.
bool c_ui_vehicle_editor_workshop_view::tag_button::is_on() const
{
    return toggle != nullptr && toggle->toggled != 0;
}

// Before init the value is dropped, not remembered, so presets have to wait until the toggle
// exists.
void c_ui_vehicle_editor_workshop_view::tag_button::set_on(bool value)
{
    if (toggle != nullptr)
        toggle->set_toggled(value);
}

c_ui_vehicle_editor_workshop_view::c_ui_vehicle_editor_workshop_view(mm_file_system* files) : file_system(files)
{
    anchor = centred;
}

// Order matters here: the tag lists are filled before add_tag_row walks them, and width is set
// before the children that take it as their own. The rows are placed from the top down by lowering
// y, so a new row needs its own step and shifts those after it.
void c_ui_vehicle_editor_workshop_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    fill_tag_lists();
    width = 2.4f;
    height = 1.8f;

    title_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, 0.14f, top_left,
                                                      localisation_get_text(text_workshop_upload), bottom_left, accent,
                                                      0.0006f, 0.9f, false));
    separator = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.165f, width, 0.0025f, top_left, dark));
    const mm_string default_thumbnail("Default Thumbnail");
    thumbnail = add_child(ctx, new c_ui_element_file_thumbnail(0.0f, -0.215f, 0.4f, 0.4f, top_right, file_system,
                                                               default_thumbnail, 0, default_thumbnail,
                                                               default_thumbnail, 0, command_open_thumbnail_picker,
                                                               user_data_root));
    if (thumbnail->loading_icon != nullptr)
        thumbnail->loading_icon->visible = 0;
    // No grid loads this tile's picture: it holds the placeholder until a chosen picture
    // replaces it, which a loaded tile reads at once.
    thumbnail->set_image_loaded(ctx, true);
    description_text = add_child(ctx, new c_ui_element_text(0.0f, -0.215f, width, label_height, top_left,
                                                            localisation_get_text(text_share_vehicle), top_left,
                                                            light_text, label_scale, label_spacing, true));

    // The description's height is read back from the widget so that the form starts below it. A
    // height of 0.15 puts the name label at -0.215 - 0.2 = -0.415, and the name entry 0.1 lower at
    // -0.515.
    float y = -0.215f - (description_text->height + 0.05f);
    name_label = add_child(ctx, make_label(y, 1.2f, localisation_get_text(text_vehicle_name), accent));
    y -= 0.1f;
    name_editbox = add_child(ctx, new c_ui_element_editbox(0.05f, y, 1.2f, 0.075f, top_left, mm_string(), 0));
    // Both limits belong to the entry's content, the same object that set_name writes to.
    name_editbox->content->allowed_chars = mm_string(name_characters);
    name_editbox->content->max_length = name_max_length;
    y -= 0.175f;
    tags_label = add_child(ctx, make_label(y, width, localisation_get_text(text_tags), accent));
    y -= 0.1f;
    type_label = add_child(ctx, make_label(y, width, localisation_get_text(text_vehicle_type), light_text));
    y -= 0.075f;
    // Each group takes 0.2 in all: 0.075 from its heading to its buttons, then 0.125 to the next
    // heading.
    add_tag_row(ctx, y, type_tags, type_buttons);
    y -= 0.125f;
    functionality_label =
        add_child(ctx, make_label(y, width, localisation_get_text(text_vehicle_functionality), light_text));
    y -= 0.075f;
    add_tag_row(ctx, y, functionality_tags, functionality_buttons);
    y -= 0.125f;
    misc_label = add_child(ctx, make_label(y, width, localisation_get_text(text_misc), light_text));
    y -= 0.075f;
    add_tag_row(ctx, y, misc_tags, misc_buttons);

    // Back and Upload just raise their commands. The form does not change its own state on either,
    // so the owner has to hide it or read it.
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(text_back), 1,
                                                                  command_open_workshop_chooser, 0.42f, 0.14f));
    upload_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_right, 0.0f, 0.0f,
                                                                    mm_string("action_tick"),
                                                                    localisation_get_text(text_upload), 1,
                                                                    command_workshop_check_upload, 0.42f, 0.14f));
}

// Walks the names in order and keeps the button returned for each, so entry i of the queue belongs
// to name i. Six buttons of 0.28 take 1.68 of the form's 2.4 width before gaps, which limits how
// many more tags fit in one row.
void c_ui_vehicle_editor_workshop_view::add_tag_row(mm_ui_context& ctx, float y, const mm_queue<mm_string>& names,
                                                    mm_queue<tag_button*>& buttons)
{
    auto* shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, y, tag_button::button_height, top_left));
    for (const mm_string& name : names)
        buttons.push_back(ui_row_append_element(*shelf, 0.05f, ctx, new tag_button(0.0f, 0.0f, name), 0.0f));
}

// Null parts are skipped and the button groups start empty, so a call before init changes nothing.
// A widget added to the form must be listed here too, or it keeps its own alpha while the rest
// fades. The tag buttons are reached through their queues, not through their shelves.
void c_ui_vehicle_editor_workshop_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {title_text,  separator,   description_text,    name_label,
                                           name_editbox, tags_label, type_label,          functionality_label,
                                           misc_label,  back_button, upload_button,       thumbnail};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    for (const mm_queue<tag_button*>* group : {&type_buttons, &functionality_buttons, &misc_buttons})
        for (tag_button* button : *group)
            button->set_alpha(ctx, value);
}

// Does not touch the tags or the thumbnail. A caller that wants an empty form also calls
// reset_form, which clears the tags.
void c_ui_vehicle_editor_workshop_view::prepare_new_upload(mm_ui_context& ctx)
{
    is_new_upload = true;
    title_text->change_text(ctx, localisation_get_text(text_upload_new_vehicle));
    description_text->change_text(ctx, localisation_get_text(text_share_vehicle));
    // The placeholder goes in the same way as a real name and nothing marks it as one, so a caller
    // that must tell them apart has to compare with name_placeholder.
    set_name(ctx, mm_string(name_placeholder));
}

// Expects tags joined by commas: "Land,Fire" turns on one button in the first group and one in the
// second. A tag without a button is skipped, and so will not be in what get_selected_tags returns
// later.
void c_ui_vehicle_editor_workshop_view::prepare_overwrite(mm_ui_context& ctx, const mm_string& name,
                                                          const mm_string& tags)
{
    is_new_upload = false;
    title_text->change_text(ctx, localisation_get_text(text_overwrite_vehicle));
    description_text->change_text(ctx, localisation_get_text(text_overwrite_description));
    set_name(ctx, name);
    // Cleared before the presets, or the tags of an item prepared earlier would stay on.
    clear_tags();
    mm_queue<mm_string> pieces;
    tags.split(",", pieces);
    for (const mm_string& piece : pieces)
        if (tag_button* button = find_tag_button(piece))
            button->set_on(true);
}

// Replaces what the caller's queue held. The order follows the groups and not the presses: WIP
// pressed before Air still gives "Air", "WIP".
void c_ui_vehicle_editor_workshop_view::get_selected_tags(mm_queue<mm_string>& out) const
{
    out.clear();
    for (const mm_queue<tag_button*>* group : {&type_buttons, &functionality_buttons, &misc_buttons})
        for (const tag_button* button : *group)
            if (button->is_on())
                out.push_back(button->tag_name);
}

// Gives an empty string before init. The text is returned as entered, with no check on it here.
mm_string c_ui_vehicle_editor_workshop_view::get_name() const
{
    return name_editbox != nullptr ? name_editbox->get_text() : mm_string();
}

// Leaves the title, the description, the thumbnail and is_new_upload alone, so it does not switch
// between a new item and an update.
void c_ui_vehicle_editor_workshop_view::reset_form(mm_ui_context& ctx)
{
    set_name(ctx, mm_string(name_placeholder));
    clear_tags();
}

void c_ui_vehicle_editor_workshop_view::clear_tags()
{
    for (const mm_queue<tag_button*>* group : {&type_buttons, &functionality_buttons, &misc_buttons})
        for (tag_button* button : *group)
            button->set_on(false);
}

// The names in the three tables are all different, so the first match is the only one. A name put
// in two groups would leave the later button out of reach of prepare_overwrite.
c_ui_vehicle_editor_workshop_view::tag_button* c_ui_vehicle_editor_workshop_view::find_tag_button(
    const mm_string& name) const
{
    for (const mm_queue<tag_button*>* group : {&type_buttons, &functionality_buttons, &misc_buttons})
        for (tag_button* button : *group)
            if (button->tag_name.equals(name))
                return button;
    return nullptr;
}

// Appends without clearing, so it belongs to a single init; a second call would list each tag
// twice.
void c_ui_vehicle_editor_workshop_view::fill_tag_lists()
{
    for (const char* name : type_tag_names)
        type_tags.push_back(mm_string(name));
    for (const char* name : functionality_tag_names)
        functionality_tags.push_back(mm_string(name));
    for (const char* name : misc_tag_names)
        misc_tags.push_back(mm_string(name));
}

// The one way a name is written to the entry, for placeholder and real names alike. It does
// nothing while the entry or its content is missing.
void c_ui_vehicle_editor_workshop_view::set_name(mm_ui_context& ctx, const mm_string& name)
{
    if (name_editbox != nullptr && name_editbox->content != nullptr)
        name_editbox->content->set_text(ctx, name);
}

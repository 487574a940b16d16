/*
 * Builds the Workshop upload form and switches it between a new item and an update. init creates
 * the widgets from top to bottom and one checkbox for each entry of the tag table; prepare_new or
 * prepare_update then sets the mode, texts and name and ends with relayout, because a new text can
 * change the heights the stacking depends on. The name and the ticked tags are read back from the
 * widgets themselves, with no copy kept here. tag_names and tag_boxes are matched by index and
 * must be filled in the same order.
 */
#include "game/editors/microcontroller/workshop/c_ui_vehicle_editor_microprocessor_workshop_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_grid_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_checkbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_checkbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

// The corners fit a 3 by 3 grid counted along its rows, row * 3 + column: bottom left is 2 * 3 + 0
// = 6 and bottom right 2 * 3 + 2 = 8.
constexpr uint32_t top_left = 0;
constexpr uint32_t top_right = 2;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t bottom_right = 8;
constexpr mm_color8 grey{230, 230, 230, 255};
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 red{220, 0, 0, 255};
constexpr float glyph_scale = 0.0005f;
constexpr float line_spacing = 0.8f;
constexpr float cell_width = 0.42f;
constexpr float cell_height = 0.075f;
constexpr uint32_t user_data_root = 4;

constexpr uint32_t text_workshop_upload = 799;
constexpr uint32_t text_share = 800;
constexpr uint32_t text_upload_name = 801;
constexpr uint32_t text_default_name = 802;
constexpr uint32_t text_tags = 804;
constexpr uint32_t text_upload = 806;
constexpr uint32_t text_upload_new = 807;
constexpr uint32_t text_overwrite = 808;
constexpr uint32_t text_overwrite_description = 809;
constexpr uint32_t text_back = 555;

// The order here is the order of the checkboxes and of the tags read back. prepare_update compares
// whole names, so a changed spelling no longer ticks its box for an item that carries the old one.
constexpr const char* tags[] = {"Calculation", "Navigation", "Mechanical", "Fluid", "Cockpit",  "Modular",
                                "Composite",   "Land",       "Sea",        "Air",   "Creative"};

// A changed text is laid out again; the same text is left alone.
void set_text(mm_ui_context& ctx, c_ui_element_text* element, const mm_string& value)
{
    if (element == nullptr || element->text.equals(value))
        return;
    element->text = value;
    element->refresh_text(ctx);
}

// heading->title keeps the text as given, while the drawn element gets the upper-case form. The
// colour is compared channel by channel, and update_color runs only when one differs.
void set_heading(mm_ui_context& ctx, c_ui_element_heading* heading, const mm_string& title, mm_color8 colour)
{
    if (heading == nullptr || heading->text_element == nullptr)
        return;
    heading->title = title;
    set_text(ctx, heading->text_element, ui_ascii_upper(title));
    c_ui_element_text& shown = *heading->text_element;
    if (shown.color.r != colour.r || shown.color.g != colour.g || shown.color.b != colour.b ||
        shown.color.a != colour.a)
    {
        shown.color = colour;
        shown.update_color(ctx);
    }
}

// The new label belongs to nobody until the caller hands it to add_child.
c_ui_element_text* make_label(float y, float label_width, const mm_string& text, mm_color8 colour, bool fit)
{
    return new c_ui_element_text(0.0f, y, label_width, cell_height, top_left, text, top_left, colour, glyph_scale,
                                 line_spacing, fit);
}

} // namespace

// Only the size and the file system are set. The widget pointers stay null until init, which
// apply_alpha, relayout, get_name and set_name allow for.
c_ui_vehicle_editor_microprocessor_workshop_view::c_ui_vehicle_editor_microprocessor_workshop_view(
    mm_file_system* files)
    : file_system(files)
{
    width = view_width;
    height = view_height;
}

void c_ui_vehicle_editor_microprocessor_workshop_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // Emptied before filling, as tag_boxes is further down, so that a second init cannot leave
    // doubled entries or indexes that no longer match.
    tag_names.clear();
    for (const char* tag : tags)
        tag_names.push_back(mm_string(tag));

    heading = add_child(ctx, new c_ui_element_heading(width, localisation_get_text(text_workshop_upload),
                                                      glyph_scale, 0.0f));
    // Positions fall as the form goes down, so the first row starts at minus the heading's height
    // and each later step subtracts.
    float y = -heading->height;
    // No grid loads this tile's picture: it holds the placeholder until a chosen picture
    // replaces it.
    const mm_string default_thumbnail("Default Thumbnail");
    thumbnail_tile = add_child(ctx, new c_ui_element_file_thumbnail(0.0f, y, 0.4f, 0.4f, top_right, file_system,
                                                                    default_thumbnail, 0, default_thumbnail,
                                                                    default_thumbnail, 0,
                                                                    command_open_thumbnail_picker, user_data_root));
    // Here the tile only shows a picture and opens the picker, so the parts that belong to a file
    // entry are hidden where they exist.
    if (thumbnail_tile->delete_button != nullptr)
        thumbnail_tile->delete_button->visible = 0;
    if (thumbnail_tile->date_text != nullptr)
        thumbnail_tile->date_text->visible = 0;
    if (thumbnail_tile->loading_icon != nullptr)
        thumbnail_tile->loading_icon->visible = 0;
    thumbnail_tile->set_image_loaded(ctx, true);
    description = add_child(ctx, make_label(y, width, localisation_get_text(text_share), grey, true));
    // relayout repeats the offsets from here on as sums: 0.1 to the name box, 0.1 + 0.125 = 0.225
    // to the tag label and another 0.1, 0.325, to the grid. A changed gap has to be changed in
    // both places.
    y -= description->height + 0.05f;
    name_label = add_child(ctx, make_label(y, 1.2f, localisation_get_text(text_upload_name), accent, false));
    y -= 0.1f;
    name_box = add_child(ctx, new c_ui_element_editbox(0.05f, y, 1.2f, 0.075f, top_left,
                                                       localisation_get_text(text_default_name), 0));
    y -= 0.125f;
    tags_label = add_child(ctx, make_label(y, 1.2f, localisation_get_text(text_tags), accent, false));
    y -= 0.1f;
    tag_grid = add_child(ctx, new c_ui_element_grid_container(0.0f, y, width, cell_width, cell_height));
    tag_boxes.clear();
    // The boxes are all made at 0, 0 because the grid arranges its own elements.
    for (const mm_string& tag : tag_names)
        tag_boxes.push_back(
            tag_grid->add_element(ctx, new c_ui_element_named_checkbox(0.0f, 0.0f, cell_width, cell_height, top_left,
                                                                       tag)));
    // Both buttons hang from the bottom corners, so the height of the texts does not move them and
    // relayout leaves them out.
    back_button = add_child_ordered(ctx,
                                    ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f,
                                                                     mm_string("arrow_left"),
                                                                     localisation_get_text(text_back), 1,
                                                                     command_back, 0.42f, 0.14f),
                                    true);
    upload_button = add_child_ordered(ctx,
                                      ui_make_icon_button_with_tooltip(ctx, bottom_right, 0.0f, 0.0f,
                                                                       mm_string("action_tick"),
                                                                       localisation_get_text(text_upload), 1,
                                                                       command_upload, 0.42f, 0.14f),
                                      true);
}

void c_ui_vehicle_editor_microprocessor_workshop_view::apply_alpha(mm_ui_context& ctx, uint8_t alpha)
{
    // The tag boxes are missing because they are children of tag_grid. A new direct child of the
    // form has to be listed here to fade with it.
    c_ui_element_composite_ext* parts[] = {heading,   description,   name_label, name_box,      tags_label,
                                           back_button, upload_button, tag_grid,   thumbnail_tile};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, alpha);
}

void c_ui_vehicle_editor_microprocessor_workshop_view::relayout(mm_ui_context& ctx)
{
    // This one test stands for every widget, since init makes them together; the others are used
    // unchecked.
    if (heading == nullptr)
        return;
    heading->y = 0.0f;
    description->y = -heading->height;
    // With a heading 0.15 high and a description 0.3 high, the description lies at -0.15, the name
    // label at -0.15 - 0.35 = -0.5, the box at -0.6, the tag label at -0.725 and the grid at
    // -0.825.
    name_label->y = description->y - (description->height + 0.05f);
    name_box->y = name_label->y - 0.1f;
    tags_label->y = name_label->y - 0.225f;
    tag_grid->y = name_label->y - 0.325f;
    tag_grid->layout(ctx);
}

void c_ui_vehicle_editor_microprocessor_workshop_view::prepare_new(mm_ui_context& ctx)
{
    is_new = 1;
    // No item exists yet, so an id left from an earlier update must not stay.
    published_id = 0;
    set_heading(ctx, heading, localisation_get_text(text_upload_new), accent);
    set_text(ctx, description, localisation_get_text(text_share));
    // validate_microcontroller_upload refuses this very name, so the player has to type another
    // before the upload is accepted.
    set_name(ctx, mm_string("Microcontroller"));
    relayout(ctx);
}

void c_ui_vehicle_editor_microprocessor_workshop_view::prepare_update(mm_ui_context& ctx, const mm_string& title,
                                                                      const mm_string& item_tags, uint64_t item_id)
{
    published_id = item_id;
    is_new = 0;
    set_heading(ctx, heading, localisation_get_text(text_overwrite), red);
    set_text(ctx, description, localisation_get_text(text_overwrite_description));
    set_name(ctx, title);
    mm_queue<mm_string> pieces;
    item_tags.split(",", pieces);
    // Ticks left from an earlier item would otherwise be added to this one's.
    clear_tags();
    // "Microcontroller,Land,Sea" ticks Land and Sea; the first piece matches no box and is passed
    // over, as start_upload adds that tag itself. A piece " Sea" with a leading space ticks
    // nothing.
    for (const mm_string& piece : pieces)
        for (uint32_t i = 0; i < tag_names.size() && i < tag_boxes.size(); ++i)
            if (tag_names.get(i).equals(piece) && tag_boxes.get(i)->checkbox != nullptr)
                tag_boxes.get(i)->checkbox->checked = 1;
    relayout(ctx);
}

void c_ui_vehicle_editor_microprocessor_workshop_view::clear_tags()
{
    for (c_ui_element_named_checkbox* box : tag_boxes)
        if (box->checkbox != nullptr)
            box->checkbox->checked = 0;
}

// Replaces what out held. The order follows the table, not the clicks: ticking Sea and then Land
// gives Land, Sea. The loop stops at the shorter of the two lists, so neither is read past its
// end.
void c_ui_vehicle_editor_microprocessor_workshop_view::get_selected_tags(mm_queue<mm_string>& out) const
{
    out.clear();
    for (uint32_t i = 0; i < tag_names.size() && i < tag_boxes.size(); ++i)
        if (tag_boxes.get(i)->checkbox != nullptr && tag_boxes.get(i)->checkbox->checked != 0)
            out.push_back(tag_names.get(i));
}

// Without a name box the answer is an empty name, which the upload check refuses.
mm_string c_ui_vehicle_editor_microprocessor_workshop_view::get_name() const
{
    return name_box != nullptr ? name_box->get_text() : mm_string();
}

void c_ui_vehicle_editor_microprocessor_workshop_view::set_name(mm_ui_context& ctx, const mm_string& name)
{
    // The text goes in through the box's content, and only when it differs from what the box
    // already holds.
    if (name_box != nullptr && name_box->content != nullptr && !name_box->get_text().equals(name))
        name_box->content->set_text(ctx, name);
}

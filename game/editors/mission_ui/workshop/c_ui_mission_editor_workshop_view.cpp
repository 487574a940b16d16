/*
 * Builds and fills the upload form. init creates the widgets from the top down and leaves the form
 * hidden; prepare_new or prepare_update then sets the heading, description and name together with
 * is_new and published_id, and get_upload_name reads the name back. Tag names and tag boxes are
 * two lists kept in step, so an index into one fits the other. Neither prepare call shows the form
 * or changes the thumbnail.
 */
#include "game/editors/mission_ui/workshop/c_ui_mission_editor_workshop_view.h"

#include "engine/foundation/image/mm_color8.h"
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
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t top_right = 2;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t bottom_right = 8;
constexpr uint32_t tooltip_side = 1;
constexpr uint32_t user_data_root = 4;
constexpr mm_color8 accent{192, 120, 86, 255};
constexpr mm_color8 warning{220, 0, 0, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
constexpr float label_height = 0.075f;
constexpr float label_scale = 0.0005f;
constexpr float label_spacing = 0.8f;
constexpr float tag_cell_width = 0.42f;
constexpr float tag_cell_height = 0.075f;

constexpr uint32_t text_workshop_upload = 799;
constexpr uint32_t text_upload_new = 616;
constexpr uint32_t text_share = 617;
constexpr uint32_t text_default_name = 618;
constexpr uint32_t text_overwrite = 624;
constexpr uint32_t text_overwrite_description = 625;
constexpr uint32_t text_upload_name = 801;
constexpr uint32_t text_tags = 804;
constexpr uint32_t text_upload = 806;
constexpr uint32_t text_back = 555;

// The label has no parent until the caller passes it to add_child. y is measured from the top of
// the view and grows more negative further down.
c_ui_element_text* make_label(float y, float label_width, uint32_t text_id)
{
    return new c_ui_element_text(0.0f, y, label_width, label_height, top_left, localisation_get_text(text_id),
                                 top_left, accent, label_scale, label_spacing, false);
}

} // namespace

// Only stores the pointer; init hands it to the thumbnail tile, so it must be valid by then.
c_ui_mission_editor_workshop_view::c_ui_mission_editor_workshop_view(mm_file_system* files) : file_system(files)
{
    anchor = centre;
    width = 2.4f;
    height = 1.8f;
}

void c_ui_mission_editor_workshop_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    set_shown(false, true);
    // Emptied first so that the list matches tag_list one to one. tag_boxes is emptied in release
    // instead, so a second init needs a release before it.
    tag_names.clear();
    for (const char* tag : tag_list)
        *tag_names.emplace_back() = mm_string(tag);

    heading = add_child(ctx, new c_ui_element_heading(width, localisation_get_text(text_workshop_upload), 0.0006f,
                                                      0.0f));
    // y is the top of the next row and counts down from 0, so the rows start just under the
    // heading.
    float y = -heading->height;

    const mm_string default_thumbnail("Default Thumbnail");
    thumbnail_tile = add_child(ctx, new c_ui_element_file_thumbnail(0.0f, y, 0.4f, 0.4f, top_right, file_system,
                                                                    default_thumbnail, 0, default_thumbnail,
                                                                    default_thumbnail, 0, thumbnail_code,
                                                                    user_data_root));
    if (thumbnail_tile->loading_icon != nullptr)
        thumbnail_tile->loading_icon->visible = 0;
    // No grid loads this tile's picture: it holds the placeholder until the editor sets the
    // chosen one.
    thumbnail_tile->set_image_loaded(ctx, true);

    description = add_child(ctx, new c_ui_element_text(0.0f, y, width, label_height, top_left,
                                                       localisation_get_text(text_share), top_left, light_text,
                                                       label_scale, label_spacing, true));
    // This height comes from the first-upload text. The rows below are placed from it once and do
    // not move when prepare_update swaps in another description.
    y -= description->height + 0.05f;
    name_label = add_child(ctx, make_label(y, 1.2f, text_upload_name));
    y -= 0.1f;
    name_box = add_child(ctx, new c_ui_element_editbox(0.05f, y, 1.2f, 0.075f, top_left,
                                                       localisation_get_text(text_default_name), 0));
    // The box is 0.075 high, so a step of 0.175 leaves 0.1 free under it, while the step of 0.1
    // after a label of the same height leaves 0.025.
    y -= 0.175f;
    tags_label = add_child(ctx, make_label(y, 1.2f, text_tags));
    y -= 0.1f;

    tag_grid = add_child(ctx, new c_ui_element_grid_container(0.0f, y, width, tag_cell_width, tag_cell_height));
    // Boxes are pushed in the order of tag_names, which prepare_update relies on to get from a
    // name to its box.
    for (const mm_string& tag : tag_names)
        tag_boxes.push_back(tag_grid->add_element(
            ctx, new c_ui_element_named_checkbox(0.0f, 0.0f, tag_cell_width, tag_cell_height, top_left, tag)));
    tag_grid->layout(ctx);

    // Back and upload are anchored to the view's lower corners and do not depend on y, so a taller
    // tag grid does not push them down.
    back_button = ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                   localisation_get_text(text_back), tooltip_side, back_code, 0.42f,
                                                   0.14f);
    add_child_ordered(ctx, back_button, false);
    upload_button = ui_make_icon_button_with_tooltip(ctx, bottom_right, 0.0f, 0.0f, mm_string("action_tick"),
                                                     localisation_get_text(text_upload), tooltip_side, upload_code,
                                                     0.42f, 0.14f);
    add_child_ordered(ctx, upload_button, false);
}

void c_ui_mission_editor_workshop_view::release(mm_ui_context& ctx)
{
    // The boxes are children of the grid and this list just points at them, so it is dropped
    // before the container releases the tree.
    tag_boxes.clear();
    tag_names.clear();
    c_ui_element_view_container::release(ctx);
}

void c_ui_mission_editor_workshop_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Children are null until init has made them, hence the test in the loop. The tag boxes are
    // not listed; the grid gets the value instead.
    c_ui_element_composite_ext* parts[] = {heading,     description,   name_label, name_box,      tags_label,
                                           back_button, upload_button, tag_grid,   thumbnail_tile};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}

void c_ui_mission_editor_workshop_view::prepare_new(mm_ui_context& ctx)
{
    // These two change together: true goes with id 0, false with the id of the item to overwrite.
    is_new = true;
    published_id = 0;
    set_heading(ctx, text_upload_new, accent);
    if (description != nullptr)
        description->change_text(ctx, localisation_get_text(text_share));
    set_name(ctx, localisation_get_text(text_default_name));
}

void c_ui_mission_editor_workshop_view::prepare_update(mm_ui_context& ctx, const mm_string& title,
                                                       const mm_string& tags, uint64_t id)
{
    published_id = id;
    is_new = false;
    set_heading(ctx, text_overwrite, warning);
    if (description != nullptr)
        description->change_text(ctx, localisation_get_text(text_overwrite_description));
    set_name(ctx, title);

    mm_queue<mm_string> pieces;
    // "Mission,Fire" ticks boxes 1 and 8. "Mission, Fire" ticks box 1 alone, because the second
    // piece keeps its leading space and equals no tag.
    tags.split(",", pieces);
    // Without this, ticks left from an item prepared earlier would be added to this one's.
    clear_tags();
    // The index is bounded by both lists, so before init, when both are empty, no box is touched.
    // The search stops at the first match.
    for (const mm_string& piece : pieces)
        for (uint32_t i = 0; i < tag_names.size() && i < tag_boxes.size(); ++i)
            if (tag_names.get(i).equals(piece))
            {
                tag_boxes.get(i)->checkbox->checked = 1;
                break;
            }
}

void c_ui_mission_editor_workshop_view::clear_tags()
{
    for (c_ui_element_named_checkbox* box : tag_boxes)
        if (box->checkbox != nullptr)
            box->checkbox->checked = 0;
}

// An empty result can mean either that the form has not been built or that the user cleared the
// box.
mm_string c_ui_mission_editor_workshop_view::get_upload_name() const
{
    return name_box != nullptr ? name_box->get_text() : mm_string();
}

void c_ui_mission_editor_workshop_view::set_heading(mm_ui_context& ctx, uint32_t text_id, mm_color8 colour)
{
    if (heading == nullptr || heading->text_element == nullptr)
        return;
    // The title keeps the localised spelling; the text on screen is made from it in upper case.
    heading->title = localisation_get_text(text_id);
    c_ui_element_text& text = *heading->text_element;
    text.change_text(ctx, ui_ascii_upper(heading->title));
    // The colour is compared channel by channel so that update_color runs only on a real change,
    // such as from the accent to the warning red. The title and text above are set on each call.
    if (text.color.r != colour.r || text.color.g != colour.g || text.color.b != colour.b || text.color.a != colour.a)
    {
        text.color = colour;
        text.update_color(ctx);
    }
}

// Does nothing until the box and its inner content exist, so a name given by a prepare call before
// init is lost.
void c_ui_mission_editor_workshop_view::set_name(mm_ui_context& ctx, const mm_string& name)
{
    if (name_box != nullptr && name_box->content != nullptr)
        name_box->content->set_text(ctx, name);
}

/*
 * Builds the information panel and fills it from the entry the chooser puts in shown_entry.
 * show_entry picks a branch by the entry's kind, writes title, description and table, collects the
 * tags on the way, and sets the picture last. The parts sit in component_overview, whose stack
 * method places them under each other and derives the height that the surrounding scroll container
 * works with. Positions count downwards as negative y, so each part's y is the one above it minus
 * that part's height. Texts and table therefore have to be filled before stack, and stack has to
 * run before the scroll layout.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_image.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"
#include "game/editors/vehicle/ui/chooser/c_ui_vehicle_component_data_table.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/logic/nodes/e_microprocessor_node_category.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/library/component_category.h"

using info_t = c_ui_component_chooser::info_panel;
using overview_t = info_t::component_overview;

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_top_centre = 1;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t text_tags = 1386;
constexpr float margin = 0.05f;
constexpr float title_height = 0.075f;
constexpr float text_height = 0.05f;

// Lays a text out again only when it changed.
void show_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value)
{
    // show_entry runs again for a changed design as well, where many texts may be the same as
    // before.
    if (element.text == value)
        return;
    element.text = value;
    element.refresh_text(ctx);
}

// Always starts with the separator, so the string must already hold a first tag: "x: logic" with
// "Sensor" becomes "x: logic, sensor".
void append_tag(mm_string& tags, const mm_string& tag)
{
    tags.append(mm_string(", "));
    tags.append(tag.to_lower());
}

} // namespace

// The height starts at zero and is worked out by stack.
overview_t::component_overview(float box_width)
    : c_ui_element_composite_ext(0.0f, 0.0f, box_width, 0.0f, anchor_top_left, mm_color8{})
{
}

// Every part is created at y 0 and gets its real place from stack at the end, which also gives the
// overview a height before any entry is shown. The image and the icon share one picture slot.
void overview_t::init(mm_ui_context& ctx)
{
    stock = add_child(ctx, new c_ui_component_stock_indicator(0.0f, 0.0f, width));
    tags = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, text_height, anchor_top_left, mm_string(), 0,
                                                math_color8_from_u32(0xFF4F5152u), 0.0005f, 0.8f, true));
    image = add_child(ctx, new c_ui_element_image(0.0f, 0.0f, picture_side, picture_side, anchor_top_centre,
                                                  math_color8_from_u32(0xFFFFFFFFu)));
    icon = add_child(ctx, new c_ui_element_icon_rectangle(0.0f, 0.0f, picture_side, anchor_top_centre, mm_string(),
                                                          math_color8_from_u32(0xFFFFFFFFu)));
    description = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, text_height, anchor_top_left, mm_string(),
                                                       0, math_color8_from_u32(0xFFE6E6E6u), 0.0005f, 0.8f, true));
    table = add_child(ctx, new c_ui_vehicle_component_data_table(0.0f, 0.0f, width, 0.0f));
    stack();
}

// The base version is not called, so a part added in init needs its own line here to fade with the
// rest.
void overview_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    stock->set_alpha(ctx, value);
    tags->set_alpha(ctx, value);
    image->set_alpha(ctx, value);
    icon->set_alpha(ctx, value);
    description->set_alpha(ctx, value);
    table->set_alpha(ctx, value);
}

void overview_t::stack()
{
    stock->y = 0.0f;
    tags->y = stock->y - stock->height;
    image->y = tags->y - tags->height;
    icon->y = image->y;
    // Uses the fixed side and not the image's height, so the description stays in place whichever
    // of image and icon shows the picture.
    description->y = image->y - picture_side;
    table->y = description->y - description->height;
    height = -table->y + table->height;
}

info_t::info_panel()
    : c_ui_element_composite_ext(panel_x, 0.0f, panel_width, chooser_panel::panel_height, anchor_top_left,
                                 mm_color8{})
{
}

void info_t::init(mm_ui_context& ctx)
{
    const float inner = width - 2.0f * margin;
    background = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, width, height, anchor_top_left,
                                                                   math_color8_from_u32(0xEB141616u),
                                                                   mm_string("main_ui_circle")));
    title = add_child(ctx, new c_ui_element_text(margin, -margin, inner, title_height, anchor_top_left, mm_string(),
                                                 anchor_centre, math_color8_from_u32(0xFF5678C0u), 0.0005f, 0.8f,
                                                 false));
    // With the title 0.075 high this is -0.05 - 0.075 - 0.0125 = -0.1375.
    const float separator_y = title->y - title->height - 0.0125f;
    separator = add_child(ctx, new c_ui_element_rectangle(margin, separator_y, inner, 0.0025f, anchor_top_left,
                                                          math_color8_from_u32(0x32FFFFFFu)));
    const float scroll_y = separator_y - 0.0375f;
    // scroll_y is negative, so adding it shortens the height: 1.4 - 0.175 - 0.05 = 1.175, which
    // ends one margin above the panel's lower edge.
    scroll = add_child(ctx, new c_ui_element_scroll_container(margin, scroll_y, inner, height + scroll_y - margin,
                                                              anchor_top_left, 0.0f));
    // One margin narrower than the scroll container around it: 0.69975 against 0.74975.
    overview = scroll->add_item(ctx, new component_overview(width - 3.0f * margin));
}

void info_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    background->set_alpha(ctx, value);
    title->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
}

// Needs shown_entry to be set first. A null entry, or one whose pointer for its kind is null, ends
// in the last branch, which empties title, description and table.
void info_t::show_entry(mm_ui_context& ctx)
{
    const entry* e = shown_entry;
    mm_string tag_text;
    if (e != nullptr && e->kind == component_chooser_entry_component && e->definition != nullptr)
    {
        const component_definition& definition = *e->definition;
        show_text(ctx, *title, e->get_display_name().to_upper());
        // Put in lower case here because it is both the first tag and the value the other tags are
        // compared with.
        const mm_string category = component_category_name(uint32_t(definition.category)).to_lower();
        tag_text = localisation_get_text(text_tags);
        tag_text.append(mm_string(": "));
        tag_text.append(category);
        // Leaves out empty tags and any that repeat the category, whatever their case: category
        // "Logic" with tags "Logic", "" and "Sensor" gives "logic, sensor" after the label.
        for (const mm_string& tag : definition.tag_list)
            if (!tag.empty() && tag.to_lower().not_equals(category))
                append_tag(tag_text, tag);
        show_text(ctx, *overview->description, definition.get_description());
        overview->table->show_component_definition(ctx, &definition);
        // The indicator reads its own entry pointer, so it is set before show_entry is called on
        // it.
        overview->stock->entry = e;
        overview->stock->show_entry(ctx);
    }
    else if (e != nullptr && e->kind == component_chooser_entry_node_type && e->node_type != nullptr)
    {
        const microprocessor_node_description& node_type = *e->node_type;
        show_text(ctx, *title, node_type.name.to_upper());
        tag_text = localisation_get_text(text_tags);
        tag_text.append(mm_string(": "));
        // The name is the first tag and needs no separator, so it is appended directly; the
        // category and keywords follow through append_tag.
        tag_text.append(node_type.name.to_lower());
        append_tag(tag_text, microprocessor_node_category_name(node_type.category));
        for (const mm_string& word : node_type.keywords)
            if (!word.empty())
                append_tag(tag_text, word);
        show_text(ctx, *overview->description, node_type.description);
        overview->table->show_node_type(ctx, &node_type);
    }
    else if (e != nullptr && e->kind == component_chooser_entry_microcontroller && e->design != nullptr)
    {
        show_text(ctx, *title, e->design->name.to_upper());
        show_text(ctx, *overview->description, e->design->description);
        overview->table->show_microcontroller(ctx, e->design);
    }
    else
    {
        show_text(ctx, *title, mm_string());
        show_text(ctx, *overview->description, mm_string());
        overview->table->clear(ctx);
    }
    // Written for every branch: a design or an empty panel leaves tag_text empty, which wipes the
    // tags of the entry shown before.
    show_text(ctx, *overview->tags, tag_text);
    if (e != nullptr)
        component_chooser_entry_show_picture(ctx, *e, *overview->image, *overview->icon);
    else
    {
        // Both picture elements are emptied, so the last entry's picture does not stay behind.
        overview->image->render_texture = nullptr;
        overview->icon->set_sprite(ctx, mm_string());
    }
    // Must follow all the texts and the table, whose heights it adds up; the scroll container is
    // then laid out with the new total.
    overview->stack();
    scroll->layout(ctx);
    // Another entry's description starts at its top, however far the previous one was scrolled.
    scroll->target_scroll = 0.0f;
}

/*
 * Builds the page that lists the design's nodes and keeps its rows in step with them. A row is
 * held twice: node_list owns the widget, while entries keeps a plain pointer for searching.
 * Adding, removing and clearing therefore have to change both together. The child widgets exist
 * only after init, so the methods that use node_list test it first.
 */
#include "game/editors/microcontroller/design_view/tab_logic.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/editors/microcontroller/design_view/logic_node_list_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/services/localisation/c_localisation_table.h"

#include <algorithm>

namespace
{

constexpr uint32_t text_add_node = 833;
constexpr uint32_t text_nodes = 834;

} // namespace

using page_type = c_ui_vehicle_editor_microprocessor_design_view::tab_logic;
using entry_type = c_ui_vehicle_editor_microprocessor_design_view::logic_node_list_entry;

page_type::tab_logic(float x_offset, float y_offset, float box_width, float box_height, uint32_t anchor_kind)
{
    design_view_place_panel(*this, x_offset, y_offset, box_width, box_height, anchor_kind);
}

void page_type::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.075f};
    set_shown(false, true);
    add_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 2, 0.0f, 0.0f, mm_string("new"),
                                                                 localisation_get_text(text_add_node), 0,
                                                                 command_add, 0.42f, ui_icon_button_diameter));
    heading = add_child(ctx, new c_ui_element_heading(width - ui_icon_button_diameter,
                                                      localisation_get_text(text_nodes), 0.0005f, 0.025f));
    // The list begins one gap below the taller of the heading and the button. Children sit at
    // negative y below the top edge, so this distance is negated for the position and taken off
    // the height.
    const float top = std::max(heading->height, add_button->height) + list_spacing;
    node_list = add_child(ctx, new c_ui_element_scroll_container(0.0f, -top, width, height - top, 0, list_spacing));
}

void page_type::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (heading != nullptr)
        heading->set_alpha(ctx, value);
    if (add_button != nullptr)
        add_button->set_alpha(ctx, value);
    // The list hands it to every row, which combines it with its own fade.
    if (node_list != nullptr)
        node_list->set_alpha(ctx, value);
}

entry_type* page_type::add_entry(mm_ui_context& ctx, microprocessor_io_node* node)
{
    if (node_list == nullptr)
        return nullptr;
    auto* entry = node_list->add_item(ctx, new entry_type(0.0f, 0.0f, node_list->width - row_inset, 0.0f, 0));
    if (entry == nullptr)
        return nullptr;
    // Reached only with a real row, so entries never holds a null that the searches would
    // dereference.
    entries.push_back(entry);
    entry->set_node(ctx, node);
    return entry;
}

bool page_type::remove_entry(mm_ui_context& ctx, uint32_t id)
{
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        entry_type* entry = entries.get(i);
        if (entry->node == nullptr || entry->node->id != id)
            continue;
        // The pointer leaves entries before the list, its owner, gives the row up. The erase also
        // shifts the later indices, which is harmless because the method returns right after.
        entries.erase(i);
        if (node_list != nullptr)
            node_list->remove_item(ctx, entry);
        return true;
    }
    return false;
}

void page_type::clear_entries(mm_ui_context& ctx)
{
    if (node_list != nullptr)
    {
        // Hover and click may still point at rows that are about to go, so both are dropped before
        // the clear.
        node_list->hovered_item = nullptr;
        node_list->clicked_item = nullptr;
        node_list->clear(ctx);
    }
    entries.clear();
}

entry_type* page_type::find_entry(const microprocessor_io_node* node) const
{
    for (entry_type* entry : entries)
        if (entry->node == node)
            return entry;
    return nullptr;
}

void page_type::centre_entry(const entry_type& entry)
{
    if (node_list == nullptr)
        return;
    // With a list 0.8 high and a row 0.1 high at y -1.0, this gives 0.05 - (-1.0 + 0.4) = 0.65:
    // the row's middle, 1.05 down, lands 0.4 down, half the list's height. Rows near either end
    // give values the clamp pulls back into the scroll range.
    const float wanted = entry.height * 0.5f - (entry.y + node_list->height * 0.5f);
    node_list->target_scroll = std::clamp(wanted, 0.0f, node_list->max_scroll());
}

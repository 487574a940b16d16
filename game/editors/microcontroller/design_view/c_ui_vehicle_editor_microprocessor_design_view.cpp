/*
 * Builds the design page's schematic and its three tab pages, and keeps them in step with the
 * design they edit. On each update the widgets are written into the design first, then the
 * schematic is checked against it, and last any clicked node button leads to its row. The opposite
 * direction, design to widgets, runs only on request through refresh_from_definition, and it must
 * happen before the next update whenever the design was replaced, or the old widget contents
 * overwrite it. Rows and schematic buttons hold pointers to the design's nodes and are added and
 * removed in pairs.
 */
#include "game/editors/microcontroller/design_view/c_ui_vehicle_editor_microprocessor_design_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/inputs/c_ui_element_named_editbox.h"
#include "game/editors/microcontroller/design_view/designer.h"
#include "game/editors/microcontroller/design_view/logic_node_button.h"
#include "game/editors/microcontroller/design_view/logic_node_list_entry.h"
#include "game/editors/microcontroller/design_view/microprocessor_footprint.h"
#include "game/editors/microcontroller/design_view/symbol_editor.h"
#include "game/editors/microcontroller/design_view/tab_logic.h"
#include "game/editors/microcontroller/design_view/tab_properties.h"
#include "game/editors/microcontroller/design_view/tab_symbol.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/logic/microprocessor_definition.h"

namespace
{

constexpr uint32_t text_properties = 662;
constexpr uint32_t text_logic = 840;
constexpr uint32_t text_symbol = 841;
constexpr float hidden_slide = -0.14f;

using design_view = c_ui_vehicle_editor_microprocessor_design_view;

// The page number is a template argument because the handler receives only the context and the
// view. The cast is valid only because init registers the view itself as that pointer.
template <int32_t N>
void on_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<design_view*>(view)->select_tab(N);
}

// A page of the view, initialised and kept hidden until select_tab shows it.
template <class Page>
Page* add_page(mm_ui_context& ctx, design_view& view, Page* page)
{
    // These are set before add_child, so the page is already hidden when it joins the view.
    page->fade = 1.0f;
    page->has_background = false;
    page->alpha = 255;
    page->shown = false;
    return view.add_child(ctx, page);
}

} // namespace

c_ui_vehicle_editor_microprocessor_design_view::c_ui_vehicle_editor_microprocessor_design_view()
{
    // Set here and not in init, because init derives the schematic's and pages' sizes from them.
    width = view_width;
    height = view_height;
}

void c_ui_vehicle_editor_microprocessor_design_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    // The offset is in place before the view is put into its hidden state; a hidden view stands
    // displaced by it.
    hidden_offset = {0.0f, hidden_slide};
    set_shown(false, true);

    schematic = add_child(ctx, new designer(0.0f, 0.0f, designer_width, height, 0));
    // What the schematic leaves over, less a gap: 2.4 - 1.12 - 0.1 = 1.18.
    const float page_width = width - designer_width - 0.1f;
    tab_buttons = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, page_width, tab_row_height, 2));
    // The order of these three calls fixes the tab indices, which must match the page numbers in
    // select_tab.
    file_view_add_tab_button(ctx, *tab_buttons, text_properties, on_tab_pressed<0>, this);
    file_view_add_tab_button(ctx, *tab_buttons, text_logic, on_tab_pressed<1>, this);
    file_view_add_tab_button(ctx, *tab_buttons, text_symbol, on_tab_pressed<2>, this);

    // The pages fill the height under the tab row: 1.52 - 0.12 = 1.40. Offsets downwards are
    // negative, hence -page_top below.
    const float page_height = height - page_top;
    properties_page = add_page(ctx, *this, new tab_properties(0.0f, -page_top, page_width, page_height, 2));
    logic_page = add_page(ctx, *this, new tab_logic(0.0f, -page_top, page_width, page_height, 2));
    symbol_page = add_page(ctx, *this, new tab_symbol(0.0f, -page_top, page_width, page_height, 2));
    // Has to come after the pages exist, since select_tab skips null pages and they all start
    // hidden.
    select_tab(0);
}

void c_ui_vehicle_editor_microprocessor_design_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // Runs before the schematic's refresh so that its warnings are worked out from the size the
    // sliders show in this step.
    apply_to_definition();
    if (schematic == nullptr)
        return;
    schematic->refresh(ctx, definition);
    if (schematic->footprint == nullptr)
        return;
    for (designer::logic_node_button* button : schematic->footprint->node_buttons)
    {
        if (!button->clicked)
            continue;
        // The flag is consumed here; left set, the button would flash its row and pull the list
        // back on every step.
        button->clicked = false;
        if (button->node != nullptr)
            focus_node(button->node);
    }
}

void c_ui_vehicle_editor_microprocessor_design_view::focus_node(const microprocessor_io_node* node)
{
    if (logic_page == nullptr)
        return;
    // A node without a row still brings up the Logic page, just without a flash or scrolling.
    if (logic_node_list_entry* entry = logic_page->find_entry(node))
    {
        entry->start_flash();
        logic_page->centre_entry(*entry);
    }
    if (current_tab != 1)
        select_tab(1);
}

void c_ui_vehicle_editor_microprocessor_design_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (tab_buttons != nullptr)
        tab_buttons->set_alpha(ctx, value);
    if (properties_page != nullptr)
        properties_page->set_alpha(ctx, value);
    if (logic_page != nullptr)
        logic_page->set_alpha(ctx, value);
    if (symbol_page != nullptr)
        symbol_page->set_alpha(ctx, value);
    if (schematic != nullptr)
        schematic->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_microprocessor_design_view::select_tab(int32_t n)
{
    current_tab = n;
    // A missing page is skipped. Any n outside 0 to 2 matches no page and hides all three; a
    // negative one also leaves no tab selected.
    c_ui_element_view_container* pages[3] = {properties_page, logic_page, symbol_page};
    for (int32_t i = 0; i < 3; ++i)
        if (pages[i] != nullptr)
            pages[i]->set_shown(i == n, false);
    if (tab_buttons != nullptr && n >= 0)
        file_view_select_tab_button(*tab_buttons, uint32_t(n));
    else if (tab_buttons != nullptr)
        for (c_ui_element_tab_button_group::button* tab : tab_buttons->tabs)
            tab->selected = 0;
}

// Resets the widgets only and leaves the design alone. The next update would copy these defaults
// into the design, so refresh_from_definition has to follow first if the design's contents are to
// stay.
void c_ui_vehicle_editor_microprocessor_design_view::clear(mm_ui_context& ctx)
{
    if (properties_page != nullptr)
        properties_page->reset(ctx);
    if (logic_page != nullptr)
        logic_page->clear_entries(ctx);
    if (symbol_page != nullptr && symbol_page->editor != nullptr)
        symbol_page->editor->set_words(ctx, nullptr);
    if (schematic != nullptr && schematic->footprint != nullptr)
        schematic->footprint->clear_buttons(ctx);
}

void c_ui_vehicle_editor_microprocessor_design_view::refresh_from_definition(mm_ui_context& ctx)
{
    tab_symbol::symbol_editor* editor = symbol_page != nullptr ? symbol_page->editor : nullptr;
    // Without a design the fields show empty texts, a size of 1 by 1 and a blank symbol, and no
    // rows are added.
    if (definition == nullptr)
    {
        if (properties_page != nullptr)
            properties_page->show_values(ctx, mm_string(), mm_string(), 1.0f, 1.0f);
        if (editor != nullptr)
            editor->set_words(ctx, nullptr);
        return;
    }
    if (properties_page != nullptr)
        properties_page->show_values(ctx, definition->name, definition->description, float(definition->width),
                                     float(definition->length));
    // Adds to whatever rows and buttons are already there, which is why reload clears first.
    for (microprocessor_io_node* node : definition->nodes)
        add_logic_node(ctx, node);
    if (editor != nullptr)
        editor->set_words(ctx, definition->symbol);
}

bool c_ui_vehicle_editor_microprocessor_design_view::clicked_logic_entry(uint32_t& id, int32_t& data_type,
                                                                        int32_t& mode) const
{
    if (logic_page == nullptr || logic_page->node_list == nullptr)
        return false;
    for (const logic_node_list_entry* entry : logic_page->entries)
    {
        // A row counts only if it is the list's clicked item and still has a node. When none does,
        // the three outputs are left untouched.
        if (entry != logic_page->node_list->clicked_item || entry->node == nullptr)
            continue;
        id = entry->node->id;
        // The list's value wins over the stored one, because the change has not reached the node
        // yet: with type 0 stored and 2 showing, this returns 2. A row without a list falls back
        // to the node.
        data_type = entry->type_list != nullptr ? int32_t(entry->type_list->get_value()) : entry->node->node.type;
        mode = entry->mode_list != nullptr ? int32_t(entry->mode_list->get_value()) : entry->node->node.mode;
        return true;
    }
    return false;
}

void c_ui_vehicle_editor_microprocessor_design_view::reload(mm_ui_context& ctx)
{
    clear(ctx);
    refresh_from_definition(ctx);
}

// The page and the schematic are tested separately, so a missing one does not keep the other from
// getting the node.
void c_ui_vehicle_editor_microprocessor_design_view::add_logic_node(mm_ui_context& ctx, microprocessor_io_node* node)
{
    if (logic_page != nullptr)
        logic_page->add_entry(ctx, node);
    if (schematic != nullptr && schematic->footprint != nullptr)
        schematic->footprint->add_button(ctx, node, definition);
}

// Goes by id and drops both widgets. Both refer to the node, and the next update reads it through
// them, so this must happen before that update when a node is deleted.
void c_ui_vehicle_editor_microprocessor_design_view::remove_logic_node(mm_ui_context& ctx, uint32_t id)
{
    if (logic_page != nullptr)
        logic_page->remove_entry(ctx, id);
    if (schematic != nullptr && schematic->footprint != nullptr)
        schematic->footprint->remove_button(ctx, id);
}

// Copies in one direction, widgets to design, and overwrites. Changes made directly to these
// fields of the design are lost at the next update unless the widgets are refreshed.
void c_ui_vehicle_editor_microprocessor_design_view::apply_to_definition()
{
    if (definition == nullptr)
        return;
    if (properties_page != nullptr)
    {
        if (properties_page->name_box != nullptr && properties_page->name_box->editbox != nullptr)
            definition->name = properties_page->name_box->editbox->get_text();
        if (properties_page->description_box != nullptr && properties_page->description_box->editbox != nullptr)
            definition->description = properties_page->description_box->editbox->get_text();
        // The slider's position is turned into a whole number of cells before it becomes the
        // design's size.
        if (properties_page->width_slider != nullptr)
            definition->width = microprocessor_design_slider_cells(*properties_page->width_slider);
        if (properties_page->length_slider != nullptr)
            definition->length = microprocessor_design_slider_cells(*properties_page->length_slider);
    }
    // Copies the symbol row by row, one word for each; without pixels the design keeps the symbol
    // it has.
    if (symbol_page != nullptr && symbol_page->editor != nullptr && symbol_page->editor->pixels != nullptr)
        for (uint32_t j = 0; j < microprocessor_definition::symbol_rows; ++j)
            definition->symbol[j] = symbol_page->editor->pixels[j];
    if (logic_page == nullptr)
        return;
    // Only the label and description are written here. Type and mode are changed by commands 109
    // and 110 through the editor instead.
    for (logic_node_list_entry* entry : logic_page->entries)
    {
        if (entry->node == nullptr)
            continue;
        if (entry->name_box != nullptr)
            entry->node->node.label = entry->name_box->get_text();
        if (entry->description_box != nullptr)
            entry->node->node.description = entry->description_box->get_text();
    }
}

/*
 * Builds a tab's parts once in init, then keeps its file grid in step with scrolling, fading and
 * Workshop results. A Workshop page passes through two steps: take_workshop_page turns it into
 * queued records without touching the widgets, and add_workshop_items later merges that queue into
 * the grid. The queue belongs to the caller, which hands the same one to both. The scroll
 * container owns the place of the grid, so the tab lays out the one and refreshes the other
 * whenever tiles change.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/file_views/file_grid_visible_band.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_parts.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"

namespace
{

constexpr uint32_t top_left = 0;
constexpr uint32_t top_centre = 1;
constexpr float shelf_y = -0.165f;
constexpr float row_height = 0.65f;
constexpr uint32_t columns = 5;

} // namespace

c_ui_vehicle_editor_load_vehicle_view::tab::tab(float x_offset, float y_offset, float box_width, float box_height,
                                                const mm_string& text, mm_file_system* files, uint32_t select,
                                                uint32_t remove, uint32_t add)
    : description(text), file_system(files), delete_command(remove), select_command(select), new_command(add)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = top_left;
}

void c_ui_vehicle_editor_load_vehicle_view::tab::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    description_text = file_view_tab_add_description(ctx, *this, description);
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, shelf_y, file_view_tab_header_height, top_centre));
    file_view_tab_add_body(ctx, *this, loading_icon, separator, scroll);
    // The grid takes the shelf and the scroll container as arguments, so both must exist by now.
    // Five columns share the width less 0.02: a tab 2.02 wide gets tiles 0.4 wide.
    grid = scroll->add_item(ctx, new c_ui_element_file_grid(0.0f, 0.0f, file_system, (width - 0.02f) / float(columns),
                                                            row_height, delete_command, select_command, shelf, scroll,
                                                            new_command));
    grid->refresh(ctx);
    scroll->layout(ctx);
}

void c_ui_vehicle_editor_load_vehicle_view::tab::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The grid is null until init has run.
    if (grid != nullptr)
        file_grid_update_visible(ctx, *grid, *scroll);
}

void c_ui_vehicle_editor_load_vehicle_view::tab::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (loading_icon == nullptr)
        return;
    // Set ahead of the early return because loading can change while the alpha does not. If
    // loading has ended and 255 comes in again, the spinner still goes to 0 and the other parts
    // are skipped.
    loading_icon->set_alpha(ctx, loading ? value : 0);
    if (value == applied_alpha)
        return;
    applied_alpha = value;
    description_text->set_alpha(ctx, value);
    shelf->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
}

// Needs init to have run, as neither pointer is tested here.
void c_ui_vehicle_editor_load_vehicle_view::tab::arrange(mm_ui_context& ctx)
{
    scroll->layout(ctx);
    grid->refresh(ctx);
}

void c_ui_vehicle_editor_load_vehicle_view::tab::take_workshop_page(const c_steam_ugc_query_handler& query,
                                                                   const mm_queue<workshop_item_details>& results,
                                                                   mm_queue<workshop_install_record>& records)
{
    workshop_install_records_append(results, records);
    file_view_workshop_page_taken(query, loading);
}

void c_ui_vehicle_editor_load_vehicle_view::tab::add_workshop_items(mm_ui_context& ctx, mm_file_system& files,
                                                                   mm_queue<workshop_install_record>& records)
{
    // Without a grid the merge is not reached, so the records stay queued for a later call. A
    // merge that returns 0 skips the layout work.
    if (!records.empty() && grid != nullptr && workshop_install_records_merge(ctx, files, *grid, records) != 0)
        arrange(ctx);
}

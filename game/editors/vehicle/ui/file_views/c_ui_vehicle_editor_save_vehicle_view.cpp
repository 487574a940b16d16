/*
 * Shows the saved vehicles as a single grid of tiles, stacked under a title, a shelf and a
 * separator, with a back button at the bottom. init builds the widgets but lists no files itself;
 * refresh reads the user's vehicle folder and merges it into the grid. After that, update keeps
 * the grid informed of which tiles are in view. The commands posted by the tiles and the back
 * button come from the constructor, so the same panel can serve different owners.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"
#include "game/editors/vehicle/ui/file_views/file_grid_visible_band.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t top_centre = 1;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
constexpr uint32_t text_anchor_bottom_left = 6;
constexpr uint32_t columns = 5;
constexpr float row_height = 0.65f;
// The view height less 0.48. The container starts 0.405 below the top, which leaves 0.075 free
// beneath it; a change to its offset in init has to be matched here.
constexpr float scroll_height = c_ui_vehicle_editor_save_vehicle_view::view_height - 0.28f - 0.1f - 0.1f;

} // namespace

// The order is select, add, remove, back, unlike the tabs of the other panels, which take remove
// before add. The four share one type, so the compiler will not catch a mix-up.
c_ui_vehicle_editor_save_vehicle_view::c_ui_vehicle_editor_save_vehicle_view(mm_file_system* files, uint32_t select,
                                                                             uint32_t add, uint32_t remove,
                                                                             uint32_t back)
    : select_command(select), new_command(add), delete_command(remove), back_command(back), file_system(files)
{
    anchor = centre;
}

void c_ui_vehicle_editor_save_vehicle_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    width = view_width;
    height = view_height;
    set_shown(false, true);
    // The offsets run downwards from the top edge. The title ends at 0.14, the shelf spans 0.165
    // to 0.305, the separator lies at 0.355 and the scroll container starts at 0.405. Making one
    // part taller means moving those under it.
    title_text = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, view_width, 0.14f, top_centre,
                                                      localisation_get_text(413), text_anchor_bottom_left,
                                                      math_color8_from_u32(0xff5678c0), 0.0006f, 0.9f, false));
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, -0.165f, 0.14f, top_centre));
    separator = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.355f, view_width, 0.0025f, top_centre,
                                                          math_color8_from_u32(0xff27292a)));
    scroll = add_child(ctx, new c_ui_element_scroll_container(0.0f, -0.405f, view_width, scroll_height, top_centre,
                                                              0.1f));
    // Takes the shelf and the scroll container, so it is made after both. The tile width is a
    // fifth of the view width less 0.02.
    grid = scroll->add_item(ctx, new c_ui_element_file_grid(0.0f, 0.0f, file_system,
                                                            (view_width - 0.02f) / float(columns), row_height,
                                                            delete_command, select_command, shelf, scroll,
                                                            new_command));
    grid->refresh(ctx);
    scroll->layout(ctx);
    // Stays the last child made, because apply_alpha tests this pointer alone before it uses the
    // others.
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(555), 0, back_command, 0.42f,
                                                                  0.14f));
}

void c_ui_vehicle_editor_save_vehicle_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // Runs after the children's update, so tiles are judged against the scroll container as this
    // update leaves it.
    if (grid != nullptr)
        file_grid_update_visible(ctx, *grid, *scroll);
}

void c_ui_vehicle_editor_save_vehicle_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // applied_alpha is compared first, so repeating the same alpha costs nothing.
    if (back_button == nullptr || value == applied_alpha)
        return;
    applied_alpha = value;
    title_text->set_alpha(ctx, value);
    shelf->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    scroll->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_save_vehicle_view::refresh(mm_ui_context& ctx)
{
    // The file system is dereferenced for the listing and the grid for the merge, so a call before
    // init or without a file system does nothing.
    if (file_system == nullptr || grid == nullptr)
        return;
    mm_queue<c_file_directory_entry> saved;
    // Collects the xml entries of the folder into a local queue, which lasts just for this merge.
    user_directory_list(*file_system, saved, mm_string("xml"), false, false, u"data/vehicles");
    file_grid_merge_listing(ctx, *grid, saved,
                            {mm_string("data/vehicles/"), file_grid_naming_base, true, mm_file_root_user_data});
    // Runs whether or not the merge changed a tile, as its result is not looked at.
    scroll->layout(ctx);
    grid->refresh(ctx);
}

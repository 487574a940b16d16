#include "game/editors/vehicle/ui/file_views/file_grid_visible_band.h"

#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"

void file_grid_update_visible(mm_ui_context& ctx, c_ui_element_file_grid& grid,
                              const c_ui_element_scroll_container& scroll)
{
    // The band from the grid's top edge down. A tile is placed by its top edge while the
    // grid tests a tile as reaching up from its y, so the band is raised by a tile's height:
    // every tile that shows at least in part keeps its preview.
    const float window_top = -(grid.y + scroll.scroll);
    const float tile_height = grid.row_height - 0.1f;
    grid.update_visible_thumbnails(ctx, 0.0f, window_top - scroll.height + tile_height, scroll.width,
                                   window_top + tile_height);
}

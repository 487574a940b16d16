/*
 * Fetches the localised waiting text into an inherited field, then lets the base loading screen's
 * init run.
 */
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"

#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t text_loading = 626;

} // namespace

void c_ui_vehicle_editor_loading_screen::init(mm_ui_context& ctx)
{
    text = localisation_get_text(text_loading);
    c_ui_main_menu_loading_screen::init(ctx);
}

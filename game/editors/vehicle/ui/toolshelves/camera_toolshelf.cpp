#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/toolshelves/toolshelf_button_styles.h"

namespace
{

constexpr uint32_t reset_editor_camera = 76;
constexpr uint32_t camera_free_mode = 77;
constexpr uint32_t camera_orbit_mode = 78;

} // namespace

void camera_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::init(ctx);
    reset_camera_button = ui_row_append_element(
        *shelf, 0.0f, ctx,
        ui_make_icon_button_with_tooltip(ctx, 0, 0.0f, 0.0f, mm_string("camera"), mm_string("Reset Camera"), 0,
                                         reset_editor_camera, 0.42f, ui_icon_button_diameter),
        0.0f);
    toolshelf_apply_colors(ctx, *reset_camera_button, toolshelf_grey_colors());
    auto mode = [&](const char* sprite, const char* tooltip, uint32_t command) {
        return ui_row_append_element(*shelf, 0.0f, ctx,
                                     ui_make_icon_toggle_button_with_tooltip(
                                         ctx, 0.0f, 0.0f, mm_string(sprite), mm_string(tooltip), 0, command, 1,
                                         &toggle_group, 0.42f, ui_icon_button_diameter),
                                     0.0f);
    };
    orbit_button = mode("orbit", "Orbit Mode", camera_orbit_mode);
    free_button = mode("freemode", "Free Mode", camera_free_mode);
    toggle_group.set_toggled(ctx, orbit_button, true);
    fit_width(ctx);
    set_shown(false, true);
}

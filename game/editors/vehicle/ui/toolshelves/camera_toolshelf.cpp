/*
 * Fills a slide-out strip with a grey reset button and two mode toggles that share a group, orbit
 * being lit at the start.
 */
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/ui/toolshelves/toolshelf_styles.h"

namespace
{

constexpr uint32_t reset_editor_camera = 76;
constexpr uint32_t camera_free_mode = 77;
constexpr uint32_t camera_orbit_mode = 78;

} // namespace

void camera_toolshelf::init(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_slideout_toolshelf::init(ctx);
    reset_camera_button = append_button(ctx, "camera", "Reset Camera", reset_editor_camera);
    toolshelf_apply_colors(ctx, *reset_camera_button, toolshelf_grey_colors());
    orbit_button = append_toggle(ctx, "orbit", "Orbit Mode", camera_orbit_mode, &toggle_group);
    free_button = append_toggle(ctx, "freemode", "Free Mode", camera_free_mode, &toggle_group);
    toggle_group.set_toggled(ctx, orbit_button, true);
    // Measures the row once all three buttons are in it, and before hiding, because a sideways
    // strip hides by its own width.
    fit_width(ctx);
    set_shown(false, true);
}

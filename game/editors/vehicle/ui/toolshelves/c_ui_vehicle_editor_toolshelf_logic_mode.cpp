/*
 * Builds the logic mode panel of six toggles and tints each toggle's bar with the colour of its
 * logic kind. The outer container creates the panel and takes its size from it; the panel's own
 * init adds the toggles to one shared group and lights the data toggle. Colours are painted once
 * at the end of that init and can be painted again later through the container, once its init has
 * made the panel.
 */
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_capsule_vertical.h"
#include "game/vehicle/definitions/logic/logic_kind.h"

#include <utility>

namespace
{

// The six toggles share this command, so the command by itself doesn't tell which of them was
// pressed; the toggle group holds that.
constexpr uint32_t logic_view_toggled = 97;

// The logic kinds (e_logic_node_type) the toggles stand for; the data toggle covers number
// (kind 1) too.
constexpr int32_t kind_on_off = 0;
constexpr int32_t kind_electric = 4;
constexpr int32_t kind_composite = 5;
constexpr int32_t kind_video = 6;
constexpr int32_t kind_audio = 7;
constexpr int32_t kind_rope = 8;

using panel = c_ui_vehicle_editor_toolshelf_logic_mode::logic_toolshelf;

// Tints whichever bar the toggle has. The horizontal and vertical indicators are tested
// separately, as either may be null.
void paint_bar(mm_ui_context& ctx, c_ui_element_point_button_toggle& toggle, int32_t kind)
{
    const mm_color8 color = math_color8_from_u32(logic_kind_get_color(kind));
    if (toggle.indicator != nullptr)
        toggle.indicator->set_color(ctx, color);
    if (toggle.indicator_vertical != nullptr)
        toggle.indicator_vertical->set_color(ctx, color);
}

} // namespace

// The size starts at zero and is filled in by side_toolshelf_hold during init.
c_ui_vehicle_editor_toolshelf_logic_mode::c_ui_vehicle_editor_toolshelf_logic_mode()
    : c_ui_element_clip_container(0.0f, 0.0f, 0.0f, 0.0f, 3, mm_color8{})
{
}

void c_ui_vehicle_editor_toolshelf_logic_mode::init(mm_ui_context& ctx)
{
    toolshelf = new logic_toolshelf;
    // Adding the panel runs its init, so the toggles exist and are coloured when this returns. The
    // holder ends up 0.15 wide and 0.89 high.
    side_toolshelf_hold(ctx, *this, toolshelf);
}

void c_ui_vehicle_editor_toolshelf_logic_mode::refresh_colors(mm_ui_context& ctx)
{
    toolshelf->refresh_colors(ctx);
}

void panel::init(mm_ui_context& ctx)
{
    // Comes first because it makes the background that finish resizes below.
    c_ui_vehicle_editor_side_toolshelf::init(ctx);
    // The toggles step down by 0.14 from 0 to -0.7. Six steps of 0.14 make the 0.84 of
    // panel_height, so adding or removing a toggle means changing that constant too.
    data_button = add_toggle(ctx, 0.0f, "data", logic_view_toggled, &toggle_group,
                             {"DATA", "Edit number and on/off logic nodes."});
    composite_button = add_toggle(ctx, -0.14f, "composite_data_logic", logic_view_toggled, &toggle_group,
                                  {"COMPOSITE", "Edit composite data logic nodes."});
    electric_button = add_toggle(ctx, -0.28f, "electric", logic_view_toggled, &toggle_group,
                                 {"ELECTRIC", "Edit electrical transfer nodes."});
    video_button = add_toggle(ctx, -0.42f, "video_logic", logic_view_toggled, &toggle_group,
                              {"VIDEO", "Edit video transfer nodes."});
    audio_button = add_toggle(ctx, -0.56f, "speaker", logic_view_toggled, &toggle_group,
                              {"AUDIO", "Edit audio transfer nodes."});
    rope_button = add_toggle(ctx, -0.7f, "rope_logic", logic_view_toggled, &toggle_group,
                             {"ROPE", "Edit rope transfer nodes."});
    finish(ctx, panel_height);
    toggle_group.set_toggled(ctx, data_button, true);
    // Must follow the creation of the six toggles, since it dereferences each of them without a
    // test.
    refresh_colors(ctx);
}

void panel::refresh_colors(mm_ui_context& ctx)
{
    // The pairs are in column order, not in order of kind: composite is 5 and electric 4. The data
    // toggle takes the on/off colour, though it stands for number as well.
    const std::pair<c_ui_element_point_button_toggle*, int32_t> bars[] = {
        {data_button, kind_on_off}, {composite_button, kind_composite}, {electric_button, kind_electric},
        {video_button, kind_video}, {audio_button, kind_audio},         {rope_button, kind_rope}};
    for (const auto& [toggle, kind] : bars)
        paint_bar(ctx, *toggle, kind);
}

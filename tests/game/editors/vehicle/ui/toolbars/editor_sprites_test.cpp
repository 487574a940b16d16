#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_texture_data.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/ui_sprite_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{

// Every pictogram the editor's toolbars, toolshelves and settings box name reaches the
// editor's context through the shared registry, and its cell holds a shape.
TEST(vehicle_editor_sprites, every_pictogram_of_the_editors_panels_is_registered_and_drawn)
{
    mm_file_system files;
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);
    const char* names[] = {
        // Drawn for the editor.
        "spawn", "select", "erase", "paint_mode", "paint_add", "paint_replace", "paint_fill", "logic_02",
        "selection", "microprocessor_editor", "resize", "reset_selection", "cut", "copy", "paste", "clear_logic",
        "clear_selection", "data", "composite_data_logic", "electric", "rope_logic", "symmetry_off", "symmetry_yz",
        "symmetry_xz", "symmetry_xy", "section_plane_off", "section_plane_yz", "section_plane_xz", "section_plane_xy",
        "center_of_mass", "measure", "freemode",
        // Shared with other screens; the box icons come through the registry too.
        "component", "save", "load", "camera", "wake", "steam", "video_logic", "money", "speaker", "blueprint",
        "redo", "undo", "orbit", "arrows", "group_category", "new", "action_cross", "action_tick", "warning",
        "arrow_left", "group_none", "group_atoz", "move_axis",
        // The microcontroller editor's bars.
        "zone", "mechanics", "trash"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        const mm_ui_atlas_texture& page = registry.atlases.get(sprite->atlas);
        mm_texture_data texture;
        ASSERT_FALSE(texture.load(files, mm_file_path(mm_file_root_rom, page.name.c_str())));
        const auto x0 = uint32_t(std::lround(sprite->u_left * float(texture.width)));
        const auto x1 = uint32_t(std::lround(sprite->u_right * float(texture.width)));
        const auto y0 = uint32_t(std::lround(sprite->v_bottom * float(texture.height)));
        const auto y1 = uint32_t(std::lround(sprite->v_top * float(texture.height)));
        ASSERT_GT(x1, x0);
        ASSERT_GT(y1, y0);
        int opaque = 0;
        for (uint32_t y = y0; y < y1; ++y)
            for (uint32_t x = x0; x < x1; ++x)
                opaque += texture.levels.get(0).data[(size_t(y) * texture.width + x) * 4 + 3] == 255;
        // A sixteenth of a 64-pixel cell at least: a shape, not a stray texel.
        EXPECT_GT(opaque, 256);
    }
}

} // namespace

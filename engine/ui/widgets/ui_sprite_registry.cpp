/*
 * Registers the sprites that the UI draws by name. Pictures with a texture of their own come from
 * one table and get a page each; the icon sets come from a list of atlas descriptions that the
 * context loads. The single pictures are registered first, then the atlases in list order, and
 * that order matters where two sources use the same sprite name.
 */
#include "engine/ui/widgets/ui_sprite_registry.h"

#include "engine/ui/mm_ui_context.h"

namespace
{

// One picture that fills a square texture.
struct single_sprite
{
    // The name that the sprite is registered under; it need not resemble the file name, as "cross"
    // and its main_ui_fail texture show.
    const char* name;
    const char* texture;
    // Serves as both width and height of the page, so a picture that is not square cannot go in
    // this table; ui_add_single_sprite takes the two apart.
    uint32_t size;
};

constexpr single_sprite single_sprites[] = {
    {"main_ui_circle", "graphics/main_ui/main_ui_circle_d.txtr", 128},
    {"main_ui_circle_outline", "graphics/main_ui/main_ui_circle_outline_d.txtr", 128},
    {"main_ui_rectangle_outline", "graphics/main_ui/main_ui_rectangle_outline_d.txtr", 128},
    {"main_ui_tooltip_up", "graphics/main_ui/main_ui_tooltip_up_d.txtr", 128},
    {"main_ui_tooltip_down", "graphics/main_ui/main_ui_tooltip_down_d.txtr", 128},
    {"main_ui_tooltip_left", "graphics/main_ui/main_ui_tooltip_left_d.txtr", 128},
    {"main_ui_tooltip_right", "graphics/main_ui/main_ui_tooltip_right_d.txtr", 128},
    {"cross", "graphics/main_ui/main_ui_fail_d.txtr", 128},
    {"tick", "graphics/main_ui/main_ui_success_d.txtr", 128},
    {"dots", "graphics/main_ui/main_ui_progress_d.txtr", 128},
    {"main_ui_sundial", "graphics/main_ui/main_ui_sundial_d.txtr", 128},
    {"main_ui_map_ring", "graphics/main_ui/main_ui_map_ring_d.txtr", 128},
    {"main_ui_map_compass", "graphics/main_ui/main_ui_map_compass_d.txtr", 128},
    {"main_ui_semicircle", "graphics/main_ui/main_ui_semicircle_d.txtr", 128},
    {"main_ui_logo", "graphics/ui/logo_d.txtr", 512},
    {"checkbox_empty", "graphics/ui/checkbox_empty_d.txtr", 128},
    {"checkbox_tick", "graphics/ui/checkbox_tick_d.txtr", 128},
    {"microprocessor", "graphics/ui/microprocessors/microprocessor_d.txtr", 128},
    {"logic_input", "graphics/ui/microprocessors/logic_input_d.txtr", 128},
    {"logic_output", "graphics/ui/microprocessors/logic_output_d.txtr", 128},
    {"highlight_arrow", "graphics/ui/highlight_arrow_d.txtr", 512},

    // The HUD's pictures.
    {"checkbox_cross", "graphics/ui/checkbox_cross_d.txtr", 128},

    // The vehicle editor's key hints.
    {"rotate_right", "graphics/ui/rotate_right_d.txtr", 128},
    {"rotate_left", "graphics/ui/rotate_left_d.txtr", 128},
    {"flip", "graphics/ui/flip_d.txtr", 128},
};

// Loaded from top to bottom, so a new atlas belongs above the last entry to keep the box icons
// behind the others.
constexpr const char* icon_atlases[] = {
    "graphics/ui/gameicons/atlas_gameicons.xml",
    "graphics/ui/gameicons2/atlas_gameicons2.xml",
    "graphics/ui/gameicons3/atlas_gameicons3.xml",
    "graphics/ui/microprocessors/component_icons/atlas_logic.xml",

    // The HUD's icons and the inventory's item pictures.
    "graphics/ui/hud/atlas_hud.xml",
    "graphics/ui/items/atlas_items.xml",
    // The research tree's technologies, for its view and its notices.
    "graphics/ui/research/atlas_research.xml",
    // The editors' tool pictograms.
    "graphics/ui/editoricons/atlas_editoricons.xml",
    // The pause menu's box icons, also the editors' file and Workshop buttons; last, so that
    // the HUD's sprites of the same names come first.
    "graphics/ui/boxes/atlas_box_icon.xml",
};

} // namespace

// Makes a page for the texture and one sprite that covers it. A width and height of 512 give a
// sprite from 0 to 512 both ways.
void ui_add_single_sprite(const mm_string& texture_path, const mm_string& sprite_name, uint32_t width,
                          uint32_t height, mm_ui_context& ctx)
{
    // The page number that comes back ties the sprite to its texture, so the page has to be added
    // first.
    const uint32_t page = ctx.add_atlas(texture_path, width, height);
    ctx.add_sprite(sprite_name, page, 0, width, 0, height);
}

// Needs the file system for the atlas descriptions only; the single sprites take their sizes from
// the table.
void build_ui_sprite_registry(mm_file_system& files, mm_ui_context& ctx)
{
    for (const single_sprite& sprite : single_sprites)
        ui_add_single_sprite(mm_string(sprite.texture), mm_string(sprite.name), sprite.size, sprite.size, ctx);
    for (const char* atlas : icon_atlases)
        ctx.load_atlas(files, mm_string(atlas));
}

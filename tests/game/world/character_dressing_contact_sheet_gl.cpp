/*
 * Renders a table of character looks into one PNG to be judged by eye; the checks themselves cover
 * just the view opening, the clips being found and the picture being written. For each look a
 * character is dressed, which yields the colour replacements, and the visibility rules choose
 * which meshes to draw. Those meshes are loaded separately, posed on the body's rig and drawn as
 * flat triangles. Each view is read back from GL and copied into its own cell of the sheet.
 */
#include "support/gl/debug_view.h"
#include "support/survivor_rig.h"

#include "engine/foundation/mm_png_file.h"
#include "engine/net/c_inventory_item.h"
#include "engine/platform/mm_debug_draw.h"
#include "game/app/services/game_settings.h"
#include "game/data/character_appearance.h"
#include "game/world/c_scene_object_character.h"
#include "game/world/character_mesh_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A look to draw: the rows of each slot and the colours that tell the keys apart.
struct dressing_sheet_look
{
    bool male;
    int32_t hat, hat_override, glasses, mask, hair, eyebrows, moustache, beard, clothing, outfit;
};

// One piece as it is drawn: its vertices, posed by the body, and its rig's replacements.
struct dressing_sheet_piece
{
    std::unique_ptr<survivor_rig> mesh;
    // Points into the character's rigs, so a piece must not outlive the character it was made
    // from.
    const c_anim_rig* dressed = nullptr;
};

// Vertex colours serve as keys into the rig's replacement list. All four key bytes must match and
// the first match wins. A key without a replacement is drawn in its own raw colour, so an undyed
// part stands out in the picture.
mm_color8 dressing_sheet_colour(const c_anim_rig& dressed, const uint8_t* key)
{
    for (uint32_t i = 0; i < dressed.colour_replacements.size(); ++i)
    {
        const c_anim_rig::colour_replacement& r = dressed.colour_replacements.get(i);
        if (std::memcmp(r.key, key, 4) == 0)
            return {r.value[0], r.value[1], r.value[2], 255};
    }
    return {key[0], key[1], key[2], 255};
}

// The posed positions are looked up with the mesh's own vertex indices, so they must come from the
// same mesh and keep its vertex order.
void dressing_sheet_draw(const debug_view& view, const dressing_sheet_piece& piece, const std::vector<mm_vec3>& posed)
{
    const survivor_rig& mesh = *piece.mesh;
    // Stops before an incomplete last triangle: seven indices draw two triangles and the seventh
    // is ignored.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        // Each triangle gets one colour, the average of its corners. The sums are ints because
        // three channels can reach 765, too much for a byte.
        int sum[3] = {0, 0, 0};
        mm_vec3_f64 p[3];
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t v = mesh.indices[i + size_t(k)];
            const mm_color8 c = dressing_sheet_colour(*piece.dressed, mesh.vertices[v].colour);
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
            p[k] = {posed[v].x, posed[v].y, posed[v].z};
        }
        const mm_color8 colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
        debug_draw_triangle(view.camera, p[0], p[1], p[2], colour);
    }
}

} // namespace

// Dresses characters in a spread of looks, applies the visibility rules, and draws each
// standing, seated and swimming, front and side, into one picture for a person to judge.
TEST(character_dressing_contact_sheet, dressed_looks_into_a_picture)
{
    // Comes before the GL calls below, which need an open view.
    debug_view view;
    ASSERT_TRUE(view.opened);
    // The settings are shared by the whole process, so the old flags are kept and put back after
    // the last look.
    const uint8_t kept_seasons = game_settings_get().season_flags;
    game_settings_get().season_flags = 3;
    // Values follow the field order of dressing_sheet_look. The second row, for example, is a male
    // with hat 1, no override, glasses 2, no mask, hair 2, eyebrows 2, moustache 3, beard 1,
    // clothing 108 and no outfit.
    const dressing_sheet_look looks[] = {
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0},        {true, 1, 0, 2, 0, 2, 2, 3, 1, 108, 0},
        {true, 6, 0, 0, 0, 3, 1, 1, 2, 141, 0},      {true, 12, 0, 4, 2, 4, 3, 0, 0, 143, 0},
        {true, 0, 11, 1, 0, 5, 4, 2, 3, 92, 0},      {true, 29, 0, 0, 0, 6, 1, 0, 0, 19, 0},
        {true, 33, 0, 0, 0, 1, 1, 4, 5, 21, 0},      {true, 9, 0, 0, 0, 0, 1, 0, 0, 5, 0},
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 44, 7},       {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},
        {true, 0, 0, 0, 0, 1, 1, 0, 0, 0, 17},       {true, 62, 0, 0, 0, 1, 1, 0, 0, 36, 13},
        {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0},       {false, 14, 0, 6, 0, 8, 0, 0, 0, 76, 0},
        {false, 28, 0, 0, 0, 9, 0, 0, 0, 18, 0},     {false, 36, 0, 7, 0, 10, 0, 0, 0, 60, 0},
        {false, 22, 0, 0, 0, 11, 0, 0, 0, 122, 0},   {false, 0, 0, 0, 0, 12, 0, 0, 0, 12, 6},
        {false, 83, 0, 10, 0, 13, 0, 0, 0, 130, 0},  {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 10},
        {false, 0, 0, 0, 3, 7, 0, 0, 0, 13, 0},      {false, 0, 0, 0, 0, 7, 0, 0, 0, 53, 22},
        {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 20},      {false, 0, 0, 0, 0, 7, 0, 0, 0, 0, 4},
    };
    // These must match clip names in the body rig, and their number must equal poses below.
    const char* const clips[] = {"ground_walk", "seated_idle", "swimming_surface"};
    constexpr int poses = 3, views = 2, per_row = 2, cell = debug_view_size;
    constexpr int look_count = int(sizeof looks / sizeof looks[0]);
    // A look takes 3 poses by 2 views, so two looks make 12 columns. The row count rounds up: 24
    // looks need 12 rows and a 25th would start another.
    constexpr int columns = per_row * poses * views, rows = (look_count + per_row - 1) / per_row;
    mm_image sheet;
    // The sizes are cut to 16 bits, so 12 cells must stay within 65535 pixels, which allows cells
    // of up to 5461.
    sheet.allocate(mm_image_format_rgba, uint16_t(columns * cell), uint16_t(rows * cell));
    sheet.fill({40, 40, 40, 255});
    std::vector<uint8_t> pixels(size_t(cell) * cell * 4);

    for (int l = 0; l < look_count; ++l)
    {
        const dressing_sheet_look& look_row = looks[l];
        character_appearance look;
        look.is_male = look_row.male;
        // The reset comes before the colours, styles and mesh numbers, so it cannot undo them.
        look.reset_to_defaults();
        look.color_skin = {200, 150, 120, 255};
        look.color_base_top = {40, 90, 160, 255};
        look.color_base_legs = {60, 60, 70, 255};
        look.color_base_feet = {90, 50, 30, 255};
        look.chest_style = 4;
        look.leg_style = 1;
        look.feet_style = 1;
        // Called once the skin and base colours and the styles are set, so it works from their
        // final values.
        look.update_region_colours();
        look.color_mesh_hair = {110, 60, 20, 255};
        look.color_mesh_hat = {200, 60, 40, 255};
        look.color_mesh_clothing = {60, 150, 80, 255};
        look.color_glasses = {30, 30, 30, 255};
        look.color_mesh_mask = {90, 90, 90, 255};
        look.hat_mesh = look_row.hat;
        look.hat_mesh_override = look_row.hat_override;
        look.glasses_mesh = look_row.glasses;
        look.mask_mesh = look_row.mask;
        look.hair_mesh = look_row.hair;
        look.upper_mesh = look_row.eyebrows;
        look.mid_mesh = look_row.moustache;
        look.lower_mesh = look_row.beard;
        look.clothing_mesh = look_row.clothing;
        look.special_outfit_mesh = look_row.outfit;

        c_resource_manager_deferred queue;
        mm_file_system files;
        c_scene_object_character character;
        // The character keeps a pointer to the look, which is declared earlier and so is destroyed
        // later.
        character.appearance = &look;
        c_inventory_item outfit_item(3);
        outfit_item.color = {230, 200, 40, 255};
        // Loading comes first, then dressing; the colour replacements used for drawing are read
        // from these rigs afterwards.
        character.load_rig(queue, files);
        character.apply_appearance(queue, files, outfit_item);

        // The slots drawn, by the visibility rules.
        struct slot_t
        {
            uint32_t slot;
            bool shown;
            mm_string file;
        };
        // Override 12 picks headgear row 0, 11 picks row 1 and anything else row 2. The same
        // number also serves as the rig slot, so the two orders must agree. With no override row 2
        // is still picked, but its entry below is not shown.
        const int32_t override_code = look.hat_mesh_override;
        const uint32_t headgear = override_code == 12 ? 0u : override_code == 11 ? 1u : 2u;
        const character_headgear_row& headgear_row = character_headgear_rows[headgear];
        // The plain hat needs an override of 0 and the headgear one of 11, 12 or 58, so the two
        // are never drawn together. Override 58 shows its headgear without asking is_hat_visible.
        const slot_t slots[] = {
            {c_scene_object_character::rig_body, look.is_body_visible(),
             mm_string(look.is_male ? "meshes/survivor_male.anim" : "meshes/survivor_female.anim")},
            {c_scene_object_character::rig_hat, look.is_hat_visible() && override_code == 0, hat_mesh_file(look.hat_mesh)},
            {headgear, override_code == 58 || ((override_code == 11 || override_code == 12) && look.is_hat_visible()),
             hat_mesh_file(look.is_male ? headgear_row.male : headgear_row.female)},
            {c_scene_object_character::rig_hair, look.is_hair_visible(), hair_mesh_file(look.hair_mesh)},
            {c_scene_object_character::rig_eyebrows, look.is_eyebrows_visible(), eyebrows_mesh_file(look.upper_mesh)},
            {c_scene_object_character::rig_moustache, look.is_moustache_visible(), moustache_mesh_file(look.mid_mesh)},
            {c_scene_object_character::rig_beard, look.is_beard_visible(), beard_mesh_file(look.lower_mesh)},
            {c_scene_object_character::rig_glasses, look.is_glasses_visible(), eyewear_mesh_file(look.glasses_mesh)},
            {c_scene_object_character::rig_mask, look.is_mask_visible(), mask_mesh_file(look.mask_mesh)},
            {c_scene_object_character::rig_clothing, look.is_clothing_visible(), clothing_mesh_file(look.clothing_mesh)},
            {c_scene_object_character::rig_special_outfit, look.is_outfit_visible(),
             special_outfit_mesh_file(look.special_outfit_mesh)},
        };
        std::vector<dressing_sheet_piece> pieces;
        for (const slot_t& s : slots)
        {
            // A slot can pass the visibility rules and still have no mesh file, in which case
            // there is nothing to load.
            if (!s.shown || s.file.length == 0)
                continue;
            const std::string file(s.file.c_str(), s.file.length);
            dressing_sheet_piece piece;
            // Strips the 7 characters of "meshes/" and the 5 of ".anim": the 25 characters of
            // "meshes/survivor_male.anim" leave the 13 of "survivor_male". File names must keep
            // that shape.
            piece.mesh = std::make_unique<survivor_rig>(file.substr(7, file.size() - 12));
            piece.dressed = &character.rigs[s.slot];
            pieces.push_back(std::move(piece));
        }
        const c_anim_rig& body = character.rigs[c_scene_object_character::rig_body];
        for (int c = 0; c < poses; ++c)
        {
            // Stays at -1 when no clip has the name, which the assertion below reports together
            // with the name.
            int32_t clip = -1;
            for (uint32_t k = 0; k < body.clips.count; ++k)
                if (body.clips.at(k)->name.equals_c_string(clips[c]))
                    clip = int32_t(k);
            ASSERT_GE(clip, 0) << clips[c];
            for (int side = 0; side < views; ++side)
            {
                // The front view looks along -z from z = 1.9 and the side view along -x from x =
                // 1.9, at the same height and distance.
                if (side == 0)
                    view.aim({0.0, 0.05, 1.9}, {0, 0, -1});
                else
                    view.aim({1.9, 0.05, 0.0}, {-1, 0, 0});
                debug_view::clear();
                // The depth test lets nearer pieces cover farther ones whatever the draw order.
                // Culling is off so that thin, one-sided pieces show from behind too.
                glEnable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                // Every piece is posed on the body's rig with the same clip and the same last
                // argument, so clothes and hair line up with the body.
                for (const dressing_sheet_piece& piece : pieces)
                    dressing_sheet_draw(view, piece, piece.mesh->pose_on(body, clip, 8192));
                glFinish();
                glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                // For look 3, second clip, side view, the column is 1 * 6 + 1 * 2 + 1 = 9. Its row
                // is 12 - 1 - 1 = 10, which puts the first looks at the top.
                const int x0 = ((l % per_row) * poses * views + c * views + side) * cell;
                const int y0 = (rows - 1 - l / per_row) * cell; // image rows run from the bottom
                // Copied line by line because the sheet is much wider than a cell. GL also returns
                // the bottom line first, so no flip is needed.
                for (int y = 0; y < cell; ++y)
                    std::copy_n(pixels.data() + size_t(y) * cell * 4, cell * 4,
                                sheet.pixels.data + size_t(y0 + y) * sheet.stride + size_t(x0) * 4);
            }
        }
        // Releases into the queue while it still exists, since both end with this pass of the
        // loop.
        character.release_render_resources(&queue, nullptr);
    }
    game_settings_get().season_flags = kept_seasons;
    mm_file_system files;
    const std::string path = (std::filesystem::current_path() / "character_dressing_contact_sheet.png").string();
    file_write_png(files, sheet, mm_string(path.c_str()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::printf("contact sheet: %s\n", path.c_str());
}

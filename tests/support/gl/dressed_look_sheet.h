#pragma once

#include "support/gl/debug_view.h"
#include "support/survivor_rig.h"

#include "engine/foundation/image/mm_png_file.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/platform/mm_debug_draw.h"
#include "game/data/character_appearance.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_mesh_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A picture of dressed characters for a person to judge: each look is dressed by load_rig and
// apply_appearance, and the pieces the visibility rules show are skinned on the CPU by the body
// and drawn standing, seated and swimming, front and side, into one row of cells of the sheet.
// The running season flags decide which seasonal pieces stay on; callers set them.
struct dressed_look_sheet
{
    static constexpr int poses = 3, views = 2, cell = debug_view_size;

    // One piece as it is drawn: its own vertices and the dressed rig's colour replacements.
    struct piece
    {
        std::unique_ptr<survivor_rig> mesh;
        const c_anim_rig* dressed = nullptr;
    };

    int per_row = 1;
    int rows = 1;
    mm_image sheet;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(cell) * cell * 4);

    dressed_look_sheet(int look_count, int looks_per_row)
        : per_row(looks_per_row), rows((look_count + looks_per_row - 1) / looks_per_row)
    {
        sheet.allocate(mm_image_format_rgba, uint16_t(per_row * poses * views * cell), uint16_t(rows * cell));
        sheet.fill({40, 40, 40, 255});
    }

    // The colour a vertex key is drawn in: the rig's replacement for it, or the key itself.
    static mm_color8 colour_of(const c_anim_rig& dressed, const uint8_t* key)
    {
        for (uint32_t i = 0; i < dressed.colour_replacements.size(); ++i)
        {
            const c_anim_rig::colour_replacement& r = dressed.colour_replacements.get(i);
            if (std::memcmp(r.key, key, 4) == 0)
                return {r.value[0], r.value[1], r.value[2], 255};
        }
        return {key[0], key[1], key[2], 255};
    }

    // Filled triangles, each in its vertices' mean drawn colour.
    static void draw_piece(const debug_view& view, const piece& p, const std::vector<mm_vec3>& posed)
    {
        const survivor_rig& mesh = *p.mesh;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        {
            int sum[3] = {0, 0, 0};
            mm_vec3_f64 corner[3];
            for (int k = 0; k < 3; ++k)
            {
                const uint32_t v = mesh.indices[i + size_t(k)];
                const mm_color8 c = colour_of(*p.dressed, mesh.vertices[v].colour);
                sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                corner[k] = {posed[v].x, posed[v].y, posed[v].z};
            }
            const mm_color8 colour = {uint8_t(sum[0] / 3), uint8_t(sum[1] / 3), uint8_t(sum[2] / 3), 255};
            debug_draw_triangle(view.camera, corner[0], corner[1], corner[2], colour);
        }
    }

    // The dressed character's pieces that the look's visibility rules show, body included.
    static std::vector<piece> shown_pieces(const character_appearance& look, const c_scene_object_character& character)
    {
        struct slot_t
        {
            uint32_t slot;
            bool shown;
            mm_string file;
        };
        const int32_t override_code = look.hat_mesh_override;
        const uint32_t headgear = override_code == 12 ? 0u : override_code == 11 ? 1u : 2u;
        const character_headgear_row& headgear_row = character_headgear_rows[headgear];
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
        std::vector<piece> pieces;
        for (const slot_t& s : slots)
        {
            if (!s.shown || s.file.length == 0)
                continue;
            const std::string file(s.file.c_str(), s.file.length);
            piece p;
            p.mesh = std::make_unique<survivor_rig>(file.substr(7, file.size() - 12));
            p.dressed = &character.rigs[s.slot];
            pieces.push_back(std::move(p));
        }
        return pieces;
    }

    // Dresses `look` (its seasonal pieces filtered by the running season flags, as
    // apply_appearance does), draws it into cell row `index` and returns how many pixels the
    // drawn character covers, so a look that draws nothing shows.
    int draw(debug_view& view, int index, character_appearance& look, const mm_color8& outfit_colour)
    {
        c_resource_manager_deferred queue;
        mm_file_system files;
        c_scene_object_character character;
        character.appearance = &look;
        c_inventory_item outfit_item(3);
        outfit_item.color = outfit_colour;
        character.load_rig(queue, files);
        character.apply_appearance(queue, files, outfit_item);
        const std::vector<piece> pieces = shown_pieces(look, character);

        const char* const clips[poses] = {"ground_walk", "seated_idle", "swimming_surface"};
        const c_anim_rig& body = character.rigs[c_scene_object_character::rig_body];
        int covered = 0;
        for (int c = 0; c < poses; ++c)
        {
            int32_t clip = -1;
            for (uint32_t k = 0; k < body.clips.count; ++k)
                if (body.clips.at(k)->name.equals_c_string(clips[c]))
                    clip = int32_t(k);
            EXPECT_GE(clip, 0) << clips[c];
            if (clip < 0)
                continue;
            for (int side = 0; side < views; ++side)
            {
                if (side == 0)
                    view.aim({0.0, 0.05, 1.9}, {0, 0, -1});
                else
                    view.aim({1.9, 0.05, 0.0}, {-1, 0, 0});
                debug_view::clear();
                glEnable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                for (const piece& p : pieces)
                    draw_piece(view, p, p.mesh->pose_on(body, clip, 8192));
                glFinish();
                glReadPixels(0, 0, cell, cell, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                for (size_t i = 0; i < pixels.size(); i += 4)
                    covered += pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0;
                const int x0 = ((index % per_row) * poses * views + c * views + side) * cell;
                const int y0 = (rows - 1 - index / per_row) * cell; // image rows run from the bottom
                for (int y = 0; y < cell; ++y)
                    std::copy_n(pixels.data() + size_t(y) * cell * 4, cell * 4,
                                sheet.pixels.data + size_t(y0 + y) * sheet.stride + size_t(x0) * 4);
            }
        }
        character.release_render_resources(&queue, nullptr);
        return covered;
    }

    // Writes the sheet into the working folder as `name` and prints where.
    void save(const char* name)
    {
        mm_file_system files;
        const std::string path = (std::filesystem::current_path() / name).string();
        file_write_png(files, sheet, mm_string(path.c_str()));
        EXPECT_TRUE(std::filesystem::exists(path));
        std::printf("contact sheet: %s\n", path.c_str());
    }
};

/*
 * Carries out the tile editor's overlay commands: opening, saving, exporting and resaving tiles,
 * adding objects, and reading tool settings from the text boxes. A command code enters through
 * handle_ui_command, which binds the object operations to the editor, runs a switch over the code
 * and copies the resulting selection back. Commands that need a confirmation or a chosen file only
 * open the dialog; its callback finishes the work later, using the editor pointer it was given,
 * `command_platform` and, for questions, `pending_question`. Loading by any of these routes ends
 * in replace_tile, which clears the selection, releases the old tile, reads the new one with its
 * trees and places it in the world.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_xml_archive.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/platform/mm_file_chooser.h"
#include "engine/platform/mm_platform.h"
#include "engine/platform/mm_question_box.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_editbox.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/services/c_application_data.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/objects/properties/properties_value_text.h"
#include "game/world/objects/zones/c_scene_object_edit_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace
{

// The grid size that commands 29 and 30 give a new edit area.
constexpr int32_t bed_grid_size = 5;
// The types that commands 23 and 25 pass for a new marker.
constexpr int32_t new_tile_marker_type = 8;
constexpr int32_t new_dynamic_marker_type = 4;
// One degree in radians: multiplying turns a typed angle into the stored one, dividing turns it
// back for display.
constexpr float degrees_to_radians = 0.017453292f;

double round_to_hundredths(double value)
{
    const double step = 0.01;
    return std::floor(value / step + 0.5) * step;
}

mm_string format_float(float value, const char* format)
{
    mm_string text;
    text.assign_format_float(value, format);
    return text;
}

// The box's number; false for text such as "nan" or "inf", which would carry into the tile.
bool read_finite(const mm_dev_ui_item_editbox& box, float& out)
{
    // Read into a local first, so that `out` is untouched when the result is false. The callers
    // depend on that to keep their earlier value or default.
    const float read = box.text.to_float();
    if (!std::isfinite(read))
        return false;
    out = read;
    return true;
}

// Rounded to 0.01, clamped, stored and shown again as the box keeps it; a box that holds no
// finite number keeps the value it had.
template <class value_t>
void read_hundredths(mm_dev_ui_item_editbox* box, value_t& value, double low, double high)
{
    // A box that was not built leaves the value as it is.
    if (box == nullptr)
        return;
    float read = 0.0f;
    // Rounded before it is clamped, so the limits themselves are the last word: with limits of 1
    // and 200, an entry of 250.004 becomes 250 and then 200. `low` must not exceed `high`, which
    // std::clamp requires.
    if (read_finite(*box, read))
        value = value_t(std::clamp(round_to_hundredths(read), low, high));
    // Written back in either case, so rejected or clamped text is replaced by the value actually
    // in use.
    box->set_text(format_float(float(value), "%.2f"));
}

// The box shows whole degrees while the field holds radians: an entry of 45.4 becomes 45 and is
// stored as about 0.785. The angle is not wrapped, so 370 stays 370.
void read_degrees(mm_dev_ui_item_editbox* box, float& radians)
{
    if (box == nullptr)
        return;
    // Starts from the stored angle, so the box shows that one again when its text is not a finite
    // number. `radians` itself is not rounded in that case.
    float degrees = std::floor(radians / degrees_to_radians + 0.5f);
    float read = 0.0f;
    if (read_finite(*box, read))
    {
        degrees = std::floor(read + 0.5f);
        radians = degrees * degrees_to_radians;
    }
    box->set_text(format_float(degrees, "%.0f"));
}

mm_string text_of(const mm_dev_ui_item_editbox* box)
{
    // A missing box reads as empty text, which the callers already handle: an empty name stops a
    // save or load, and an empty filter lets all paths through.
    return box != nullptr ? box->text : mm_string();
}

// For the add calls that take a transform instead of a point. Only the translation is written
// here; the rest is what the matrix's constructor leaves.
mm_mat4_f64 translation(const mm_vec3_f64& at)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = at;
    return m;
}

// `m` × every tree's transform, as the objects are turned.
void transform_trees(mm_queue<mm_mat4_f64>& trees, const mm_mat4_f64& m)
{
    // Only the position, elements 12 to 14, is replaced. A tree's matrix holds just a uniform
    // scale and a translation, so the tree moves round with the land while its scale part stays as
    // painted.
    for (uint32_t i = 0; i < trees.size(); ++i)
    {
        mm_mat4_f64& tree = trees.get(i);
        // Copied out first because all three results need the old position; writing element 12 in
        // place would feed the new x into y and z. With an `m` that only shifts by 10 along x, a
        // tree at x = 5 ends at 15.
        const double x = tree.m[12], y = tree.m[13], z = tree.m[14];
        tree.m[12] = m.m[0] * x + m.m[4] * y + m.m[8] * z + m.m[12];
        tree.m[13] = m.m[1] * x + m.m[5] * y + m.m[9] * z + m.m[13];
        tree.m[14] = m.m[2] * x + m.m[6] * y + m.m[10] * z + m.m[14];
    }
}

void to_floats(const mm_mat4_f64& m, float out[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = float(m.m[i]);
}

} // namespace

// For a path below "rom" of "data/tiles/a/b.xml", "tiles/" is found at 5, so the name starts at 11
// and ends before the last dot: "a/b". A subfolder therefore stays part of the name. `name` is not
// written when the result is false.
bool tile_editor_name_from_path(const mm_string& path, mm_string& name)
{
    mm_string below;
    if (!properties_path_below_rom(path, below))
        return false;
    const std::string_view text(below.c_str(), below.length);
    const size_t tiles = text.find("tiles/");
    if (tiles == std::string_view::npos)
        return false;
    const size_t start = tiles + 6;
    const size_t dot = text.rfind('.');
    // A dot that lies before the name belongs to a folder, so it does not end the name.
    const size_t end = dot == std::string_view::npos || dot < start ? text.size() : dot;
    name = mm_string(std::string(text.substr(start, end - start)).c_str());
    return true;
}

// The order matters: references into the old tile go first, then its world resources, and only
// then is the new definition read into the same object and placed.
void c_application_state_tile_editor::replace_tile(mm_platform& platform, const mm_string& path)
{
    mm_file_system& files = platform.file_system;
    // Nothing may keep pointing into the tile that goes.
    scene.selected_object = nullptr;
    // Both selection pointers are cleared here because the dialog callbacks reach this method
    // without handle_ui_command copying one to the other afterwards.
    selected_object = nullptr;
    properties.clear();
    tile_editor_release_debris_vehicles(scene);
    // Must run while `definition` still describes the old tile; after load_file it would act on
    // the new tile's objects instead.
    definition.release_world_resources(&deferred, &physics, &ladders);
    definition.load_file(files, path, false, 0);
    const std::string_view text(path.c_str(), path.length);
    const size_t dot = text.rfind('.');
    // The trees lie beside the tile: "data/tiles/a.xml" gives the stem "data/tiles/a" and the file
    // "data/tiles/a_instances.xml". When there is none, the old tile's trees are still dropped.
    const std::string stem(text.substr(0, dot == std::string_view::npos ? text.size() : dot));
    load_tree_instances(platform, mm_string((stem + "_instances.xml").c_str()));
    definition.instantiate(&deferred, &physics, &ladders, &particles, &world_sources, &files, 0, 0);
    // The entries name objects of the tile that is gone.
    history.clear();
}

void c_application_state_tile_editor::turn_tile(double angle)
{
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, angle);
    // The object operation takes a float matrix while the trees are kept in doubles, so one turn
    // is handed over in both forms.
    float matrix[16];
    to_floats(turn, matrix);
    tile_editor_transform_all_objects(scene, matrix);
    // The trees stand on the land they were painted on, so they turn with it.
    transform_trees(trees, turn);
}

// Saves the tile at 0, 90, 180 and 270 degrees as "_rot_0" to "_rot_3"; the first is the tile as
// it stands. The scene must be bound, since turn_tile moves the objects through it.
void c_application_state_tile_editor::export_rotated(mm_platform& platform, const mm_string& name)
{
    constexpr double quarter_turn = 1.5707963267948966;
    for (uint32_t i = 0; i < 4; ++i)
    {
        // A fresh copy on each pass, so the suffixes do not pile up on one another.
        mm_string turned_name = name;
        mm_string digit;
        digit.assign_format_int(int32_t(i), "%d");
        turned_name.append(mm_string("_rot_"));
        turned_name.append(digit);

        turn_tile(double(i) * quarter_turn);
        save_tile(platform, turned_name);
        // Turning back keeps each angle measured from the original position. Without it, the pass
        // for 180 degrees would start from 90 and save the tile at 270.
        turn_tile(-double(i) * quarter_turn);
    }
}

// Works through the editor's own tile, so whatever was loaded is replaced as soon as one file is
// processed, and the last tile read stays loaded with its name in the box.
void c_application_state_tile_editor::resave_all(mm_platform& platform)
{
    mm_file_system& files = platform.file_system;
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string("data/tiles"), folder);
    mm_queue<c_file_directory_entry> listing;
    // Without a resolved folder the list stays empty and the loop below has nothing to do.
    if (!folder.empty())
        file_directory_list(files, listing, mm_string("xml"), false, false, folder.to_wstring());
    // By path, so a run goes through the tiles in a fixed order.
    listing.sort([](const c_file_directory_entry& a, const c_file_directory_entry& b) {
        return a.path < b.path ? sort_compare_before : b.path < a.path ? sort_compare_after : sort_compare_equal;
    });

    const uint32_t count = listing.size();
    std::printf("Saving %u tiles...\n", count);
    scene.selected_object = nullptr;
    selected_object = nullptr;
    properties.clear();

    // A plain, case-sensitive piece of the listed path, not a pattern. It is read once, so the
    // whole run uses the same filter.
    const mm_string filter = text_of(filter_box);
    for (uint32_t i = 0; i < count; ++i)
    {
        mm_string path;
        path.assign_wstring(listing.get(i).path);
        const std::string_view text(path.c_str(), path.length);
        if (!filter.empty() && text.find(std::string_view(filter.c_str(), filter.length)) == std::string_view::npos)
            continue;
        mm_string name;
        mm_string relative;
        // `name` is what save_tile takes and `relative` is what the loaders take; a path that
        // cannot give both is skipped.
        if (!tile_editor_name_from_path(path, name) || !properties_path_below_rom(path, relative))
            continue;
        // Tree files share the folder and the extension but are not tiles; replace_tile reads them
        // together with the tile they belong to.
        if (std::string_view(name.c_str(), name.length).find("_instances") != std::string_view::npos)
            continue;
        // `i` is the position in the full listing, so the first number can be 0 and skipped files
        // leave gaps.
        std::printf("%u/%u %s... Loading...", i, count, name.c_str());
        // A file that does not read would be saved back as an empty tile over itself.
        mm_xml_archive probe(false);
        // Only tests that the document reads; replace_tile loads the file again into the
        // definition.
        if (!probe.load(files, mm_file_path(mm_file_root_rom, relative)))
        {
            std::printf("FAILED\n");
            continue;
        }
        // Named only once it is read: the name box must keep naming the tile that stays
        // loaded, or the next Save writes that tile over the one that failed.
        if (file_name_box != nullptr)
            file_name_box->set_text(name);
        replace_tile(platform, relative);
        // Every GPU resource of the tile must exist before the save bakes its map.
        deferred.execute_all(resource_manager);
        // Comes after execute_all, which hands over the work that replacing the tile queued. All
        // of it is done here because the loop goes from tile to tile without returning to the
        // frame.
        resource_manager.create_pending(files);
        resource_manager.flush_and_release(files);
        std::printf("DONE, Saving...");
        save_tile(platform, name);
        std::printf("DONE\n");
    }
    std::fflush(stdout);
}

namespace
{

// The answer to the one open question. The code is taken and reset before anything else, so a "no"
// also closes the question.
void question_answered(void* user, bool yes)
{
    auto* editor = static_cast<c_application_state_tile_editor*>(user);
    const uint32_t code = editor->pending_question;
    editor->pending_question = 0;
    if (!yes || editor->command_platform == nullptr)
        return;
    mm_platform& platform = *editor->command_platform;
    // Read when the answer arrives, so the name is the one in the box at that moment rather than
    // when the question was asked.
    const mm_string name = text_of(editor->file_name_box);
    if (code == 2 && !name.empty())
    {
        editor->replace_tile(platform, mm_string("data/tiles/").concat(name).concat_c_string(".xml"));
        // replace_tile leaves the properties empty; selecting nothing fills them with the tile's
        // own rows.
        tile_editor_select(editor->scene, nullptr);
    }
    else if (code == 5 && !name.empty())
        editor->export_rotated(platform, name);
    else if (code == 63)
        editor->resave_all(platform);
}

// A chosen ".../rom/data/tiles/a.xml" gives the name "a" for the box and "data/tiles/a.xml" for
// loading. A null path, or one outside the tile folder, changes nothing.
void tile_chosen(void* user, const mm_string* path)
{
    auto* editor = static_cast<c_application_state_tile_editor*>(user);
    mm_string name;
    mm_string relative;
    if (path == nullptr || editor->command_platform == nullptr || !tile_editor_name_from_path(*path, name) ||
        !properties_path_below_rom(*path, relative))
        return;
    if (editor->file_name_box != nullptr)
        editor->file_name_box->set_text(name);
    editor->replace_tile(*editor->command_platform, relative);
    tile_editor_select(editor->scene, nullptr);
}

// Without a registered question box the command is dropped: nothing runs unconfirmed.
void ask(c_application_state_tile_editor& editor, uint32_t code, const char* title, const char* text)
{
    mm_question_box* question = question_box_registered();
    if (question == nullptr)
        return;
    // Set before the box opens, since question_answered decides what to do from this code alone.
    editor.pending_question = code;
    question->ask(mm_string(title), mm_string(text), false, &question_answered, &editor);
}

} // namespace

void c_application_state_tile_editor::handle_ui_command(mm_platform& platform, c_application_data& data, uint32_t code)
{
    // The object operations reach the editor's current members, and the selection they leave
    // is the editor's.
    bound_scene(platform);
    run_ui_command(platform, data, code);
    // Copied here rather than in the switch, because many of its cases return early.
    selected_object = scene.selected_object;
}

// Cases that return are complete in themselves. Cases that break have put a new object in `added`,
// and the end of the method records and selects it. A new add command must therefore break, not
// return.
void c_application_state_tile_editor::run_ui_command(mm_platform& platform, c_application_data& data, uint32_t code)
{
    // Kept for the dialog callbacks, which receive only the editor pointer.
    command_platform = &platform;
    const mm_string name = text_of(file_name_box);
    const mm_vec3_f64 at{double(placement_point.x), double(placement_point.y), double(placement_point.z)};
    c_scene_object* added = nullptr;
    switch (code)
    {
    case 1:
        if (mm_file_chooser* chooser = file_chooser_registered())
            chooser->open(mm_string("rom"), mm_string("*.xml"), &tile_chosen, this);
        return;
    case 2:
        ask(*this, 2, "Load", "Are you sure you want to load? Unsaved changes will be lost.");
        return;
    case 3:
    case 43:
        if (!name.empty())
            save_tile(platform, name);
        return;
    case 5:
        if (!name.empty())
            ask(*this, 5, "Export Rotated",
                "Are you sure you want to export 4 rotated versions of this tile? Tile names will be appended with "
                "\"_rot_#\".");
        return;
    case 6:
        // Passed by address to a pick that finishes later, so it has to be the member; the local
        // `at` is gone by then.
        pick_point = at;
        tile_editor_pick_mesh(scene, &pick_point);
        return;
    case 7:
    case 8:
        pick_point = at;
        tile_editor_pick_physics(scene, &pick_point, code == 7);
        return;
    case 9:
        added = definition.add_physics_dynamic(&physics, at);
        break;
    case 12:
        added = definition.add_light_omni(at);
        break;
    case 13:
        added = definition.add_light_spot(at);
        break;
    case 14:
        added = definition.add_light_tube(at);
        break;
    case 15:
        added = definition.add_screen(at);
        break;
    case 16:
        added = definition.add_interactable(translation(at));
        break;
    case 17:
        added = definition.add_door_logic(translation(at));
        break;
    case 18:
        added = definition.add_rotation_logic(translation(at));
        break;
    case 19:
        added = definition.add_light_logic(translation(at));
        break;
    case 20:
        added = definition.add_hangar_door_logic(translation(at));
        break;
    case 21:
        added = definition.add_audio_logic(translation(at));
        break;
    case 22:
        added = definition.add_edit_area(at);
        break;
    case 23:
        added = definition.add_tile_marker(at, new_tile_marker_type);
        break;
    case 24:
        added = definition.add_mission_zone(translation(at));
        break;
    case 25:
        added = definition.add_dynamic_marker(at, new_dynamic_marker_type);
        break;
    case 26:
        added = definition.add_ladder(ladders, at, 1.0f);
        break;
    case 27:
        added = definition.add_perch(translation(at));
        break;
    case 28:
        added = definition.add_fire(at);
        break;
    case 29:
    case 30:
        // An edit area set up as a static bed. Both commands share the setup and differ only in
        // the invisible flag, which 30 sets.
        if (c_scene_object_edit_grid* bed = definition.add_edit_area(at))
        {
            bed->default_vehicle = mm_string("bed");
            bed->grid_size = bed_grid_size;
            bed->is_static = true;
            bed->is_invisible_vehicle = code == 30;
            bed->get_bounds();
            added = bed;
        }
        break;
    case 31:
        added = definition.add_train_track(translation(at));
        break;
    case 62:
        added = definition.add_volcano_marker(at);
        break;
    case 66:
        added = definition.add_mineral_rock(at);
        break;
    case 32:
        paint_trees = paint_trees != 0 ? 0 : 1;
        // The brush panel is shown exactly while the brush is on.
        if (paint_panel != nullptr)
            paint_panel->visible = paint_trees;
        return;
    case 33:
        properties.handle_event();
        return;
    case 34:
    case 35:
        gizmo.world_space = code == 35;
        return;
    case 36:
    case 37:
        gizmo.snap = code == 36;
        return;
    case 38:
        if (grid_distance_box != nullptr)
        {
            float read = 0.0f;
            if (read_finite(*grid_distance_box, read))
                gizmo.snap_step = float(round_to_hundredths(read));
            grid_distance_box->set_text(format_float(gizmo.snap_step, "%.2f"));
        }
        return;
    case 39:
        read_degrees(grid_angle_box, gizmo.angle_step);
        return;
    case 40:
    case 41:
        gizmo.snap_to_grid = code == 40;
        return;
    case 42:
        read_degrees(world_angle_box, gizmo.grid_yaw);
        return;
    case 44:
    case 45:
        // A name the save refused, or a tile it could not write, has nothing to play on.
        if (name.empty() || !save_tile(platform, name))
            return;
        {
            // The game is pointed at the file just written, which is why the save has to succeed
            // first.
            game_settings& settings = game_settings_get();
            settings.game_mode_settings.base_island = mm_string("data/tiles/").concat(name).concat_c_string(".xml");
            data.requested_state_kind = 2;
            // An empty save name starts a new world on the tile.
            data.custom_game.save_name = mm_string();
            // 45 differs from 44 only in switching these four settings on; 44 leaves them as they
            // are.
            if (code == 45)
            {
                settings.game_mode_settings.infinite_money = true;
                settings.game_mode_settings.unlock_all_islands = true;
                settings.game_mode_settings.creative_menu = true;
                settings.game_mode_settings.unlock_all_components = true;
            }
            // Both session flags are set before the server and the local player's side are
            // started.
            network_set_is_server(true);
            network_set_session_is_open(false);
            data.network.start_server();
            data.network.start_local();
        }
        return;
    case 46:
    {
        // An axis whose box is missing or holds no finite number stays 0: entries of "10", "nan"
        // and "-2.5" move the objects by (10, 0, -2.5).
        mm_vec3_f64 offset{};
        double* axes[3] = {&offset.x, &offset.y, &offset.z};
        for (int i = 0; i < 3; ++i)
        {
            if (move_offset_boxes[i] == nullptr)
                continue;
            float read = 0.0f;
            if (read_finite(*move_offset_boxes[i], read))
                *axes[i] = double(read);
            // Reset after reading, so pressing the button again does not repeat the move.
            move_offset_boxes[i]->set_text(mm_string("0"));
        }
        definition.translate_objects(&physics, offset);
        return;
    }
    case 47:
        show_normals = show_normals != 0 ? 0 : 1;
        return;
    case 48:
        show_ocean = show_ocean != 0 ? 0 : 1;
        return;
    case 49:
        show_sea_floor_height = show_sea_floor_height != 0 ? 0 : 1;
        return;
    case 50:
    case 51:
    {
        const mm_dev_ui_item_button_toggle* toggle = code == 50 ? halloween_toggle : christmas_toggle;
        // One bit per season, so the two are independent: with Halloween on (1), switching
        // Christmas on gives 3, and switching Halloween off then leaves 2. The bit follows the
        // toggle's state instead of being flipped, so the two cannot drift apart.
        const uint8_t bit = code == 50 ? 1u : 2u;
        uint8_t& seasons = game_settings_get().season_flags;
        if (toggle != nullptr)
            seasons = toggle->on != 0 ? uint8_t(seasons | bit) : uint8_t(seasons & ~bit);
        return;
    }
    case 52:
    case 53:
    case 54:
        // 52, 53 and 54 become modes 0, 1 and 2. The three toggles are then set from the mode, so
        // they act as one choice, and pressing the active one leaves it on.
        paint_mode = int32_t(code - 52);
        if (spawn_toggle != nullptr)
            spawn_toggle->set_state(paint_mode == 0);
        if (despawn_toggle != nullptr)
            despawn_toggle->set_state(paint_mode == 1);
        if (erase_toggle != nullptr)
            erase_toggle->set_state(paint_mode == 2);
        return;
    case 55:
        read_hundredths(paint_radius_box, paint_radius, 1.0, 200.0);
        return;
    case 56:
        // Kept between 1 and 20: an entry of 0 becomes 1, while -3 wraps to 4294967293 and so
        // becomes 20.
        if (spawn_rate_box != nullptr)
        {
            // Read as unsigned, so a negative entry is a large rate.
            spawn_rate = std::clamp(uint32_t(spawn_rate_box->text.to_int(10)), 1u, 20u);
            mm_string text;
            text.assign_format_int(int32_t(spawn_rate), "%d");
            spawn_rate_box->set_text(text);
        }
        return;
    case 57:
        read_hundredths(placement_radius_box, placement_radius, 4.0, 40.0);
        return;
    case 58:
        read_hundredths(placement_variance_box, placement_variance, 0.0, 20.0);
        return;
    case 59:
        read_hundredths(planting_depth_box, planting_depth_max, 0.0, 1.0);
        return;
    case 60:
        // The current maximum is the upper limit, so the two scales cannot cross: with a maximum
        // of 1.2, an entry of 1.5 becomes 1.2. The inner max keeps the limit from falling below
        // 0.1, as the clamp needs.
        read_hundredths(scale_min_box, scale_min, 0.1, double(std::max(scale_max, 0.1f)));
        return;
    case 61:
        // The mirror of the case above: with a minimum of 0.8, an entry of 0.5 becomes 0.8. To
        // raise both scales past the old maximum, this one has to be entered first.
        read_hundredths(scale_max_box, scale_max, double(std::min(scale_min, 5.0f)), 5.0);
        return;
    case 63:
        ask(*this, 63, "Resave All", "Are you sure you want to resave every single tile? This will take a while.");
        return;
    case 64:
        renderer.map_render = renderer.map_render != 0 ? 0 : 1;
        return;
    case 65:
        renderer.show_wireframe = renderer.show_wireframe != 0 ? 0 : 1;
        return;
    default:
        // 4 ("Reset"), 10, 11 ("Add Ambient Light") and unknown codes.
        return;
    }

    // The add call gave no object, so there is nothing to record and the selection stays as it
    // was.
    if (added == nullptr)
        return;
    // Volcanoes and rocks are not recorded.
    tile_editor_record_added(scene, *added);
    tile_editor_select(scene, added);
    selected_object = added;
}

/*
 * Dresses a character from real rig files and checks which file ends up in which rig slot, which
 * colours its vertices get, and the order in which the geometry is requested. A test edits the
 * fixture's look and calls dress(), which loads the rigs and applies the look; the helpers then
 * read the same files again from disk and compare them with the rigs. Season flags live in the
 * game-wide settings, so a test sets them through a guard before it dresses anyone. Loads go into
 * a deferred queue that only the request-order test runs, so the other tests need no resource
 * manager.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_manager.h"
#include "game/data/character_appearance.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/characters/animation/anim_rig_records.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_mesh_tables.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using dressing_character = c_scene_object_character;

// The running game's seasons for one test, put back afterwards.
struct dressing_seasons
{
    // This initialiser runs before the constructor's body, so it holds the old flags and not the
    // ones about to be written.
    uint8_t kept = game_settings_get().season_flags;
    explicit dressing_seasons(uint8_t flags) { game_settings_get().season_flags = flags; }
    // Runs on an early return from a failed ASSERT as well, so one failing test does not leave its
    // seasons to the next.
    ~dressing_seasons() { game_settings_get().season_flags = kept; }
};

// A character dressed by the real rigs of the build's data folder.
struct dressing_fixture
{
    c_resource_manager_deferred queue;
    mm_file_system files;
    character_appearance look;
    // Stays an empty slot unless a test fills it; the outfit's and the canopy's tint come from
    // here, while the outfit's mesh comes from the look.
    c_inventory_item outfit_item;
    dressing_character character;

    // The character borrows the look by address. Edits to f.look are therefore seen by the next
    // dress() without being handed over, and the fixture must not be copied, as the copy's
    // character would still point at the first fixture's look.
    dressing_fixture() { character.appearance = &look; }
    // The body of the destructor runs while the members are still alive, so the queue can take the
    // releases before it is destroyed itself.
    ~dressing_fixture() { character.release_render_resources(&queue, nullptr); }

    // May be called again on the same character after the look has changed; the tests of changes
    // in place rely on that second pass reusing the rigs of the first.
    void dress()
    {
        character.load_rig(queue, files);
        character.apply_appearance(queue, files, outfit_item);
    }
};

// The file's records, read as the rig reads them.
anim_rig_file dressing_read(mm_file_system& files, const std::string& path)
{
    mm_byte_buffer bytes;
    // read_file returns true on failure, hence EXPECT_FALSE. A missing file is reported with its
    // path but does not stop the function, which goes on to parse whatever the buffer holds.
    EXPECT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes)) << path;
    anim_rig_file file;
    mm_stream in(&bytes, false);
    file.serialise(in);
    return file;
}

// Whether a loaded rig holds what the file at `path` gives (empty path: an empty rig).
::testing::AssertionResult dressing_loaded_from(const c_anim_rig& rig, mm_file_system& files, const std::string& path)
{
    if (path.empty())
        return rig.is_loaded || rig.parts.count != 0 ? ::testing::AssertionFailure() << "not empty"
                                                      : ::testing::AssertionSuccess();
    // Nothing runs this queue: the reference rig is loaded only for its counts and bounds.
    // release_geometry gives its geometry back at once, and the comparison relies on parts and
    // bones still being filled after that.
    c_resource_manager_deferred queue;
    c_anim_rig reference;
    reference.load_file(queue, files, mm_string(path.c_str()));
    reference.release_geometry();
    // The part counts have to agree before the loop below, which uses one index for both rigs.
    if (!reference.is_loaded || !rig.is_loaded || rig.parts.count != reference.parts.count ||
        rig.bones.count != reference.bones.count)
        return ::testing::AssertionFailure() << path << " is not what the rig holds";
    for (uint32_t p = 0; p < rig.parts.count; ++p)
    {
        const c_anim_rig::mesh_part& a = *rig.parts.at(p);
        const c_anim_rig::mesh_part& b = *reference.parts.at(p);
        // Vertex count and three bound values stand in for the whole mesh. That is enough to tell
        // one garment's file from another's, but edits inside a mesh that keep these values pass
        // unnoticed.
        if (a.vertex_count != b.vertex_count || a.bounds_min.x != b.bounds_min.x || a.bounds_max.y != b.bounds_max.y ||
            a.bounds_max.z != b.bounds_max.z)
            return ::testing::AssertionFailure() << path << " differs in part " << p;
    }
    return ::testing::AssertionSuccess();
}

// The colours of the vertices the rig hands to the GPU for the file at `path`.
std::set<uint32_t> dressing_colours(const c_anim_rig& rig, mm_file_system& files, const std::string& path)
{
    // The mesh is parsed from disk again and passed through the rig's own prepare_part, so the
    // result shows the rig's colour replacements at work. The path must be the file the rig was
    // loaded from, or the colours say nothing about that rig.
    anim_rig_file file = dressing_read(files, path);
    std::set<uint32_t> out;
    for (uint32_t p = 0; p < file.meshes.count; ++p)
    {
        const mm_geometry_data<52> data = rig.prepare_part(*file.meshes.at(p), file.bones.count);
        for (uint32_t v = 0; v < data.vertex_count; ++v)
        {
            // A vertex takes 52 bytes and its colour is the four bytes from offset 12. Vertex 2,
            // for example, has its colour at 2 * 52 + 12 = 116.
            const uint8_t* c = data.vertices.data + v * 52 + 12;
            out.insert(uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3]);
        }
    }
    return out;
}

// Packs in the same byte order as dressing_colours, so values from the two can be compared: 10,
// 11, 12 with the default alpha gives 0x0A0B0CFF.
constexpr uint32_t dressing_rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
}

std::string dressing_text(const mm_string& s)
{
    return text_of(s);
}

} // namespace

TEST(character_dressing, every_rig_slot_loads_its_file_for_both_genders)
{
    dressing_seasons seasons(0);
    struct case_t
    {
        bool male;
        int32_t hat, glasses, mask, hair, eyebrows, moustache, beard, clothing, outfit;
    };
    // The male row fills the chosen slots, while the female row leaves eyebrows, moustache and
    // beard at 0. Those look up to an empty path, which dressing_loaded_from takes to mean that
    // the rig must be empty.
    const case_t cases[] = {
        {true, 1, 2, 2, 3, 2, 3, 1, 108, 3},
        {false, 14, 6, 4, 9, 0, 0, 0, 76, 22},
    };
    for (const case_t& c : cases)
    {
        dressing_fixture f;
        f.look.is_male = c.male;
        f.look.hat_mesh = c.hat;
        f.look.glasses_mesh = c.glasses;
        f.look.mask_mesh = c.mask;
        f.look.hair_mesh = c.hair;
        f.look.upper_mesh = c.eyebrows;
        f.look.mid_mesh = c.moustache;
        f.look.lower_mesh = c.beard;
        f.look.clothing_mesh = c.clothing;
        f.look.special_outfit_mesh = c.outfit;
        f.look.is_changed = true;
        f.dress();

        const std::string gender = c.male ? "male" : "female";
        const char* headgear[] = {"pilot_helmet",         "headset",             "weapons_heli_helmet",
                                  "weapons_helmet_wz_063", "weapons_helmet_visor", "weapons_k6_3_helmet",
                                  "weapons_bomb_disposal_helmet"};
        // The first seven rigs hold the fixed headgear. They depend on the gender alone and are
        // loaded whatever hat the look wears.
        for (uint32_t i = 0; i < 7; ++i)
            EXPECT_TRUE(dressing_loaded_from(f.character.rigs[i], f.files,
                                             "meshes/survivor_" + gender + "_" + headgear[i] + ".anim"));
        // Entry n belongs to rig slot n + 7, so slot 7 is the gas mask and slot 8 the body. A slot
        // added to rig_count needs an entry here at the matching place, or the loop below reads
        // past the end of the array.
        const std::string expected[] = {
            "meshes/survivor_" + gender + "_gas_mask.anim",
            "meshes/survivor_" + gender + ".anim",
            dressing_text(hair_mesh_file(c.hair)),
            dressing_text(eyebrows_mesh_file(c.eyebrows)),
            dressing_text(moustache_mesh_file(c.moustache)),
            dressing_text(beard_mesh_file(c.beard)),
            dressing_text(hat_mesh_file(c.hat)),
            dressing_text(eyewear_mesh_file(c.glasses)),
            dressing_text(mask_mesh_file(c.mask)),
            dressing_text(clothing_mesh_file(c.clothing)),
            dressing_text(special_outfit_mesh_file(c.outfit)),
            "meshes/survivor_" + gender + "_parachute_canopy.anim",
        };
        for (uint32_t slot = 7; slot < dressing_character::rig_count; ++slot)
            EXPECT_TRUE(dressing_loaded_from(f.character.rigs[slot], f.files, expected[slot - 7]))
                << gender << " slot " << slot;
        // Dressing uses up the change flag that was raised before dress().
        EXPECT_FALSE(f.look.is_changed);
        // The body's bones are referenced by name, in the body rig's indices.
        ASSERT_TRUE(f.character.rigs[dressing_character::rig_body].is_loaded);
        // ASSERT, because the lines below follow this pointer and use its index on the body rig.
        ASSERT_NE(f.character.bones[2], nullptr);
        ASSERT_LT(uint32_t(f.character.bones[2]->index), f.character.rigs[dressing_character::rig_body].bones.count);
        EXPECT_TRUE(f.character.bones[2]->name.equals_c_string("head"));
        EXPECT_TRUE(f.character.rigs[dressing_character::rig_body]
                        .bones.at(uint32_t(f.character.bones[2]->index))
                        ->name.equals_c_string("head"));
        // Loading rigs and applying a look must leave the clip table unbuilt.
        EXPECT_FALSE(f.character.clip_table_built);
    }
    // The expected paths in the loop come from the lookup functions themselves and could not show
    // a shifted table, so one row is pinned to a literal name.
    EXPECT_EQ(dressing_text(clothing_mesh_file(108)), "meshes/survivor_male_shirt_tidehollow.anim");
}

TEST(character_dressing, a_change_of_look_reloads_in_place_and_a_zero_row_empties)
{
    dressing_seasons seasons(0);
    dressing_fixture f;
    f.look.clothing_mesh = 108;
    f.dress();
    // Taken once and used again after the second dress(), so the later check is made on the same
    // rig object and not on a replacement.
    c_anim_rig* clothing = &f.character.rigs[dressing_character::rig_clothing];
    ASSERT_TRUE(clothing->is_loaded);
    // The default male: hair and eyebrows, no beard, hat, outfit.
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_beard], f.files, ""));
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_special_outfit], f.files, ""));

    // The second look empties one slot and changes the gender. Body, gas mask and parachute have
    // no row of their own and must follow is_male, while the hair follows its row: 7 is the first
    // female style. The test raises no is_changed flag, so the reload has to come from dress()
    // itself.
    f.look.clothing_mesh = 0;
    f.look.is_male = false;
    f.look.hair_mesh = 7;
    f.dress();
    EXPECT_TRUE(dressing_loaded_from(*clothing, f.files, ""));
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_body], f.files,
                                     "meshes/survivor_female.anim"));
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_gas_mask], f.files,
                                     "meshes/survivor_female_gas_mask.anim"));
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_parachute], f.files,
                                     "meshes/survivor_female_parachute_canopy.anim"));
    EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_hair], f.files,
                                     "meshes/survivor_female_hair_01.anim"));
}

// The wardrobe's presets and a peer's new look change the body in place: the arms' reach
// chains take the new body's bone lengths, as a character made with that body has them. They
// kept the old body's, so a male body reached with a female's shorter arms.
TEST(character_dressing, a_change_of_body_sets_the_arms_up_from_the_new_body)
{
    dressing_seasons seasons(0);
    // Two segment lengths for each arm, right before left. The vectors are compared exactly,
    // without a tolerance, because the same body must lead to the same numbers by either route.
    const auto arms = [](const dressing_character& c) {
        return std::vector<float>{c.right_arm.lengths[0], c.right_arm.lengths[1], c.left_arm.lengths[0],
                                  c.left_arm.lengths[1]};
    };
    // Lengths from characters made with their body from the start, keyed by is_male; the second
    // loop measures the changed characters against them.
    std::map<bool, std::vector<float>> made;
    for (const bool male : {true, false})
    {
        dressing_fixture f;
        f.look.is_male = male;
        f.dress();
        made[male] = arms(f.character);
    }
    // If both bodies had equal arms, the loop below would pass even when the lengths were never
    // updated.
    ASSERT_NE(made[true], made[false]) << "the two bodies' arms differ";
    for (const bool male : {true, false})
    {
        SCOPED_TRACE(male ? "to male" : "to female");
        dressing_fixture f;
        // Starts as the other body, so that the second dress() is a real change towards the one
        // under test.
        f.look.is_male = !male;
        f.dress();
        f.look.is_male = male;
        f.dress();
        EXPECT_EQ(arms(f.character), made[male]);
    }
}

TEST(character_dressing, seasonal_items_out_of_season_come_off_before_loading)
{
    struct case_t
    {
        uint8_t seasons;
        bool hat_worn, costume_worn;
    };
    // Bit 1 keeps hat row 29 on and bit 2 keeps clothing row 21. With flags 2, for example, the
    // hat goes to 0 and its rig is empty, while the costume stays and loads.
    const case_t cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const case_t& c : cases)
    {
        dressing_seasons seasons(c.seasons);
        dressing_fixture f;
        f.look.hat_mesh = 29;
        f.look.clothing_mesh = 21;
        f.dress();
        // Checks the look itself: an item out of season is reset to row 0 in the appearance, not
        // merely left out of the rig.
        EXPECT_EQ(f.look.hat_mesh, c.hat_worn ? 29 : 0);
        EXPECT_EQ(f.look.clothing_mesh, c.costume_worn ? 21 : 0);
        EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_hat], f.files,
                                         c.hat_worn ? "meshes/survivor_male_halloween_hat_pumpkin.anim" : ""));
        EXPECT_TRUE(dressing_loaded_from(f.character.rigs[dressing_character::rig_clothing], f.files,
                                         c.costume_worn ? "meshes/survivor_male_christmas_costume_santa.anim" : ""));
    }
}

TEST(character_dressing, key_colours_take_the_look_and_the_outfit_colours)
{
    dressing_seasons seasons(0);
    dressing_fixture f;
    // Every region gets a colour of its own, so a region that took its neighbour's colour would
    // show up in the sets below.
    f.look.color_skin = {10, 11, 12, 255};
    f.look.color_chest = {20, 21, 22, 255};
    f.look.color_shoulders = {30, 31, 32, 255};
    f.look.color_arms = {40, 41, 42, 255};
    f.look.color_belt = {50, 51, 52, 255};
    f.look.color_legs_upper = {60, 61, 62, 255};
    f.look.color_legs_lower = {70, 71, 72, 255};
    f.look.color_feet = {80, 81, 82, 255};
    f.look.color_mesh_hair = {90, 91, 92, 255};
    f.look.color_mesh_clothing = {100, 101, 102, 255};
    f.look.mid_mesh = 1;
    f.look.lower_mesh = 1;
    f.look.clothing_mesh = 108;
    f.look.special_outfit_mesh = 13;
    // The row set above picks the vest's mesh and this item brings the tint. The item must not be
    // empty, since an empty slot leaves the white as it is, which the next test covers.
    f.outfit_item = c_inventory_item(77);
    f.outfit_item.color = {110, 111, 112, 255};
    f.dress();
    const dressing_character& ch = f.character;

    const std::set<uint32_t> body = dressing_colours(ch.rigs[dressing_character::rig_body], f.files,
                                                     "meshes/survivor_male.anim");
    const std::set<uint32_t> regions = {dressing_rgba(10, 11, 12), dressing_rgba(20, 21, 22), dressing_rgba(30, 31, 32),
                                        dressing_rgba(40, 41, 42), dressing_rgba(50, 51, 52), dressing_rgba(60, 61, 62),
                                        dressing_rgba(70, 71, 72), dressing_rgba(80, 81, 82)};
    // Equality of the whole sets works both ways: each of the eight regions appears on some
    // vertex, and no vertex keeps a colour from outside them.
    EXPECT_EQ(body, regions);

    const struct
    {
        uint32_t slot;
        const char* path;
    } hair_pieces[] = {{dressing_character::rig_hair, "meshes/survivor_male_hair_01.anim"},
                       {dressing_character::rig_eyebrows, "meshes/survivor_male_eyebrows_01.anim"},
                       {dressing_character::rig_moustache, "meshes/survivor_male_moustache_01.anim"},
                       {dressing_character::rig_beard, "meshes/survivor_male_beard_01.anim"}};
    for (const auto& piece : hair_pieces)
    {
        const std::set<uint32_t> colours = dressing_colours(ch.rigs[piece.slot], f.files, piece.path);
        // A set counts a value as 0 or 1, so 1u means that at least one vertex has the colour, not
        // that exactly one does.
        EXPECT_EQ(colours.count(dressing_rgba(90, 91, 92)), 1u) << piece.path;
        EXPECT_EQ(colours.count(dressing_rgba(255, 255, 255)), 0u) << piece.path;
    }

    // The shirt: its white takes the clothing colour; skin and the other regions show.
    const std::set<uint32_t> shirt = dressing_colours(ch.rigs[dressing_character::rig_clothing], f.files,
                                                      "meshes/survivor_male_shirt_tidehollow.anim");
    EXPECT_EQ(shirt.count(dressing_rgba(100, 101, 102)), 1u);
    EXPECT_EQ(shirt.count(dressing_rgba(10, 11, 12)), 1u);
    EXPECT_EQ(shirt.count(dressing_rgba(255, 255, 255)), 0u);
    EXPECT_EQ(shirt.count(dressing_rgba(0, 0, 255)), 0u);

    // Plate vest 13: the outfit colour on white, the body's regions on their keys.
    const std::set<uint32_t> vest = dressing_colours(ch.rigs[dressing_character::rig_special_outfit], f.files,
                                                     "meshes/survivor_male_weapons_plate_vest.anim");
    EXPECT_EQ(vest.count(dressing_rgba(110, 111, 112)), 1u);
    EXPECT_EQ(vest.count(dressing_rgba(10, 11, 12)), 1u);
    EXPECT_EQ(vest.count(dressing_rgba(60, 61, 62)), 1u);
    EXPECT_EQ(vest.count(dressing_rgba(255, 255, 0)), 0u);

    // The gas mask's own colour; the headgear rigs replace nothing.
    const std::set<uint32_t> gas = dressing_colours(ch.rigs[dressing_character::rig_gas_mask], f.files,
                                                    "meshes/survivor_male_gas_mask.anim");
    EXPECT_EQ(gas.count(dressing_rgba(51, 43, 39)), 1u);
    EXPECT_EQ(gas.count(dressing_rgba(255, 255, 255)), 0u);
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(ch.rigs[i].colour_replacements.size(), 0u) << i;
    const std::set<uint32_t> canopy = dressing_colours(ch.rigs[dressing_character::rig_parachute], f.files,
                                                       "meshes/survivor_male_parachute_canopy.anim");
    // The canopy is tinted by the outfit item, not by a colour of the look.
    EXPECT_EQ(canopy.count(dressing_rgba(110, 111, 112)), 1u);

    // Outfit 19 keeps its white and its other keys, whatever the outfit worn before set.
    f.look.special_outfit_mesh = 19;
    // Redresses the outfit slot alone. The item still carries 110, 111, 112, so the absence of
    // that colour below shows that outfit 19 ignores it and that the replacements left by vest 13
    // are gone.
    f.character.apply_special_outfit(f.queue, f.files, f.outfit_item);
    const std::set<uint32_t> open_vest = dressing_colours(ch.rigs[dressing_character::rig_special_outfit], f.files,
                                                          "meshes/survivor_male_weapons_black_hawk_vest.anim");
    EXPECT_EQ(open_vest.count(dressing_rgba(255, 255, 255)), 1u);
    EXPECT_EQ(open_vest.count(dressing_rgba(110, 111, 112)), 0u);
}

TEST(character_dressing, an_empty_outfit_slot_keeps_the_white_of_outfit_and_canopy)
{
    dressing_seasons seasons(0);
    dressing_fixture f;
    // An outfit row with no item behind it: the mesh is loaded, but there is no item colour to put
    // on the white.
    f.look.special_outfit_mesh = 3;
    f.look.is_changed = true;
    f.dress();
    EXPECT_FALSE(f.look.is_changed);
    const std::set<uint32_t> scuba = dressing_colours(f.character.rigs[dressing_character::rig_special_outfit],
                                                      f.files, "meshes/survivor_male_scuba_outfit.anim");
    EXPECT_EQ(scuba.count(dressing_rgba(255, 255, 255)), 1u);
    const std::set<uint32_t> canopy = dressing_colours(f.character.rigs[dressing_character::rig_parachute], f.files,
                                                       "meshes/survivor_male_parachute_canopy.anim");
    EXPECT_EQ(canopy.count(dressing_rgba(255, 255, 255)), 1u);
}

TEST(character_dressing, the_rigs_are_requested_in_dressing_order)
{
    dressing_seasons seasons(0);
    dressing_fixture f;
    // Every row that picks a file is non-zero here, because the loop below needs at least one mesh
    // part in each rig slot to find its place in the request list.
    f.look.hat_mesh = 1;
    f.look.glasses_mesh = 2;
    f.look.mask_mesh = 2;
    f.look.hair_mesh = 3;
    f.look.upper_mesh = 2;
    f.look.mid_mesh = 3;
    f.look.lower_mesh = 1;
    f.look.clothing_mesh = 108;
    f.look.special_outfit_mesh = 3;
    f.dress();

    // The deferred requests run into a resource manager, which lists the geometry it was
    // asked for in request order.
    mm_resource_manager resources;
    f.queue.execute_all(resources);
    // Maps a geometry to its place in the pending list, which is walked from the head, so a
    // smaller number means an earlier request.
    std::map<const mm_resource*, uint32_t> position;
    uint32_t at = 0;
    for (const mm_resource* r = resources.geometry.pending.head; r != nullptr; r = r->next)
        position[r] = at++;
    std::vector<std::pair<uint32_t, uint32_t>> first_request; // position, rig slot
    for (uint32_t slot = 0; slot < dressing_character::rig_count; ++slot)
    {
        const c_anim_rig& rig = f.character.rigs[slot];
        ASSERT_GE(rig.parts.count, 1u) << slot;
        // The rig's first part stands for the whole rig. Its handle leads to the geometry object,
        // whose geometry pointer is the key used in the map.
        const auto* object = static_cast<const c_resource_object_geometry*>(rig.parts.at(0)->geometry.object);
        ASSERT_NE(object, nullptr) << slot;
        ASSERT_EQ(position.count(object->geometry), 1u) << slot;
        first_request.push_back({position[object->geometry], slot});
    }
    // Pairs sort by position first, which turns the slots into request order: (4, 0) and (0, 8)
    // become (0, 8) and (4, 0), so slot 8 is listed before slot 0.
    std::sort(first_request.begin(), first_request.end());
    std::vector<uint32_t> order;
    for (const auto& [request, slot] : first_request)
        order.push_back(slot);
    using c = dressing_character;
    // The body comes first although its slot number is higher than those of the headgear, so
    // request order and slot order are two separate things to keep.
    const std::vector<uint32_t> expected = {c::rig_body,     0,          1,          2,          3,
                                            4,               5,          6,          c::rig_gas_mask,
                                            c::rig_hat,      c::rig_glasses,        c::rig_mask,
                                            c::rig_hair,     c::rig_eyebrows,       c::rig_moustache,
                                            c::rig_beard,    c::rig_clothing,       c::rig_special_outfit,
                                            c::rig_parachute};
    EXPECT_EQ(order, expected);

    // The manager is declared after the fixture and so destroyed before it. The releases must be
    // queued and run here, while it still exists; the fixture's destructor then calls
    // release_render_resources on this character a second time.
    f.character.release_render_resources(&f.queue, nullptr);
    f.queue.execute_all(resources);
}

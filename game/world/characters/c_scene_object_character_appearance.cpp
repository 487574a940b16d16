/*
 * Dresses a character by painting key colours and loading mesh files into its fixed array of rig
 * slots. load_rig sets up the body, looks up its bones and derives the arm chains from them.
 * apply_appearance then fills the headgear, face, hair, clothing, outfit and parachute slots from
 * the same shared appearance record. Colour keys are set on a rig before its file loads, and
 * reloads go through reload_rig, which empties the slot first. Both entry points read the
 * appearance through its pointer without a check, so it must be set beforehand.
 */
#include "engine/net/records/c_inventory_item.h"
#include "game/data/character_appearance.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/characters/character_mesh_tables.h"

namespace
{

using character_key = uint8_t[4];

// The key colours the meshes are painted with, and what each stands for on the body.
constexpr character_key character_key_blue = {0, 0, 255, 255};      // skin
constexpr character_key character_key_yellow = {255, 255, 0, 255};  // upper legs
constexpr character_key character_key_green = {0, 255, 0, 255};     // lower legs
// The meaning of white depends on the rig: belt colour on the body, clothing colour on the
// clothing, the item's colour on the canopy and on some special outfits.
constexpr character_key character_key_white = {255, 255, 255, 255}; // the slot's colour
constexpr character_key character_key_red = {255, 0, 0, 255};       // chest
constexpr character_key character_key_cyan = {0, 255, 255, 255};    // shoulders
constexpr character_key character_key_magenta = {255, 0, 255, 255}; // arms
constexpr character_key character_key_violet = {72, 0, 255, 255};   // feet
constexpr character_key character_gas_mask_colour = {51, 43, 39, 255};

// Repacks the colour as r, g, b, a bytes, the same order the key constants use.
void character_set_key(c_anim_rig& rig, const character_key& key, const mm_color8& colour)
{
    const uint8_t value[4] = {colour.r, colour.g, colour.b, colour.a};
    rig.set_colour_replacement(key, value);
}

// The six region keys besides skin and white, as the body and the clothing share them.
void character_set_region_keys(c_anim_rig& rig, const character_appearance& look)
{
    character_set_key(rig, character_key_yellow, look.color_legs_upper);
    character_set_key(rig, character_key_green, look.color_legs_lower);
    character_set_key(rig, character_key_red, look.color_chest);
    character_set_key(rig, character_key_cyan, look.color_shoulders);
    character_set_key(rig, character_key_magenta, look.color_arms);
    character_set_key(rig, character_key_violet, look.color_feet);
}

// Each part's geometry goes back through the queue that made it; the rig object stays,
// so pointers to it remain valid.
void character_empty_rig(c_anim_rig& rig)
{
    // The release has to come before the resize, while the parts that hold the geometry still
    // exist.
    rig.release_geometry();
    rig.parts.resize(0);
    rig.is_loaded = false;
}

// Outfits that show the body's region colours.
bool character_outfit_takes_regions(int32_t outfit)
{
    // Row 19 is left out on purpose of the range: 18 and 20 take the region colours, while 19 does
    // not.
    return (outfit >= 11 && outfit <= 18) || outfit == 20 || outfit == 21;
}

// A single piece: its white key takes the slot's colour, then the table's file loads.
void character_apply_piece(c_scene_object_character& character, c_resource_manager_deferred& resources,
                                  mm_file_system& files, uint32_t slot, const mm_color8& colour,
                                  const mm_string& file_name)
{
    // The slot number indexes the character's own rigs array, so it must be one of the rig slot
    // constants. The key goes in before the reload so that it is in place when the file loads.
    character_set_key(character.rigs[slot], character_key_white, colour);
    character.reload_rig(resources, files, character.rigs[slot], file_name);
}

} // namespace

// Empties the slot even when the name is empty, which is how a piece is taken off: the old mesh
// goes and nothing replaces it. With a name, the same rig object is filled again, so colour keys
// set on it by the caller apply to the new mesh.
void c_scene_object_character::reload_rig(c_resource_manager_deferred& resources, mm_file_system& files,
                                          c_anim_rig& rig, const mm_string& file_name)
{
    character_empty_rig(rig);
    if (file_name.length != 0)
        rig.load_file(resources, files, file_name);
}

void c_scene_object_character::load_rig(c_resource_manager_deferred& resources, mm_file_system& files)
{
    // The body is emptied and loaded directly rather than through reload_rig, because its file
    // name is one of two fixed, non-empty strings.
    c_anim_rig& body = rigs[rig_body];
    character_empty_rig(body);
    const character_appearance& look = *appearance;
    character_set_key(body, character_key_blue, look.color_skin);
    character_set_key(body, character_key_yellow, look.color_legs_upper);
    character_set_key(body, character_key_green, look.color_legs_lower);
    // The body uses white for the belt, so it sets its keys one by one here instead of calling the
    // shared region helper alone.
    character_set_key(body, character_key_white, look.color_belt);
    character_set_key(body, character_key_red, look.color_chest);
    character_set_key(body, character_key_cyan, look.color_shoulders);
    character_set_key(body, character_key_magenta, look.color_arms);
    character_set_key(body, character_key_violet, look.color_feet);
    body.load_file(resources, files, mm_string(look.is_male ? "meshes/survivor_male.anim" : "meshes/survivor_female.anim"));
    // The position in this list is the bone's number elsewhere: setup_arm_chains reads 5, 6 and 7
    // for the right arm and 10, 11 and 12 for the left. Reordering or inserting names would bend
    // the wrong joints. "right_hand" appears at both 1 and 7, so those two entries look up the
    // same name.
    static constexpr const char* names[bone_ref_count] = {
        "root",           "right_hand",    "head",       "chest",      "stomach",
        "right_shoulder", "right_elbow",   "right_hand", "right_fingers", "right_fingers_2",
        "left_shoulder",  "left_elbow",    "left_hand",  "left_fingers",  "pelvis",
    };
    // The lookup has to follow the load, since it searches the skeleton just read. An entry may be
    // null, and setup_arm_chains allows for that.
    for (uint32_t i = 0; i < bone_ref_count; ++i)
        bones[i] = body.get_bone_ref(names[i]);
    // The clip table belongs to the previous body, so it is marked as not built.
    clip_table_built = false;
    // A change of body in the wardrobe changes the arms' lengths too.
    setup_arm_chains();
}

// Needs the bones array filled from the current body, so load_rig calls it last. Both chains run
// shoulder, elbow, hand, and the left arm's axes mirror the right arm's in x.
void c_scene_object_character::setup_arm_chains()
{
    const c_anim_rig& body = rigs[rig_body];
    const auto bone_index = [&](uint32_t ref) {
        const c_anim_rig::bone_ref* found = bones[ref];
        // A missing bone is passed on as UINT32_MAX rather than dereferenced, so setup has to tell
        // that value from a real index.
        return found != nullptr ? uint32_t(found->index) : UINT32_MAX;
    };
    // 0.70710677 is one over the square root of two, which makes the shoulder axis a unit vector
    // halfway between +x and -y. The elbow and hand axes lie straight along x.
    right_arm.setup(body.bones, bone_index(5), {0.70710677f, -0.70710677f, 0.0f}, bone_index(6), {1.0f, 0.0f, 0.0f},
                    bone_index(7), {1.0f, 0.0f, 0.0f});
    left_arm.setup(body.bones, bone_index(10), {-0.70710677f, -0.70710677f, 0.0f}, bone_index(11),
                   {-1.0f, 0.0f, 0.0f}, bone_index(12), {-1.0f, 0.0f, 0.0f});
}

void c_scene_object_character::apply_appearance(c_resource_manager_deferred& resources, mm_file_system& files,
                                                const c_inventory_item& outfit_item)
{
    // Has to run first: it may alter the appearance, and the steps below choose their meshes and
    // colours from what remains.
    appearance->remove_out_of_season_items(game_settings_get_season_flags());
    load_equipment_rigs(resources, files);
    apply_hat(resources, files);
    apply_glasses(resources, files);
    apply_mask(resources, files);
    apply_hair(resources, files);
    apply_eyebrows(resources, files);
    apply_moustache(resources, files);
    apply_beard(resources, files);
    // Besides setting keys this step also loads the clothing mesh, so it can't be dropped as a
    // mere recolouring.
    apply_colour_keys(resources, files);
    apply_special_outfit(resources, files, outfit_item);
    c_anim_rig& canopy = rigs[rig_parachute];
    // The canopy's colour comes from the outfit item, not from the appearance, which only chooses
    // between the two meshes.
    character_set_key(canopy, character_key_white, outfit_item.color);
    reload_rig(resources, files, canopy,
               mm_string(appearance->is_male ? "meshes/survivor_male_parachute_canopy.anim"
                                             : "meshes/survivor_female_parachute_canopy.anim"));
}

void c_scene_object_character::load_equipment_rigs(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const bool male = appearance->is_male;
    for (uint32_t i = 0; i < character_headgear_count; ++i)
    {
        const character_headgear_row& row = character_headgear_rows[i];
        // The row number doubles as the rig slot, so the headgear rows must stay in the same order
        // as the first rig slots.
        reload_rig(resources, files, rigs[i], hat_mesh_file(male ? row.male : row.female));
    }
    c_anim_rig& gas_mask = rigs[rig_gas_mask];
    // The gas mask's colour is already a byte array and the same for all characters, so it
    // bypasses character_set_key.
    gas_mask.set_colour_replacement(character_key_white, character_gas_mask_colour);
    reload_rig(resources, files, gas_mask,
               mask_mesh_file(male ? character_gas_mask_row.male : character_gas_mask_row.female));
}

void c_scene_object_character::apply_hat(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_hat, look.color_mesh_hat, hat_mesh_file(look.hat_mesh));
}

void c_scene_object_character::apply_glasses(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_glasses, look.color_glasses, eyewear_mesh_file(look.glasses_mesh));
}

void c_scene_object_character::apply_mask(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_mask, look.color_mesh_mask, mask_mesh_file(look.mask_mesh));
}

void c_scene_object_character::apply_hair(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_hair, look.color_mesh_hair, hair_mesh_file(look.hair_mesh));
}

// Eyebrows, moustache and beard all take the hair colour; they have no colour of their own. Their
// meshes come from upper_mesh, mid_mesh and lower_mesh in that order.
void c_scene_object_character::apply_eyebrows(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_eyebrows, look.color_mesh_hair, eyebrows_mesh_file(look.upper_mesh));
}

void c_scene_object_character::apply_moustache(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_moustache, look.color_mesh_hair, moustache_mesh_file(look.mid_mesh));
}

void c_scene_object_character::apply_beard(c_resource_manager_deferred& resources, mm_file_system& files)
{
    const character_appearance& look = *appearance;
    character_apply_piece(*this, resources, files, rig_beard, look.color_mesh_hair, beard_mesh_file(look.lower_mesh));
}

// Clothing shares the body's skin and region colours so that bare parts of its mesh match the body
// beneath. Only white differs, standing for the clothing's own colour.
void c_scene_object_character::apply_colour_keys(c_resource_manager_deferred& resources, mm_file_system& files)
{
    c_anim_rig& clothing = rigs[rig_clothing];
    const character_appearance& look = *appearance;
    character_set_key(clothing, character_key_white, look.color_mesh_clothing);
    character_set_key(clothing, character_key_blue, look.color_skin);
    character_set_region_keys(clothing, look);
    reload_rig(resources, files, clothing, clothing_mesh_file(look.clothing_mesh));
}

void c_scene_object_character::apply_special_outfit(c_resource_manager_deferred& resources, mm_file_system& files,
                                                    const c_inventory_item& outfit_item)
{
    c_anim_rig& outfit = rigs[rig_special_outfit];
    const int32_t row = appearance->special_outfit_mesh;
    // Keys of the outfit worn before would otherwise paint this one with stale colours.
    outfit.colour_replacements.clear();
    character_set_key(outfit, character_key_blue, appearance->color_skin);
    // Which keys are set depends on the row. Row 3 or 7 takes skin and the item's colour, row 12
    // adds the six region colours, and row 19 takes skin alone.
    if (row == 3 || (row >= 6 && row <= 18) || row == 20 || row == 21)
        character_set_key(outfit, character_key_white, outfit_item.color);
    if (character_outfit_takes_regions(row))
        character_set_region_keys(outfit, *appearance);
    reload_rig(resources, files, outfit, special_outfit_mesh_file(row));
    // Clearing the flag here marks the whole appearance as applied, so this step belongs after the
    // other pieces.
    appearance->is_changed = false;
}

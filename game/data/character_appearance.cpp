/*
 * Gives a character its default look, derives the region colours and carries the look through two
 * saved forms. construct ends in reset_to_defaults, which sets the skin, base colours and styles
 * before update_region_colours works from them. Both serialise methods walk the same two tables of
 * keys and member pointers and finish with clamp_meshes. Region colours are saved but base colours
 * are not, so update_region_colours called after a load replaces the loaded regions with colours
 * made from whatever base colours the object holds.
 */
#include "game/data/character_appearance.h"

#include "game/data/character_colors.h"

namespace
{

const mm_color8 white{255, 255, 255, 255};

// The saved colours in key order.
struct color_field
{
    const char* key;
    mm_color8 character_appearance::*member;
};
// Each entry accounts for 4 bytes of binary_size, so a colour added or removed here changes that
// constant too.
constexpr color_field color_fields[] = {
    {"color_skin", &character_appearance::color_skin},
    {"color_chest", &character_appearance::color_chest},
    {"color_shoulders", &character_appearance::color_shoulders},
    {"color_arms", &character_appearance::color_arms},
    {"color_belt", &character_appearance::color_belt},
    {"color_legs_upper", &character_appearance::color_legs_upper},
    {"color_legs_lower", &character_appearance::color_legs_lower},
    {"color_feet", &character_appearance::color_feet},
    {"color_mesh_hat", &character_appearance::color_mesh_hat},
    {"color_mesh_hair", &character_appearance::color_mesh_hair},
    {"color_glasses", &character_appearance::color_glasses},
    {"color_mesh_mask", &character_appearance::color_mesh_mask},
    {"color_mesh_clothing", &character_appearance::color_mesh_clothing},
};

// The twelve variants in key order. "hat_mesh" sits among them in the enumeration form
// of the document, but is a plain integer in the settings file.
struct variant_field
{
    const char* key;
    int32_t character_appearance::*member;
};
constexpr variant_field variant_fields[] = {
    {"hair_mesh", &character_appearance::hair_mesh},
    {"upper_mesh", &character_appearance::upper_mesh},
    {"mid_mesh", &character_appearance::mid_mesh},
    {"lower_mesh", &character_appearance::lower_mesh},
    {"hat_mesh", &character_appearance::hat_mesh},
    {"glasses_mesh", &character_appearance::glasses_mesh},
    {"mask_mesh", &character_appearance::mask_mesh},
    {"clothing_mesh", &character_appearance::clothing_mesh},
    {"special_outfit_mesh", &character_appearance::special_outfit_mesh},
    {"chest_style", &character_appearance::chest_style},
    {"leg_style", &character_appearance::leg_style},
    {"feet_style", &character_appearance::feet_style},
};

} // namespace

void character_appearance::construct()
{
    // Set before reset_to_defaults, which reads it to choose the hair, upper_mesh and chest_style.
    is_male = true;
    for (mm_color8* color : {&color_skin, &color_chest, &color_shoulders, &color_arms, &color_belt, &color_legs_upper,
                             &color_legs_lower, &color_feet, &color_base_top, &color_base_legs, &color_base_feet,
                             &color_mesh_hat, &color_mesh_hair, &color_glasses, &color_mesh_mask,
                             &color_mesh_clothing})
        *color = white;
    special_outfit_mesh = 0;
    is_changed = false;
    hat_mesh_override = 0;
    is_generated = false;
    reset_to_defaults();
}

void character_appearance::reset_to_defaults()
{
    const character_colors& colors = character_colors_get();
    color_skin = colors.skin_colors.get(0);
    color_base_top = colors.clothing_colors.get(8);
    color_base_legs = colors.clothing_colors.get(0);
    color_base_feet = colors.clothing_colors.get(9);
    leg_style = 0;
    feet_style = 0;
    color_mesh_hair = colors.hair_colors.get(0);
    color_mesh_hat = colors.clothing_colors.get(1);
    color_glasses = colors.clothing_colors.get(1);
    color_mesh_mask = colors.clothing_colors.get(1);
    color_mesh_clothing = colors.clothing_colors.get(1);
    hair_mesh = is_male ? 1 : 7;
    upper_mesh = is_male ? 1 : 0;
    chest_style = is_male ? 0 : 1;
    // Needs the skin, base colours and all three styles in place. A male's styles of 0 leave only
    // the upper legs in a garment colour; a female's chest_style of 1 also puts color_base_top on
    // the chest.
    update_region_colours();
    mid_mesh = 0;
    lower_mesh = 0;
    hat_mesh = 0;
    glasses_mesh = 0;
    mask_mesh = 0;
    clothing_mesh = 0;
    special_outfit_mesh = 0;
}

void character_appearance::update_region_colours()
{
    const int32_t c = chest_style;
    const int32_t g = leg_style;
    const int32_t f = feet_style;
    // How far the top reaches: from 1 over the chest, from 3 the shoulders, from 4 the
    // arms. A negative style covers everything, as one above 4 does.
    const bool bare_chest = c == 0;
    const bool bare_shoulders = c >= 0 && c <= 2;
    const bool bare_arms = c >= 0 && c <= 3;
    color_chest = bare_chest ? color_skin : color_base_top;
    color_shoulders = bare_shoulders ? color_skin : color_base_top;
    color_arms = bare_arms ? color_skin : color_base_top;
    // The belt is bare only when top and legs both leave it so. chest_style 1 with leg_style 2
    // gives color_base_legs; chest_style 4 with leg_style 1 gives color_base_top.
    if ((c == 0 || c == 1) && (g == 0 || g == 1))
        color_belt = color_skin;
    else
        color_belt = g == 2 ? color_base_legs : color_base_top;
    color_legs_upper = color_base_legs;
    // feet_style 2 reaches up the lower leg, even over leg_style 0. With leg_style 1 and
    // feet_style 0 the lower legs take color_base_legs.
    if (g == 0 && (f == 0 || f == 1))
        color_legs_lower = color_skin;
    else
        color_legs_lower = f == 2 ? color_base_feet : color_base_legs;
    color_feet = f == 0 ? color_skin : color_base_feet;
}

void character_appearance::serialise(mm_document& document, mm_xml_node* node)
{
    // The default here is false although a constructed character is male.
    document.serialise_bool(node, "is_male", is_male, false);
    for (const color_field& field : color_fields)
        document.serialise_color8(node, field.key, this->*field.member, white);
    for (const variant_field& field : variant_fields)
        document.serialise_enum(node, field.key, this->*field.member, 0);
    document.serialise_bool(node, "is_generated", is_generated, false);
    document.serialise_enum(node, "hat_mesh_override", hat_mesh_override, 0);
    clamp_meshes();
}

void character_appearance::serialise_xml(mm_xml_archive& archive, mm_xml_node* node)
{
    archive.serialise_bool(node, "is_male", is_male, false);
    for (const color_field& field : color_fields)
        archive.serialise_color8(node, field.key, this->*field.member, white);
    for (const variant_field& field : variant_fields)
    {
        // Found by its member pointer, so hat_mesh keeps its place in the shared table while using
        // the integer routine.
        if (field.member == &character_appearance::hat_mesh)
            archive.serialise_int(node, field.key, hat_mesh, 0);
        else
            archive.serialise_enum(node, field.key, this->*field.member, 0);
    }
    archive.serialise_bool(node, "is_generated", is_generated, false);
    archive.serialise_int(node, "hat_mesh_override", hat_mesh_override, 0);
    clamp_meshes();
}

void character_appearance::clamp_meshes()
{
    // The limits themselves are valid rows: clothing 150 stays and 151 becomes 0. The other mesh
    // and style fields are not checked here.
    if (clothing_mesh > max_clothing_mesh)
        clothing_mesh = 0;
    if (hat_mesh > max_hat_mesh)
        hat_mesh = 0;
}

#include "game/data/character_appearance.h"

namespace
{

const mm_color8 white{255, 255, 255, 255};

// The saved colours in key order.
struct color_field
{
    const char* key;
    mm_color8 character_appearance::*member;
};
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

void character_appearance::serialise(mm_document& document, mm_xml_node* node)
{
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
    if (clothing_mesh > max_clothing_mesh)
        clothing_mesh = 0;
    if (hat_mesh > max_hat_mesh)
        hat_mesh = 0;
}

/*
 * Builds a weapon block's coupling list from its definition. The calibre picks the coupling type,
 * the role and belt variant pick the end names, and each name is looked up in the definition and
 * stored in one of four member records.
 */
#include "game/vehicle/components/c_scene_vehicle_component_weapon.h"

#include "game/vehicle/definitions/component_definition.h"

namespace
{

struct coupling_entry
{
    const char* name;
    int32_t gender;
};

// The coupling type that ammunition of a calibre travels through.
const char* ammunition_coupling_type(int32_t weapon_class)
{
    switch (weapon_class)
    {
    case 0:
        return "machinegun_ammo";
    case 1:
    case 2:
    case 3:
        return "autocannon_ammo";
    case 4:
        return "cannon_l";
    case 5:
        return "cannon_xl";
    case 6:
        return "cannon_xxl";
    default:
        return nullptr;
    }
}

} // namespace

void c_scene_vehicle_component_weapon::build_couplings()
{
    // Records are reset in place and the list is emptied before the definition is checked, so a
    // rebuild without a definition leaves no couplings from the last one.
    c_vehicle_component_coupling* const records[] = {&coupling_a, &coupling_b, &coupling_c, &coupling_d};
    for (c_vehicle_component_coupling* record : records)
        *record = c_vehicle_component_coupling{};
    couplings.clear();
    if (definition == nullptr)
        return;
    const int32_t role = definition->weapon_type;
    const char* type = ammunition_coupling_type(definition->weapon_class);
    coupling_entry entries[3] = {};
    if (role == role_gun)
        entries[0] = {"in", 2};
    else if (role == role_box)
        entries[0] = {"a", 0}, entries[1] = {"b", 0};
    else if (role == role_feed)
        switch (definition->weapon_belt_type)
        {
        case 0:
            entries[0] = {"a", 0}, entries[1] = {"b", 0};
            break;
        case 1:
            entries[0] = {"in", 2}, entries[1] = {"out", 1};
            break;
        case belt_feed_connector:
            entries[0] = {"a", 0}, entries[1] = {"connector", 0};
            break;
        case 3:
            entries[0] = {"a", 0}, entries[1] = {"b1", 0}, entries[2] = {"b2", 0};
            break;
        default:
            break;
        }
    else
        return;
    // An unlisted calibre skips the lookup, yet the records are still listed below. For example, a
    // feed with belt type 3 and class 2 looks up "a", "b1" and "b2" as "autocannon_ammo" for the
    // first three records; `coupling_d` is never looked up.
    if (type != nullptr)
        for (int i = 0; i < 3; ++i)
            if (entries[i].name != nullptr)
                records[i]->definition =
                    definition->find_coupling(mm_string(type), mm_string(entries[i].name), entries[i].gender);
    couplings.push_back(&coupling_a);
    if (role == role_gun)
        return;
    couplings.push_back(&coupling_b);
    couplings.push_back(&coupling_c);
    couplings.push_back(&coupling_d);
}

/*
 * Looks the name up by position, so the table's order is the category numbering; a negative number
 * converted to uint32_t is past the end and gives the fallback.
 */
#include "game/vehicle/definitions/library/component_category.h"

mm_string component_category_name(uint32_t category)
{
    static const char* const names[] = {
        "Blocks", "Vehicle Control", "Mechanics", "Propulsion",     "Specialist Equipment", "Logic",
        "Displays", "Sensors",     "Decorative", "Fluid",          "Electric",             "Jet Engines",
        "Weapons", "Modular Engines", "Industry", "Windows",
    };
    if (category >= sizeof names / sizeof names[0])
        return mm_string("Uncategorised");
    return mm_string(names[category]);
}

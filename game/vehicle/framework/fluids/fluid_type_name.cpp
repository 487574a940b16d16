#include "game/vehicle/framework/fluids/fluid_type_name.h"

#include "game/services/localisation/c_localisation_table.h"

namespace
{

// Texts of "Fresh Water", "Diesel", "Jet Fuel", "Air", "Exhaust", "Oil", "Sea Water",
// "Steam", "Slurry" and "Saturated Slurry".
constexpr uint32_t fluid_name_texts[] = {1677, 1021, 1022, 2224, 2225, 2226, 1678, 2227, 2375, 2376};

} // namespace

mm_string fluid_type_get_name(uint32_t fluid_type)
{
    if (fluid_type >= sizeof(fluid_name_texts) / sizeof(fluid_name_texts[0]))
        return mm_string();
    return localisation_get_text(fluid_name_texts[fluid_type]);
}

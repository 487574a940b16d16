#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

// The contents of a fluid network or of a component's fluid store.
struct fluid_volume
{
    static constexpr uint32_t fluid_type_count = 10;

    // Sum of the ten volumes.
    float vol_total = 0.0f;
    // Temperature, mixed by volume.
    float temp = 0.0f;
    // Radiation carried by the fluid, mixed by volume.
    float rad = 0.0f;
    // Volume of each fluid type: 0 fresh water, 1 diesel, 2 jet fuel, 3 air, 4 exhaust,
    // 5 oil, 6 sea water, 7 steam, 8 slurry, 9 saturated slurry.
    float vol[fluid_type_count] = {};

    // Empty at 20 degrees.
    void init();
    // vol_total = the ten volumes added in type order from 0.
    void update_total();
    // Empties the volumes; temperature and radiation stay.
    void clear();
    // The liquid volumes (sea water, fresh water, diesel, jet fuel, oil and the two
    // slurries, added in that order): what carries heat, unlike air, exhaust and steam.
    float liquid_total() const;

    // Only with the run-time flag: "vol_total", "temp", "rad", then "vol_0" to "vol_9"
    // (floats, default 0). Without it nothing moves in either direction.
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node);
};

// The contents as the child element `key`, removed when empty if `drop_empty` is set
// (every owner sets it), so a pass without the run-time flag leaves no element.
void serialise_fluid_volume(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                            const char* key, fluid_volume& volume, bool drop_empty);

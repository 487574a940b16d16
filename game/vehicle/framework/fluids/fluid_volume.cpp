/*
 * Holds ten fluid volumes next to a stored sum of them, and saves both. Writing to vol leaves
 * vol_total stale until update_total runs, while init and clear set the two together.
 */
#include "game/vehicle/framework/fluids/fluid_volume.h"

void fluid_volume::init()
{
    *this = fluid_volume{};
    // Comes after the whole-struct assignment, which sets the temperature to 0 along with
    // everything else.
    temp = 20.0f;
}

void fluid_volume::update_total()
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < fluid_type_count; ++i)
        sum += vol[i];
    vol_total = sum;
}

float fluid_volume::liquid_total() const
{
    // Float addition rounds at each step, so another order could change the last bits of the
    // result.
    return vol[6] + vol[0] + vol[1] + vol[2] + vol[5] + vol[8] + vol[9];
}

void fluid_volume::clear()
{
    vol_total = 0.0f;
    for (uint32_t i = 0; i < fluid_type_count; ++i)
        vol[i] = 0.0f;
}

void fluid_volume::serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node)
{
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The total travels as a field of its own and is not recomputed from the volumes after a read.
    document.serialise_float(node, "vol_total", vol_total, 0.0f);
    document.serialise_float(node, "temp", temp, 0.0f);
    document.serialise_float(node, "rad", rad, 0.0f);
    static const char* const keys[fluid_type_count] = {"vol_0", "vol_1", "vol_2", "vol_3", "vol_4",
                                                       "vol_5", "vol_6", "vol_7", "vol_8", "vol_9"};
    for (uint32_t i = 0; i < fluid_type_count; ++i)
        document.serialise_float(node, keys[i], vol[i], 0.0f);
}

void serialise_fluid_volume(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* parent,
                            const char* key, fluid_volume& volume, bool drop_empty)
{
    document.serialise_child_with(parent, key, drop_empty, [&](mm_document& doc, mm_xml_node* node) {
        volume.serialise(context, doc, node);
    });
}

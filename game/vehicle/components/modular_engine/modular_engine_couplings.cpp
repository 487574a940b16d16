/*
 * Lists, for each engine module type, the couplings that its definition is searched for. An entry
 * gives type, name and gender, and the engine part passes all three to find_coupling and keeps the
 * result in the record with the same index. The tables are constant data with static lifetime, so
 * the returned lists can be held freely. The length of a list also sets how many coupling records
 * a part has.
 */
#include "game/vehicle/components/modular_engine/modular_engine_couplings.h"

#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"

#include <iterator>

namespace
{

using entry = modular_engine_coupling_entry;

// Each crankshaft table starts with the two shaft ends, gender 0, followed by the cylinder seats,
// gender 2, so cylinder_a is at index 2 in all of them.
constexpr entry crankshaft_1[] = {{"crankshaft", "crankshaft_a", 0}, {"crankshaft", "crankshaft_b", 0},
                                  {"cylinder", "cylinder_a", 2},     {"cylinder", "cylinder_b", 2},
                                  {"cylinder", "cylinder_c", 2},     {"cylinder", "cylinder_d", 2}};
// The ends are of type crankshaft_3, but the eight seats are of type "cylinder", the one used by
// cylinder_1, and not cylinder_3.
constexpr entry crankshaft_3_small[] = {
    {"crankshaft_3", "crankshaft_a", 0}, {"crankshaft_3", "crankshaft_b", 0}, {"cylinder", "cylinder_a", 2},
    {"cylinder", "cylinder_b", 2},       {"cylinder", "cylinder_c", 2},       {"cylinder", "cylinder_d", 2},
    {"cylinder", "cylinder_e", 2},       {"cylinder", "cylinder_f", 2},       {"cylinder", "cylinder_g", 2},
    {"cylinder", "cylinder_h", 2}};
// Ends and seats both carry the larger type here, matching the first entry of the cylinder_3
// table.
constexpr entry crankshaft_3[] = {{"crankshaft_3", "crankshaft_a", 0}, {"crankshaft_3", "crankshaft_b", 0},
                                  {"cylinder_3", "cylinder_a", 2},     {"cylinder_3", "cylinder_b", 2},
                                  {"cylinder_3", "cylinder_c", 2},     {"cylinder_3", "cylinder_d", 2}};
constexpr entry crankshaft_5[] = {{"crankshaft_5", "crankshaft_a", 0}, {"crankshaft_5", "crankshaft_b", 0},
                                  {"cylinder_5", "cylinder_a", 2},     {"cylinder_5", "cylinder_b", 2},
                                  {"cylinder_5", "cylinder_c", 2},     {"cylinder_5", "cylinder_d", 2}};
// An adapter has a different shaft type at each end. No table holds both crankshaft_5 and
// crankshaft, so going from one to the other takes both adapters, by way of crankshaft_3.
constexpr entry adapter_3[] = {{"crankshaft_3", "crankshaft_a", 0}, {"crankshaft", "crankshaft_b", 0}};
constexpr entry adapter_5[] = {{"crankshaft_5", "crankshaft_a", 0}, {"crankshaft_3", "crankshaft_b", 0}};
// The seat comes first with gender 1, opposite the crankshaft's gender 2, and the manifold
// couplings follow. Its name is "cylinder_straight" here but "cylinder" in the two larger tables;
// since names are part of the search, they must match the definitions exactly.
constexpr entry cylinder_1[] = {{"cylinder", "cylinder_straight", 1}, {"manifold", "manifold_a", 0},
                                {"manifold", "manifold_b", 0},        {"manifold", "manifold_c", 0},
                                {"manifold", "manifold_d", 0}};
// The larger cylinders have six manifold couplings, the extra two being manifold_x and manifold_y.
constexpr entry cylinder_3[] = {{"cylinder_3", "cylinder", 1}, {"manifold", "manifold_a", 0},
                                {"manifold", "manifold_b", 0}, {"manifold", "manifold_c", 0},
                                {"manifold", "manifold_d", 0}, {"manifold", "manifold_x", 0},
                                {"manifold", "manifold_y", 0}};
constexpr entry cylinder_5[] = {{"cylinder_5", "cylinder", 1}, {"manifold", "manifold_a", 0},
                                {"manifold", "manifold_b", 0}, {"manifold", "manifold_c", 0},
                                {"manifold", "manifold_d", 0}, {"manifold", "manifold_x", 0},
                                {"manifold", "manifold_y", 0}};
// A clutch has a single coupling of its shaft size's type, with gender 0 like the ends of the
// crankshafts.
constexpr entry clutch_1[] = {{"crankshaft", "clutch", 0}};
constexpr entry clutch_3[] = {{"crankshaft_3", "clutch", 0}};
constexpr entry clutch_5[] = {{"crankshaft_5", "clutch", 0}};
// A belt part has its shaft coupling at index 0 and the belt couplings after it: 4 in this table,
// 8 in belt_3 and 14 in belt_5, which makes 5, 9 and 15 records.
constexpr entry belt_1[] = {{"crankshaft", "drive_belt", 0}, {"belt", "belt_a", 2}, {"belt", "belt_b", 2},
                            {"belt", "belt_c", 2},           {"belt", "belt_d", 2}};
constexpr entry belt_3[] = {{"crankshaft_3", "drive_belt", 0}, {"belt", "belt_a", 2}, {"belt", "belt_b", 2},
                            {"belt", "belt_c", 2},             {"belt", "belt_d", 2}, {"belt", "belt_e", 2},
                            {"belt", "belt_f", 2},             {"belt", "belt_g", 2}, {"belt", "belt_h", 2}};
constexpr entry belt_5[] = {{"crankshaft_5", "drive_belt", 0}, {"belt", "belt_a", 2}, {"belt", "belt_b", 2},
                            {"belt", "belt_c", 2},             {"belt", "belt_d", 2}, {"belt", "belt_e", 2},
                            {"belt", "belt_f", 2},             {"belt", "belt_g", 2}, {"belt", "belt_h", 2},
                            {"belt", "belt_i", 2},             {"belt", "belt_j", 2}, {"belt", "belt_k", 2},
                            {"belt", "belt_l", 2},             {"belt", "belt_m", 2}, {"belt", "belt_n", 2}};
// The three accessories share the type "belt" and have gender 1 where the belt parts have 2. Only
// the name differs, so each needs its own table.
constexpr entry alternator[] = {{"belt", "alternator", 1}};
constexpr entry fluid_pump[] = {{"belt", "fluid_pump", 1}};
constexpr entry starter[] = {{"belt", "starter", 1}};
constexpr entry coolant_manifold[] = {{"manifold", "coolant_manifold", 0}};
constexpr entry intake[] = {{"manifold", "intake_manifold", 0}};
constexpr entry exhaust[] = {{"manifold", "exhaust_manifold", 0}};
// Manifold couplings have gender 0 on every part; a pipe has two of them and a junction three.
constexpr entry manifold_pipe[] = {{"manifold", "manifold_a", 0}, {"manifold", "manifold_b", 0}};
constexpr entry junction[] = {{"manifold", "manifold_a", 0}, {"manifold", "manifold_b", 0}, {"manifold", "manifold_c", 0}};
// Type and gender equal those of cylinder_1's seat, so the sensor's coupling is of the kind that
// goes with the "cylinder" seats of crankshaft_1 and crankshaft_3_small.
constexpr entry sensor[] = {{"cylinder", "cylinder", 1}};

// The length is deduced from the array, so adding an entry updates the count by itself: adapter_3
// gives 2. The reference parameter is needed for this, as an array passed by value would decay to
// a pointer.
template <uint32_t n>
constexpr modular_engine_coupling_list list_of(const entry (&entries)[n])
{
    return {entries, n};
}

} // namespace

modular_engine_coupling_list modular_engine_couplings_of(int32_t module_type)
{
    switch (module_type)
    {
    case engine_module_crankshaft: return list_of(crankshaft_1);
    case engine_module_crankshaft_3_small: return list_of(crankshaft_3_small);
    case engine_module_crankshaft_3: return list_of(crankshaft_3);
    case engine_module_crankshaft_5: return list_of(crankshaft_5);
    case engine_module_crankshaft_adapter_3: return list_of(adapter_3);
    case engine_module_crankshaft_adapter_5: return list_of(adapter_5);
    case engine_module_cylinder: return list_of(cylinder_1);
    case engine_module_cylinder_3: return list_of(cylinder_3);
    case engine_module_cylinder_5: return list_of(cylinder_5);
    case engine_module_clutch: return list_of(clutch_1);
    case engine_module_clutch_3: return list_of(clutch_3);
    case engine_module_clutch_5: return list_of(clutch_5);
    case engine_module_drive_belt: return list_of(belt_1);
    case engine_module_drive_belt_3: return list_of(belt_3);
    case engine_module_drive_belt_5: return list_of(belt_5);
    case engine_module_alternator: return list_of(alternator);
    case engine_module_fluid_pump: return list_of(fluid_pump);
    case engine_module_starter: return list_of(starter);
    case engine_module_coolant_manifold: return list_of(coolant_manifold);
    // Both intakes share one table, as do the three exhaust outlets below; they differ only in the
    // ports bound for them.
    case engine_module_fuel_intake:
    case engine_module_air_intake: return list_of(intake);
    case engine_module_exhaust_outlet_1:
    case engine_module_exhaust_outlet_2:
    case engine_module_exhaust_outlet_3: return list_of(exhaust);
    case engine_module_manifold_pipe_1:
    case engine_module_manifold_pipe_2: return list_of(manifold_pipe);
    case engine_module_manifold_junction: return list_of(junction);
    case engine_module_temperature_sensor: return list_of(sensor);
    // Reached by engine_module_cylinder_uncoupled, by -1 and by unknown values. The null pointer
    // goes with a count of 0, so a caller has to loop by the count and must not read the first
    // entry unchecked.
    default: return {nullptr, 0};
    }
}

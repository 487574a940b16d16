#include "engine/foundation/math/mm_random.h"
#include "game/services/game_rules/game_settings.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"

namespace
{

constexpr int32_t animal_kind_shark = 0;
constexpr int32_t animal_kind_whale = 1;
constexpr int32_t animal_kind_kraken = 4;
// Whales keep to the cells north of this row.
constexpr int32_t animal_whale_min_cell_z = 64;
// A kraken lives only where the sea floor at the cell centre lies deeper than this.
constexpr float animal_kraken_max_floor = -150.0f;

float animal_rand01()
{
    return float(mm_rand() & 0x7FFF) / 32767.0f;
}

// A random point of the cell at `depth`, the z offset drawn first.
mm_mat4_f64 animal_random_point(int32_t cell_x, int32_t cell_z, double depth)
{
    const float offset_z = animal_rand01();
    const float offset_x = animal_rand01();
    mm_mat4_f64 transform;
    math_mat4_f64_translation(transform) = {double(cell_x) * 1000.0 + double(offset_x) * 1000.0 - 500.0, depth,
                                            double(cell_z) * 1000.0 + double(offset_z) * 1000.0 - 500.0};
    return transform;
}

// `count` animals of a kind, each at its own point and then of its own size. The store gives
// the species' health for the size: 500, 5000 or 40000 a unit of scale.
void animal_spawn_group(dynamic_object_store& objects, int32_t cell_x, int32_t cell_z, double depth, int32_t kind,
                        int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const mm_mat4_f64 at = animal_random_point(cell_x, cell_z, depth);
        objects.add_animal(animal_rand01() * 1.5f + 0.5f, at, kind);
    }
}

} // namespace

void c_pseudo_data_tile::spawn_animals(tile_cell_world& world)
{
    if (world.objects == nullptr)
        return;
    dynamic_object_store& objects = *world.objects;
    const game_settings::difficulty& settings = game_settings_get_difficulty_settings();

    if (settings.sharks && !is_island && mm_rand() % 150 == 0)
        animal_spawn_group(objects, x, z, -10.0, animal_kind_shark, mm_rand() % 4 + 1);
    if (!is_island && z > animal_whale_min_cell_z)
    {
        const int32_t roll = mm_rand() % 8;
        const int32_t count = mm_rand() % 4 + 1;
        if (roll == 0)
            animal_spawn_group(objects, x, z, -50.0, animal_kind_whale, count);
    }
    if (settings.megalodon)
    {
        // The megalodon is a shark of scale 11, which the store makes five times as tough.
        if (!is_island && mm_rand() % 1000 == 0)
            objects.add_animal(11.0f, animal_random_point(x, z, -50.0), animal_kind_shark);
        // The kraken comes to island cells too, where the sea is deep enough at the centre.
        if (mm_rand() % 200 == 0 &&
            tile_get_terrain_height(*tile, double(x) * 1000.0, double(z) * 1000.0) < animal_kraken_max_floor)
            objects.add_animal(1.0f, animal_random_point(x, z, -100.0), animal_kind_kraken);
    }
}

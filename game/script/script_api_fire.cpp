/*
 * Binds explosions, fires, oil and vehicle damage to the scene's operators. Arguments are read and
 * reduced to plain values first, and the operators then do the work in the world. Without
 * operators the actions do nothing and the queries still return their full number of results. Most
 * of the logic here is in spawn_fire, which settles how an explosive fire starts, and add_damage,
 * which bounds the amount and derives a radius from it.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_random.h"
#include "game/script/script_api_frame.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include <algorithm>
#include <cmath>

namespace
{

// Damage a script may deal at once, and what one unit of it weighs in the damage rules.
constexpr float max_damage = 100.0f;
// The limit of 100 applies before this factor, so the operators receive at most 80000.
constexpr float damage_scale = 800.0f;
// The radius follows the amount up to this many metres.
constexpr float amount_per_radius_metre = 2000.0f;
constexpr float max_default_radius = 4.0f;

int spawn_explosion(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->spawn_explosion(transform, float(script_api_read_number(state, 2)));
    return 0;
}

// An explosive fire goes off somewhere between 0.4 and 0.8 of its growth.
float draw_ignition_point()
{
    // The mask leaves 0 to 32767, so the quotient runs from 0 to 1 and both ends, 0.4 and 0.8, can
    // be drawn.
    return 0.4f + 0.4f * float(mm_rand() & 32767) / 32767.0f;
}

int spawn_fire(lua_State* state)
{
    script_api_require_count(state, 7);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    const float size = float(script_api_read_number(state, 2));
    float magnitude = float(script_api_read_number(state, 3));
    const bool is_lit = script_api_read_boolean(state, 4);
    const bool is_explosive = script_api_read_boolean(state, 5);
    const uint32_t parent_vehicle_id = script_api_number_to_u32(script_api_read_number(state, 6));
    const float explosion_magnitude = float(script_api_read_number(state, 7));
    float ignition_point = 0.5f;
    if (is_explosive)
    {
        // An explosive fire ignores the script's magnitude and starts from 0, with a drawn
        // ignition point. Other fires keep the given magnitude and the fixed 0.5.
        magnitude = 0.0f;
        ignition_point = draw_ignition_point();
    }
    c_script_operators_base* operators = script_api_operators(state);
    const dynamic_object_data* fire = nullptr;
    if (operators != nullptr)
        fire = operators->spawn_fire(transform, size, magnitude, is_lit, is_explosive, parent_vehicle_id,
                                     ignition_point, explosion_magnitude);
    // A failed spawn, or one without operators, gives -1 and false, so a script that takes only
    // the first result can still tell.
    lua_pushinteger(state, fire != nullptr ? lua_Integer(fire->id) : -1);
    lua_pushboolean(state, fire != nullptr);
    return 2;
}

int set_fire_data(lua_State* state)
{
    script_api_require_count(state, 3);
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->set_fire_data(state, script_api_read_id(state, 1), script_api_read_boolean(state, 2),
                                 script_api_read_boolean(state, 3));
    return 0;
}

int get_fire_data(lua_State* state)
{
    script_api_require_count(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    bool is_lit = false;
    // is_lit starts false, so a missing fire and an unlit one give the same first result; the
    // second tells them apart.
    const bool found = operators != nullptr && operators->get_fire_data(script_api_read_id(state, 1), is_lit);
    lua_pushboolean(state, is_lit);
    lua_pushboolean(state, found);
    return 2;
}

int get_oil_deposits(lua_State* state)
{
    script_api_require_count(state, 0);
    // The operators push the deposits themselves. The empty table in the other branch keeps the
    // single result in place, so a script can index it either way.
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->get_oil_deposits(state);
    else
        lua_newtable(state);
    return 1;
}

int get_oil_spill(lua_State* state)
{
    script_api_require_count(state, 1);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    c_script_operators_base* operators = script_api_operators(state);
    // Without operators the answer is 0, the same number a place with no spill would give.
    lua_pushnumber(state, operators != nullptr ? lua_Number(operators->get_oil_spill(transform)) : 0.0);
    return 1;
}

int set_oil_spill(lua_State* state)
{
    script_api_require_count(state, 2);
    const mm_mat4_f64 transform = script_api_read_matrix(state, 1);
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->set_oil_spill(transform, float(script_api_read_number(state, 2)));
    return 0;
}

int add_damage(lua_State* state)
{
    const int count = lua_gettop(state);
    // The sixth argument, the radius, is optional; the voxel takes arguments 3 to 5.
    if (count != 5 && count != 6)
        script_api_wrong_count(state);
    const uint32_t vehicle_id = script_api_read_id(state, 1);
    // Bounded below to 0 to 100 before scaling: -5 becomes 0 and 250 becomes 100.
    const float damage = float(script_api_read_number(state, 2));
    // Not a number deals nothing.
    const float amount = (damage > 0.0f ? std::min(damage, max_damage) : 0.0f) * damage_scale;
    // Damage 5 gives an amount of 4000 and a radius of 2 metres. From damage 10 on, an amount of
    // 8000, the radius stays at 4.
    float radius = std::min(amount / amount_per_radius_metre, max_default_radius);
    if (count == 6)
    {
        // A radius that is no number keeps the amount's own.
        const float given = float(script_api_read_number(state, 6));
        // Infinity is turned away as well. A finite value replaces the derived radius outright:
        // max_default_radius bounds only the derived one.
        if (std::isfinite(given))
            radius = given;
    }
    const mm_vec3_s32 voxel{int32_t(script_api_read_id(state, 3)), int32_t(script_api_read_id(state, 4)),
                            int32_t(script_api_read_id(state, 5))};
    if (c_script_operators_base* operators = script_api_operators(state))
        operators->add_damage(vehicle_id, amount, voxel, radius);
    return 0;
}

} // namespace

// The names scripts call, paired with the functions above. The closing null pair marks the end of
// the list, so new entries go before it.
const luaL_Reg script_api_server_fire_functions[] = {
    {"spawnExplosion", spawn_explosion},
    {"spawnFire", spawn_fire},
    {"setFireData", set_fire_data},
    {"getFireData", get_fire_data},
    {"getOilDeposits", get_oil_deposits},
    {"getOilSpill", get_oil_spill},
    {"setOilSpill", set_oil_spill},
    {"addDamage", add_damage},
    {nullptr, nullptr},
};

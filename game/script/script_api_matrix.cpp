/*
 * Gives scripts matrix arithmetic. Each function checks its argument count, reads its arguments
 * into local values and pushes a fresh result, so the functions share no state and need no script
 * context. The helpers at the top turn a matrix into a Lua result and the in-place rotation
 * setters into values. Positions are written and read through math_mat4_f64_translation, which
 * refers to part of the matrix itself.
 */
#include "game/script/script_api_tables.h"

#include "engine/foundation/lua/mm_lua_api.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/script/script_api_frame.h"
#include "game/script/script_rotation_to_face_xz.h"

#include <array>
#include <cmath>

namespace
{

// Returns 1, the number of results Lua takes from the stack, so a caller can end by returning this
// call.
int push_matrix(lua_State* state, const mm_mat4_f64& m)
{
    lua_api_push_matrix(state, m);
    return 1;
}

mm_mat4_f64 rotation(void (*set)(mm_mat4_f64&, double), double angle)
{
    mm_mat4_f64 m;
    set(m, angle);
    return m;
}

// Fills a second matrix because writing into the source would overwrite elements still to be read.
// For example, element 1 takes the old element 4, and element 4 the old element 1.
mm_mat4_f64 transposed(const mm_mat4_f64& m)
{
    mm_mat4_f64 t;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            t.m[column * 4 + row] = m.m[row * 4 + column];
    return t;
}

int matrix_multiply(lua_State* state)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 a, b;
    lua_api_read_matrix(a, state, 1);
    lua_api_read_matrix(b, state, 2);
    // The script's argument order is kept: matrix products do not commute, so swapping the two
    // generally changes the result.
    return push_matrix(state, math_mat4_f64_mul(a, b));
}

int matrix_multiply_xyzw(lua_State* state)
{
    script_api_require_count(state, 5);
    mm_mat4_f64 m;
    lua_api_read_matrix(m, state, 1);
    std::array<double, 4> v;
    // The vector is rounded to single precision before the product, while the matrix stays in
    // doubles: 16777217 goes in as 16777216.
    for (int i = 0; i < 4; ++i)
        v[i] = double(float(script_api_read_number(state, 2 + i)));
    const std::array<double, 4> r = math_mat4_f64_mul_vec4(m, v);
    for (double component : r)
        lua_pushnumber(state, component);
    // Four separate results in the order of the vector, not a table.
    return 4;
}

int matrix_invert(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_mat4_f64 m;
    lua_api_read_matrix(m, state, 1);
    return push_matrix(state, math_mat4_f64_inverse(m));
}

int matrix_transpose(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_mat4_f64 m;
    lua_api_read_matrix(m, state, 1);
    return push_matrix(state, transposed(m));
}

int matrix_identity(lua_State* state)
{
    script_api_require_count(state, 0);
    return push_matrix(state, math_mat4_f64_make_identity());
}

int matrix_rotation_x(lua_State* state)
{
    script_api_require_count(state, 1);
    // An argument that is not a number reads 0 and is used as the angle, without an error.
    return push_matrix(state, rotation(math_mat4_f64_set_rotation_x, script_api_read_number(state, 1)));
}

int matrix_rotation_y(lua_State* state)
{
    script_api_require_count(state, 1);
    return push_matrix(state, rotation(math_mat4_f64_set_rotation_y, script_api_read_number(state, 1)));
}

int matrix_rotation_z(lua_State* state)
{
    script_api_require_count(state, 1);
    return push_matrix(state, rotation(math_mat4_f64_set_rotation_z, script_api_read_number(state, 1)));
}

int matrix_translation(lua_State* state)
{
    script_api_require_count(state, 3);
    mm_mat4_f64 m;
    // Writes only the translation; the other elements stay as the default constructor left them.
    math_mat4_f64_translation(m) = {script_api_read_number(state, 1), script_api_read_number(state, 2),
                                    script_api_read_number(state, 3)};
    return push_matrix(state, m);
}

int matrix_position(lua_State* state)
{
    script_api_require_count(state, 1);
    mm_mat4_f64 m;
    lua_api_read_matrix(m, state, 1);
    // Refers into the local matrix, so the numbers must be pushed before the function returns.
    const mm_vec3_f64& at = math_mat4_f64_translation(m);
    lua_pushnumber(state, at.x);
    lua_pushnumber(state, at.y);
    lua_pushnumber(state, at.z);
    return 3;
}

int matrix_distance(lua_State* state)
{
    script_api_require_count(state, 2);
    mm_mat4_f64 a, b;
    lua_api_read_matrix(a, state, 1);
    lua_api_read_matrix(b, state, 2);
    const mm_vec3_f64& p = math_mat4_f64_translation(a);
    const mm_vec3_f64& q = math_mat4_f64_translation(b);
    // Only the positions count, not the rotations: (1, 2, 3) and (4, 6, 3) give the square root of
    // 9 + 16 + 0, which is 5.
    const double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    lua_pushnumber(state, std::sqrt(dx * dx + dy * dy + dz * dz));
    return 1;
}

int matrix_rotation_to_face_xz(lua_State* state)
{
    script_api_require_count(state, 2);
    // The angle is worked out in single precision and widened afterwards, so the rotation is no
    // finer than a float allows.
    const float angle = script_rotation_to_face_xz(float(script_api_read_number(state, 1)),
                                                   float(script_api_read_number(state, 2)));
    return push_matrix(state, rotation(math_mat4_f64_set_rotation_y, double(angle)));
}

} // namespace

// The row of nulls marks the end of the list for Lua's registration, so new rows go before it.
const luaL_Reg script_api_matrix_functions[] = {
    {"multiply", matrix_multiply},
    {"multiplyXYZW", matrix_multiply_xyzw},
    {"invert", matrix_invert},
    {"transpose", matrix_transpose},
    {"identity", matrix_identity},
    {"rotationX", matrix_rotation_x},
    {"rotationY", matrix_rotation_y},
    {"rotationZ", matrix_rotation_z},
    {"translation", matrix_translation},
    {"position", matrix_position},
    {"distance", matrix_distance},
    {"rotationToFaceXZ", matrix_rotation_to_face_xz},
    {nullptr, nullptr},
};

/*
 * Moves, joins, inserts and removes table elements through lua_geti and lua_seti, so metamethods
 * take part as they do in script code. Arguments go through check_table, directly or by way of
 * checked_length, before any element is read or written. The loops over elements count each step
 * with a work counter, because a length or range can be huge while the table itself is small.
 */
#include "engine/foundation/lua/mm_lua_table_bounded.h"

#include "engine/foundation/lua/mm_lua_limits.h"

namespace
{

enum table_use : int
{
    // Separate bits, so that uses combine: use_read | use_length is 5 and asks for "__index" and
    // "__len".
    use_read = 1,
    use_write = 2,
    use_length = 4,
};

// A table, or a value whose metatable gives the metamethods for the uses; anything else
// raises the usual "table expected" argument error.
void check_table(lua_State* state, int argument, int uses)
{
    if (lua_type(state, argument) == LUA_TTABLE)
        return;
    bool usable = lua_getmetatable(state, argument) != 0;
    if (usable)
    {
        int metatable = lua_gettop(state);
        const struct
        {
            int use;
            const char* name;
        } fields[] = {{use_read, "__index"}, {use_write, "__newindex"}, {use_length, "__len"}};
        for (const auto& field : fields)
        {
            if ((uses & field.use) == 0)
                continue;
            lua_pushstring(state, field.name);
            usable = lua_rawget(state, metatable) != LUA_TNIL;
            lua_pop(state, 1);
            if (!usable)
                break;
        }
        // Leaves the stack as it was found; lua_table_insert counts its arguments with lua_gettop
        // after this check.
        lua_settop(state, metatable - 1);
    }
    if (!usable)
        luaL_checktype(state, argument, LUA_TTABLE);
}

lua_Integer checked_length(lua_State* state, int argument, int uses)
{
    check_table(state, argument, uses | use_length);
    return luaL_len(state, argument);
}

// n + 1 wrapping round, since a __len may give any integer.
lua_Integer next_index(lua_Integer n)
{
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(n) + 1u);
}

void add_field(lua_State* state, luaL_Buffer* buffer, lua_Integer index)
{
    lua_geti(state, 1, index);
    if (lua_isstring(state, -1) == 0)
        luaL_error(state, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(state, -1),
                   static_cast<LUAI_UACINT>(index));
    luaL_addvalue(buffer);
}

} // namespace

int lua_table_move(lua_State* state)
{
    lua_Integer first = luaL_checkinteger(state, 2);
    lua_Integer last = luaL_checkinteger(state, 3);
    lua_Integer to = luaL_checkinteger(state, 4);
    int destination = lua_isnoneornil(state, 5) ? 1 : 5;
    check_table(state, 1, use_read);
    check_table(state, destination, use_write);
    if (last >= first)
    {
        // Keeps the count below from overflowing: with first above 0 the difference always fits,
        // otherwise last must be less than LUA_MAXINTEGER above first.
        luaL_argcheck(state, first > 0 || last < LUA_MAXINTEGER + first, 3, "too many elements to move");
        lua_Integer count = last - first + 1;
        // The last index written is to + count - 1, which must not pass LUA_MAXINTEGER.
        luaL_argcheck(state, to <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        mm_lua_work_counter work(state);
        // Front to back unless the ranges overlap in one table with the destination later.
        if (to > last || to <= first || (destination != 1 && lua_compare(state, 1, destination, LUA_OPEQ) == 0))
        {
            for (lua_Integer i = 0; i < count; ++i)
            {
                work.add();
                lua_geti(state, 1, first + i);
                lua_seti(state, destination, to + i);
            }
        }
        else
        {
            // Moving 1..3 to 2 in one table writes 4, 3, then 2; front to back, the first write
            // would overwrite element 2 before it was read.
            for (lua_Integer i = count - 1; i >= 0; --i)
            {
                work.add();
                lua_geti(state, 1, first + i);
                lua_seti(state, destination, to + i);
            }
        }
    }
    lua_pushvalue(state, destination);
    return 1;
}

int lua_table_concat(lua_State* state)
{
    lua_Integer last = checked_length(state, 1, use_read);
    std::size_t separator_length = 0;
    const char* separator = luaL_optlstring(state, 2, "", &separator_length);
    lua_Integer i = luaL_optinteger(state, 3, 1);
    last = luaL_optinteger(state, 4, last);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    mm_lua_work_counter work(state);
    for (; i < last; ++i)
    {
        work.add();
        add_field(state, &buffer, i);
        luaL_addlstring(&buffer, separator, separator_length);
    }
    // The last element is added apart from the loop, so no separator follows it and i is never
    // raised past last, even at LUA_MAXINTEGER. When i starts beyond last, the result is empty.
    if (i == last)
        add_field(state, &buffer, i);
    luaL_pushresult(&buffer);
    return 1;
}

int lua_table_insert(lua_State* state)
{
    lua_Integer free_index = next_index(checked_length(state, 1, use_read | use_write));
    lua_Integer position = free_index;
    switch (lua_gettop(state))
    {
    case 2: break;
    case 3:
    {
        position = luaL_checkinteger(state, 2);
        luaL_argcheck(state, 1 <= position && position <= free_index, 2, "position out of bounds");
        mm_lua_work_counter work(state);
        // Works from the end, so each element is read before its slot is overwritten: inserting at
        // 1 with two elements copies 2 to 3, then 1 to 2.
        for (lua_Integer i = free_index; i > position; --i)
        {
            work.add();
            lua_geti(state, 1, i - 1);
            lua_seti(state, 1, i);
        }
        break;
    }
    default: return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    // The new value is the last argument and on top in both forms, since the loop takes off what
    // it pushes.
    lua_seti(state, 1, position);
    return 0;
}

int lua_table_remove(lua_State* state)
{
    lua_Integer size = checked_length(state, 1, use_read | use_write);
    lua_Integer position = luaL_optinteger(state, 2, size);
    // A position equal to the size is not checked, which lets an empty table through with 0. One
    // past the size is allowed too; nothing is shifted then.
    if (position != size)
        luaL_argcheck(state, 1 <= position && position <= next_index(size), 1, "position out of bounds");
    // Read before the shift and left on the stack as the result, beneath whatever the loop pushes
    // and pops.
    lua_geti(state, 1, position);
    mm_lua_work_counter work(state);
    for (; position < size; ++position)
    {
        work.add();
        lua_geti(state, 1, position + 1);
        lua_seti(state, 1, position);
    }
    // Clears the slot left over at the end: removing 1 from three elements moves 2 and 3 down and
    // sets 3 to nil.
    lua_pushnil(state);
    lua_seti(state, 1, position);
    return 1;
}

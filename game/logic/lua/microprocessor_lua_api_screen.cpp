/*
 * Turns a script's screen calls into entries of a draw list, using the colours and size kept in
 * the script's c_lua_screen_state. Every function here goes through drawing_screen, which checks
 * the argument count and then the phase. A colour set by one call stays in the state and is passed
 * along by later draws until it is changed. Lines, shapes and text are added to the list, while
 * clear and map calls may update a batch that is already there. With no draw list the drawing
 * functions add nothing, but the phase error is still raised first.
 */
#include "engine/foundation/lua/mm_lua_limits.h"
#include "game/logic/lua/c_microprocessor_lua_script.h"
#include "game/logic/lua/c_screen_draw_list.h"
#include "game/logic/lua/microprocessor_lua_api.h"

#include <cmath>
#include <cstring>

// Host functions leave by a long jump when Lua raises (a phase error, or no memory while
// reading an argument), past C++ destructors: every argument is read before any object
// that owns memory is made.

namespace
{

// The reference points into the script object itself, so colours written through it outlast the
// call.
c_lua_screen_state& screen_of(lua_State* state)
{
    return static_cast<c_microprocessor_lua_script*>(lua_touserdata(state, lua_upvalueindex(1)))->screen;
}

// The screen state when the call may draw, or null when its argument count is not taken.
// Raises the phase error outside onDraw.
c_lua_screen_state* drawing_screen(lua_State* state, int min_args, int max_args)
{
    const int count = lua_gettop(state);
    // Tested before the phase, so outside onDraw a call with a wrong count returns quietly while
    // one with an accepted count raises.
    if (count < min_args || count > max_args)
        return nullptr;
    c_lua_screen_state& screen = screen_of(state);
    if (screen.in_draw == 0)
        luaL_error(state, "attempting to use screen function outside onDraw");
    return &screen;
}

float number_at(lua_State* state, int index)
{
    // An argument that is neither a number nor a numeric string reads as 0 and does not raise:
    // drawLine(nil, 5, 10, 5) starts at x = 0.
    return float(lua_tonumber(state, index));
}

// The member pointer selects which colour is written, so the nine setters share one set of rules.
// Components wrap and do not saturate: setColor(300, 0, 0) stores red 44.
int set_color_of(lua_State* state, mm_color8 c_lua_screen_state::*field)
{
    c_lua_screen_state* screen = drawing_screen(state, 3, 4);
    if (screen == nullptr)
        return 0;
    mm_color8& color = screen->*field;
    color.r = script_number_to_u8(lua_tonumber(state, 1));
    color.g = script_number_to_u8(lua_tonumber(state, 2));
    color.b = script_number_to_u8(lua_tonumber(state, 3));
    // Three arguments mean opaque. An explicit nil as the fourth still counts as an argument and
    // gives alpha 0.
    color.a = lua_gettop(state) == 4 ? script_number_to_u8(lua_tonumber(state, 4)) : 255;
    return 0;
}

int set_color(lua_State* state) { return set_color_of(state, &c_lua_screen_state::color); }
int set_map_color_ocean(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_ocean); }
int set_map_color_shallows(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_shallows); }
int set_map_color_land(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_land); }
int set_map_color_grass(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_grass); }
int set_map_color_sand(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_sand); }
int set_map_color_snow(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_snow); }
int set_map_color_rock(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_rock); }
int set_map_color_gravel(lua_State* state) { return set_color_of(state, &c_lua_screen_state::map_color_gravel); }

// The draw list is tested after drawing_screen, so a script drawing in the wrong phase gets its
// error even when there is no list. The other draw functions keep this order.
int draw_line(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 4, 4);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    screen->draw_list->add_line({number_at(state, 1), number_at(state, 2)}, {number_at(state, 3), number_at(state, 4)},
                                screen->color);
    return 0;
}

int draw_circle_of(lua_State* state, bool filled)
{
    c_lua_screen_state* screen = drawing_screen(state, 3, 3);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    // Kept as a double so that the segment count comes from the script's own number; narrowing to
    // float happens only for the radius that is drawn.
    const double radius = lua_tonumber(state, 3);
    const mm_vec2 center{number_at(state, 1), number_at(state, 2)};
    const uint32_t segments = script_circle_segments(radius);
    // The sign is dropped here as in script_circle_segments: a radius of -20 draws 10 segments at
    // radius 20.
    const float r = float(std::fabs(radius));
    if (filled)
        screen->draw_list->add_circle_filled(center, r, segments, screen->color);
    else
        screen->draw_list->add_circle(center, r, segments, screen->color);
    return 0;
}

int draw_circle(lua_State* state) { return draw_circle_of(state, false); }
int draw_circle_filled(lua_State* state) { return draw_circle_of(state, true); }

int draw_rect(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 4, 4);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    // add_rect takes both x edges and then both y edges, not a corner and a size: x = 2 with width
    // 10 passes 2 and 12.
    const float x = number_at(state, 1), y = number_at(state, 2);
    screen->draw_list->add_rect(x, x + number_at(state, 3), y, y + number_at(state, 4), screen->color);
    return 0;
}

int draw_rect_filled(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 4, 4);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    // The shift of 1 is part of y before the height is added, so both edges move and the size is
    // kept: y = 5 with height 3 fills from 4 to 7.
    const float x = number_at(state, 1), y = number_at(state, 2) - 1.0f;
    screen->draw_list->add_rect_filled(x, x + number_at(state, 3), y, y + number_at(state, 4), screen->color);
    return 0;
}

int draw_triangle(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 6, 6);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    const mm_vec2 a{number_at(state, 1), number_at(state, 2)};
    const mm_vec2 b{number_at(state, 3), number_at(state, 4)};
    const mm_vec2 c{number_at(state, 5), number_at(state, 6)};
    screen->draw_list->add_line(a, b, screen->color);
    screen->draw_list->add_line(b, c, screen->color);
    // Closes the outline back to the first corner.
    screen->draw_list->add_line(c, a, screen->color);
    return 0;
}

int draw_triangle_filled(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 6, 6);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    // Each corner's y is lowered by 1, the same shift as in draw_rect_filled, so the two filled
    // shapes stay aligned with each other.
    screen->draw_list->add_triangle_filled({number_at(state, 1), number_at(state, 2) - 1.0f},
                                           {number_at(state, 3), number_at(state, 4) - 1.0f},
                                           {number_at(state, 5), number_at(state, 6) - 1.0f}, screen->color);
    return 0;
}

int draw_clear(lua_State* state)
{
    // The wide range accepts any count a Lua stack can hold, so extra arguments are ignored.
    c_lua_screen_state* screen = drawing_screen(state, 0, 1 << 30);
    if (screen == nullptr || screen->draw_list == nullptr)
        return 0;
    // When last_batch_of returns a clear batch, its colour is overwritten and nothing is added, so
    // of two such clears the later colour wins.
    c_screen_draw_batch* clear = screen->draw_list->last_batch_of(screen_draw_batch_clear);
    if (clear == nullptr)
        clear = &screen->draw_list->begin_batch(screen_draw_batch_clear);
    clear->color = screen->color;
    return 0;
}

int get_width(lua_State* state)
{
    // No null test is needed: with a minimum of 0 and a maximum beyond Lua's stack limit,
    // drawing_screen either returns the state or raises.
    c_lua_screen_state* screen = drawing_screen(state, 0, 1 << 30);
    lua_pushnumber(state, screen->width);
    return 1;
}

int get_height(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 0, 1 << 30);
    lua_pushnumber(state, screen->height);
    return 1;
}

// The text argument at `index`: strings, and numbers in their string form; else empty.
const char* text_at(lua_State* state, int index, size_t& length)
{
    length = 0;
    if (lua_type(state, index) != LUA_TSTRING && lua_type(state, index) != LUA_TNUMBER)
        return "";
    return lua_tolstring(state, index, &length);
}

// Allocates, so it must run after the last argument is read; drawn_text_at has already bounded the
// length that is cast here.
mm_string make_text(const char* bytes, size_t length)
{
    mm_string text;
    text.resize(uint32_t(length));
    if (length > 0)
        std::memcpy(text.data, bytes, length);
    return text;
}

// The text argument at `index`, no longer than a text call lays out.
const char* drawn_text_at(lua_State* state, int index, size_t& length)
{
    // Cutting the length before make_text runs means a huge script string costs no more than
    // max_text_bytes to copy.
    const char* bytes = text_at(state, index, length);
    if (length > c_screen_draw_list::max_text_bytes)
        length = c_screen_draw_list::max_text_bytes;
    return bytes;
}

int draw_text(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 3, 3);
    if (screen == nullptr || screen->draw_list == nullptr || screen->font == nullptr)
        return 0;
    // Snaps to a whole pixel and then moves back by half: 10.7 becomes 9.5, and -0.2 becomes -1.5
    // because floor rounds downward.
    const mm_vec2 position{std::floor(number_at(state, 1)) - 0.5f, std::floor(number_at(state, 2)) - 0.5f};
    size_t length = 0;
    // Converting a number to a string can raise, so this stays ahead of the copy, while no
    // mm_string exists yet.
    const char* bytes = drawn_text_at(state, 3, length);
    screen->draw_list->add_text(*screen->font, position, make_text(bytes, length), screen->color,
                                lua_limits_deadline_ns(state));
    // The copy has gone: a call stopped by the deadline ends the script's call at once.
    lua_limits_check_time(state);
    return 0;
}

int draw_text_box(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 5, 7);
    if (screen == nullptr || screen->draw_list == nullptr || screen->font == nullptr)
        return 0;
    const int count = lua_gettop(state);
    // Alignment goes by the sign of the truncated number, so 0.5 counts as 0. A missing argument
    // gives -1, whereas an explicit nil gives 0.
    const int32_t h_align = count >= 6 ? script_number_sign(lua_tonumber(state, 6)) : -1;
    const int32_t v_align = count >= 7 ? script_number_sign(lua_tonumber(state, 7)) : -1;
    // Packs both alignments into 0 to 8, horizontal first: h_align 0 and v_align 1 give 1 + 3 * 2
    // = 7, and both left out give 0.
    const uint32_t anchor = uint32_t((h_align + 1) + 3 * (v_align + 1));
    const mm_vec2 position{number_at(state, 1), number_at(state, 2)};
    const float width = number_at(state, 3);
    const float height = number_at(state, 4);
    size_t length = 0;
    const char* bytes = drawn_text_at(state, 5, length);
    // Width comes before the font and height after the position. Both are floats, so swapping them
    // would still compile.
    screen->draw_list->add_text_box(width, *screen->font, position, height, anchor, make_text(bytes, length),
                                    screen->color, lua_limits_deadline_ns(state));
    // Must stay a separate statement after add_text_box: the temporary text is destroyed by then,
    // so a long jump from here skips no destructor.
    lua_limits_check_time(state);
    return 0;
}

int draw_map(lua_State* state)
{
    c_lua_screen_state* screen = drawing_screen(state, 3, 3);
    // One map per reset of map_drawn: once it is set, further calls return before reaching the
    // callback. A call with a wrong count does not use it up.
    if (screen == nullptr || screen->map_drawn != 0)
        return 0;
    const float x = number_at(state, 1), y = number_at(state, 2), zoom = number_at(state, 3);
    if (screen->map_callback != nullptr && screen->map_context != nullptr && screen->map_target != nullptr)
    {
        // Both sides are cast first to avoid integer division: 96 by 64 gives 1.5, not 1.
        const float aspect = float(screen->width) / float(screen->height);
        // Snow is passed before sand, unlike the order of the registration table. The colour
        // pointers share one type, so a swapped pair would compile unnoticed.
        screen->map_callback(x, y, zoom, aspect, &screen->map_color_ocean, &screen->map_color_shallows,
                             &screen->map_color_land, &screen->map_color_grass, &screen->map_color_snow,
                             &screen->map_color_sand, &screen->map_color_rock, &screen->map_color_gravel,
                             screen->map_context, screen->map_target);
    }
    if (screen->draw_list != nullptr)
    {
        // The batch carries the ocean colour as it stands now, so a later setMapColorOcean does
        // not alter a map already recorded.
        c_screen_draw_batch* map = screen->draw_list->last_batch_of(screen_draw_batch_map);
        if (map == nullptr)
            map = &screen->draw_list->begin_batch(screen_draw_batch_map);
        map->color = screen->map_color_ocean;
    }
    // Set even when there was no callback or no draw list, so the call counts as this map either
    // way.
    screen->map_drawn = 1;
    return 0;
}

} // namespace

// Each name a script can call maps to its function; the null pair at the end stops registration.
const luaL_Reg microprocessor_lua_screen_functions[] = {
    {"setColor", set_color},
    {"setMapColorOcean", set_map_color_ocean},
    {"setMapColorShallows", set_map_color_shallows},
    {"setMapColorLand", set_map_color_land},
    {"setMapColorGrass", set_map_color_grass},
    {"setMapColorSand", set_map_color_sand},
    {"setMapColorSnow", set_map_color_snow},
    {"setMapColorRock", set_map_color_rock},
    {"setMapColorGravel", set_map_color_gravel},
    {"drawLine", draw_line},
    {"drawCircle", draw_circle},
    {"drawCircleF", draw_circle_filled},
    {"drawRect", draw_rect},
    {"drawRectF", draw_rect_filled},
    {"drawTriangle", draw_triangle},
    {"drawTriangleF", draw_triangle_filled},
    {"drawClear", draw_clear},
    {"getWidth", get_width},
    {"getHeight", get_height},
    {"drawText", draw_text},
    {"drawTextBox", draw_text_box},
    {"drawMap", draw_map},
    {nullptr, nullptr},
};

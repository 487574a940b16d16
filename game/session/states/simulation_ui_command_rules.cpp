/*
 * Turns selector values and typed text into the numbers, paths, positions and colours the UI
 * commands send. The functions keep no state, and missing or unreadable input falls back to a
 * fixed value, so callers need no error path.
 */
#include "game/session/states/simulation_ui_command_rules.h"

#include "engine/ui/dev_ui/mm_dev_ui_item_button.h"
#include "engine/ui/dev_ui/mm_dev_ui_item_selector.h"
#include "engine/ui/dev_ui/mm_dev_ui_style.h"

#include <charconv>
#include <cmath>

int32_t simulation_selector_value(const mm_dev_ui_item_selector* selector)
{
    if (selector == nullptr)
        return 0;
    const mm_dev_ui_selector_option* option = const_cast<mm_dev_ui_item_selector*>(selector)->selected_option();
    return option != nullptr ? option->value : 0;
}

float simulation_parse_float(const mm_string& text)
{
    const char* first = text.c_str();
    float value = 0.0f;
    // from_chars reads a leading number and ignores the rest, so "12abc" gives 12, but it skips no
    // leading space and " 5" gives 0. The isfinite test turns typed "inf" and "nan" into 0.
    const std::from_chars_result read = std::from_chars(first, first + text.length, value);
    return read.ec == std::errc() && std::isfinite(value) ? value : 0.0f;
}

int32_t simulation_parse_int(const mm_string& text)
{
    const char* first = text.c_str();
    int32_t value = 0;
    // Reading stops at the first character that fits no integer, so "3.7" gives 3. A number too
    // large for int32_t gives 0.
    const std::from_chars_result read = std::from_chars(first, first + text.length, value);
    return read.ec == std::errc() ? value : 0;
}

mm_string simulation_debug_vehicle_path(const mm_string& name, int32_t source)
{
    mm_string path(source == 1 ? "data/vehicles/" : "data/debris/");
    if (name.empty())
        return path.concat_c_string("tmp/autosave.xml");
    return path.concat(name).concat_c_string(".xml");
}

mm_vec3 simulation_creature_grid_offset(int32_t kind)
{
    // For 103 kinds n is 11 and base is -8.25. Kind 12 falls in column 1, row 1, at x and z of
    // -5.25.
    const float n = std::ceil(std::sqrt(float(simulation_creature_grid_count)));
    const float base = -0.75f * n;
    const float column = std::fmod(float(kind), n);
    // The added half keeps exact multiples of n from rounding down into the row before.
    const float row = std::floor((float(kind) + 0.5f) / n);
    return mm_vec3{base + 3.0f * column, 0.0f, base + 3.0f * row};
}

simulation_logo_place simulation_logo_placement(int32_t value)
{
    struct row
    {
        uint32_t anchor;
        float x;
        float y;
    };
    static constexpr row places[6] = {{0, 0.05f, -0.05f}, {1, 0.0f, -0.05f}, {2, -0.05f, -0.05f},
                                      {6, 0.05f, 0.05f},  {7, 0.0f, 0.05f},  {8, -0.05f, 0.05f}};
    simulation_logo_place place;
    if (value < 1 || value > 6)
        return place;
    // Value 5 reads index 4: anchor 7, x 0, y 0.05.
    const row& r = places[value - 1];
    place.shown = true;
    place.anchor = r.anchor;
    place.x = r.x;
    place.y = r.y;
    return place;
}

uint32_t simulation_logo_color(int32_t value)
{
    static constexpr uint32_t colors[4] = {0xFFB4B4B4u, 0xFF000000u, 0xFF5678C0u, 0xFFB49140u};
    // Value 3 reads 0xFF5678C0, which is red C0, green 78, blue 56.
    return value >= 1 && value <= 4 ? colors[value - 1] : 0xFFFFFFFFu;
}

/*
 * Builds a panel of labelled bars for the live state of the environment audio, which it reads
 * through two borrowed const pointers. init makes the rows once, stacked downward from the title,
 * and update then refills the bars and rewrites the global label. Both walk the sets in one shared
 * order: wind, rain, ocean. init has to run before update, which does nothing until the rows
 * exist. Either pointer may be null, and the rows it feeds then keep the look init gave them.
 */
#include "engine/ui/profilers/c_ui_audio_environment_manager_profiler.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/audio/c_audio_manager.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/profilers/c_ui_audio_environment_sound_bar.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_middle_left = 3;
constexpr float title_height = 0.05f;
constexpr float row_height = 0.05f;
constexpr float global_row_y = -0.05f;
constexpr float first_row_y = -0.12f;
// Leaves a gap of 0.005 between rows that are 0.05 tall. Rows go downward, so y falls as the row
// number rises.
constexpr float row_pitch = 0.055f;
constexpr float margin = 0.01f;
constexpr uint8_t lit = 0xff;
// Label alpha for a loop that is not playing and for the value rows: 50 of 255, about a fifth of a
// lit label.
constexpr uint8_t dim = 0x32;
constexpr mm_color8 value_color{0x32, 0x32, 0x32, 0xff};

struct set_look
{
    const char* name;
    mm_color8 color;
};
// Indexed by set number, so the order must match set_at. Position 0 must stay the wind, because
// init adds the altitude row at s == 0 and update fills it from the wind.
constexpr set_look set_looks[c_ui_audio_environment_manager_profiler::set_count] = {
    {"wind", {0x14, 0x64, 0x14, 0xff}},
    {"rain", {0x14, 0x14, 0x64, 0xff}},
    {"ocean", {0x64, 0x14, 0x14, 0xff}},
};

} // namespace

c_ui_audio_environment_manager_profiler::c_ui_audio_environment_manager_profiler(
    const c_audio_manager* shown_manager, const c_audio_environment_manager* shown_environment)
    : mm_ui_element_composite(0.03f, -0.03f, 0.8f, 1.05f, anchor_top_left, mm_color8{}),
      audio_manager(shown_manager), environment(shown_environment)
{
}

// The index must be below set_count and environment must not be null; update returns on a null
// environment before its loop gets here. The result points into the manager itself, not at a copy.
const c_audio_environment_sound_set* c_ui_audio_environment_manager_profiler::set_at(uint32_t index) const
{
    const c_audio_environment_sound_set* sets[set_count] = {&environment->wind, &environment->rain,
                                                            &environment->ocean};
    return sets[index];
}

void c_ui_audio_environment_manager_profiler::init(mm_ui_context& ctx)
{
    background_graphic = static_cast<mm_ui_element_graphic*>(
        add_leaf_child(ctx, new mm_ui_element_graphic(-margin, margin, width + 2.0f * margin, height + 2.0f * margin,
                                                      anchor_top_left, mm_color8{0, 0, 0, 0x80})));
    title = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, width, title_height, anchor_top_left, mm_color8{0x80, 0x80, 0x80, 0xff},
                                    mm_string("Environment Audio"), text_middle_left,
                                    ui_text_scale_for_height(ctx, title_height), 1.0f)));

    auto add_row = [&](float x, float y, float w, mm_color8 color, const mm_string& caption) {
        return static_cast<c_ui_audio_environment_sound_bar*>(add_leaf_child(
            ctx, new c_ui_audio_environment_sound_bar(x, y, w, row_height, anchor_top_left, color, caption)));
    };
    global_row = add_row(0.0f, global_row_y, width, mm_color8{0x96, 0x00, 0x64, 0xff}, mm_string("Global:"));

    const float half = width * 0.5f;
    uint32_t row = 0;
    // Each call takes a new row, so the outdoor and indoor bars on one line must share a single
    // call. Wind takes rows 0 to 5, rain 6 to 10 and ocean 11 to 15. Rain starts at -0.12 - 0.055
    // * 6 = -0.45, and the last row ends at -0.995, inside the panel height of 1.05.
    auto next_y = [&] { return first_row_y - row_pitch * float(row++); };
    for (uint32_t s = 0; s < set_count; ++s)
    {
        const set_look& look = set_looks[s];
        const mm_string name(look.name);
        // Both the number of outdoor loops and the offset of the indoor ones. With six loops it is
        // 3, so step 0 fills slots 0 and 3, "wind outdoor 1" beside "wind indoor 1".
        const uint32_t indoor = c_audio_environment_sound_set::indoor_low;
        for (uint32_t step = 0; step < indoor; ++step)
        {
            const float y = next_y();
            const mm_string number = mm_string::construct_format_int(int32_t(step + 1), "%u");
            loop_rows[s][step] = add_row(0.0f, y, half, look.color, name.concat_c_string(" outdoor ").concat(number));
            loop_rows[s][indoor + step] =
                add_row(half, y, half, look.color, name.concat_c_string(" indoor ").concat(number));
        }
        intensity_rows[s] = add_row(0.0f, next_y(), width, value_color, mm_string("intensity"));
        volume_rows[s] = add_row(0.0f, next_y(), width, value_color, mm_string("volume"));
        if (s == 0)
            altitude_row = add_row(0.0f, next_y(), width, value_color, mm_string("altitude"));
    }
}

void c_ui_audio_environment_manager_profiler::update(mm_ui_context& ctx)
{
    // init makes global_row together with the other rows, so this one test covers every row used
    // below.
    if (global_row == nullptr)
        return;
    if (audio_manager != nullptr)
    {
        const uint32_t playing = audio_manager->active_environment_loops;
        mm_string label = mm_string::construct_format_int(int32_t(playing), "g: %u");
        label.append(mm_string::construct_format_int(int32_t(loop_budget), " / %u"));
        global_row->set_label(ctx, label);
        // With 6 loops playing the label reads "g: 6 / 24" and the bar is a quarter full. Above
        // the budget the bar stops at full width while the label still shows the real count.
        global_row->set(ctx, float(playing) / float(loop_budget), playing != 0 ? lit : dim);
    }
    if (environment == nullptr)
        return;
    for (uint32_t s = 0; s < set_count; ++s)
    {
        const c_audio_environment_sound_set& set = *set_at(s);
        for (uint32_t i = 0; i < loop_count; ++i)
            loop_rows[s][i]->set(ctx, set.loops[i].gain, set.loops[i].playing ? lit : dim);
        intensity_rows[s]->set(ctx, set.intensity, dim);
        volume_rows[s]->set(ctx, set.volume_factor, dim);
    }
    const c_audio_environment_sound_set& wind = environment->wind;
    // Where the listener is on the wind's ramp: with a bottom of 100 and a top of 300, a height of
    // 150 gives about 0.25. The small term avoids a division by zero when both ends are equal.
    const float altitude = (wind.listener_height - wind.altitude_ramp_bottom) /
                           (wind.altitude_ramp_top - wind.altitude_ramp_bottom + 0.0001f);
    altitude_row->set(ctx, math_clamp_or_low(altitude, 0.0f, 1.0f), dim);
}

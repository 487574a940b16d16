/*
 * Lists the channels of a positional pool, one bar per channel at a fixed place. Each update
 * copies the pool's published snapshot into m_views and then works from that copy alone, building
 * a label such as "4: door" and passing it with the levels to the bar. init must have made the
 * bars first; without them, or without a pool, update does nothing.
 */
#include "engine/ui/profilers/c_ui_positional_channel_profiler.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/ui/elements/mm_ui_element_graphic.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/profilers/c_ui_channel_bar.h"
#include "engine/ui/ui_text_layout.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_middle_left = 3;
constexpr float row_height = 0.04f;
// Sixteen rows of 0.04 from here end at -0.74, inside the panel height of 0.8.
constexpr float first_row_y = -0.1f;
constexpr float title_height = 0.05f;
// The background reaches this far past every edge of the panel.
constexpr float margin = 0.01f;

} // namespace

// Under the same parent the environment audio panel ends at -0.03 - 1.05 = -1.08, so a top of
// -1.15 puts this panel below it.
c_ui_positional_channel_profiler::c_ui_positional_channel_profiler(const c_audio_positional_manager* shown_pool)
    : mm_ui_element_composite(0.03f, -1.15f, 0.8f, 0.8f, anchor_top_left, mm_color8{}), pool(shown_pool)
{
}

void c_ui_positional_channel_profiler::init(mm_ui_context& ctx)
{
    background_graphic = static_cast<mm_ui_element_graphic*>(
        add_leaf_child(ctx, new mm_ui_element_graphic(-margin, margin, width + 2.0f * margin, height + 2.0f * margin,
                                                      anchor_top_left, mm_color8{0, 0, 0, 0x80})));
    title = static_cast<mm_ui_element_text*>(add_leaf_child(
        ctx, new mm_ui_element_text(0.0f, 0.0f, width, title_height, anchor_top_left, mm_color8{0x80, 0x80, 0x80, 0xff},
                                    mm_string("Positional Channels"), text_middle_left,
                                    ui_text_scale_for_height(ctx, title_height), 1.0f)));
    for (uint32_t i = 0; i < channel_count; ++i)
        bars[i] = static_cast<c_ui_channel_bar*>(add_leaf_child(
            ctx, new c_ui_channel_bar(0.0f, first_row_y - row_height * float(i), width, row_height, anchor_top_left)));
}

mm_string c_ui_positional_channel_profiler::sound_title(const mm_string& file_name)
{
    // "sfx/door.ogg" has its slash at 3, so start is 4; the point at 8 then leaves four
    // characters, "door".
    const int32_t slash = file_name.rfind("/", 0);
    const uint32_t start = slash >= 0 ? uint32_t(slash) + 1 : 0;
    const int32_t point = file_name.rfind(".", 0);
    // A point before start belongs to a folder and must not cut the name: "v1.2/door" has its
    // point at 2 and start at 5, and stays "door".
    if (point >= 0 && uint32_t(point) >= start)
        return file_name.substr(start, point - int32_t(start));
    return file_name.substr(start);
}

void c_ui_positional_channel_profiler::update(mm_ui_context& ctx)
{
    // init fills the whole array in one loop, so the first bar stands for all of them.
    if (pool == nullptr || bars[0] == nullptr)
        return;
    // Read once before the loop, so every row of a refresh comes from the same read.
    pool->read_channel_snapshot(m_views);
    for (uint32_t i = 0; i < channel_count; ++i)
    {
        const c_audio_positional_channel_view& view = m_views[i];
        // Channels are numbered from 1 on screen.
        mm_string label = mm_string::construct_format_int(int32_t(i + 1), "%u").concat_c_string(": ");
        if (!view.occupied)
        {
            label.append(mm_string("empty"));
            // The zeros flatten the meters of a channel that has emptied, whatever its view still
            // holds in the other fields.
            bars[i]->set(ctx, label, false, 0.0f, 0.0f, 0.0f);
            continue;
        }
        label.append(sound_title(view.file_name));
        bars[i]->set(ctx, label, true, view.gain, view.pitch, view.audibility);
    }
}

#pragma once

#include "engine/audio/c_audio_positional_channel_snapshot.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/ui/mm_ui_element_composite.h"

class c_audio_positional_manager;
class c_ui_channel_bar;
class mm_ui_element_graphic;
class mm_ui_element_text;

// The developer panel "Positional Channels": one row per channel of a positional pool with
// the sound on it and its gain, pitch and audibility. It reads only the copy of the
// channels the pool publishes, never the pool's records, which the pool's thread changes
// and frees while the panel refreshes on the main thread.
class c_ui_positional_channel_profiler : public mm_ui_element_composite
{
public:
    static constexpr uint32_t channel_count = audio_positional_channel_count;

    const c_audio_positional_manager* pool = nullptr;
    mm_ui_element_graphic* background_graphic = nullptr;
    mm_ui_element_text* title = nullptr;
    c_ui_channel_bar* bars[channel_count] = {};

    explicit c_ui_positional_channel_profiler(const c_audio_positional_manager* shown_pool);

    // The background, the title and the sixteen rows, all empty.
    void init(mm_ui_context& ctx) override;

    using mm_ui_element_composite::update;
    // Shows the channels as the pool last published them. The owner calls it at most once
    // per UI step.
    void update(mm_ui_context& ctx);

    // The file name without its folder (up to the last "/") and its extension (from the
    // last "." after that); a name without either keeps what it has.
    static mm_string sound_title(const mm_string& file_name);

private:
    // The channels as last read from the pool; their names keep their blocks between
    // refreshes.
    c_audio_positional_channel_view m_views[channel_count];
};

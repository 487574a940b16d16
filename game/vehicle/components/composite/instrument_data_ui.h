#pragma once

#include "engine/templates/mm_queue.h"
#include "engine/ui/widgets/properties/c_ui_properties_element.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"

class c_ui_element_list_container;

// The rows of one instrument below its "Type" row: what the type needs (range, mode,
// direction, channel). Every commit passes on to the rows; when the type changed since the
// rows were built they are built again, so a new type's rows show in the same frame.
class c_scene_vehicle_component_composite::instrument_data_ui : public c_ui_properties_element
{
public:
    static constexpr float row_height = 0.075f;
    static constexpr float row_spacing = 0.025f;

    // Not owned: the block's instrument, which outlives the panel.
    instrument_data* instrument = nullptr;
    // The type the rows were built for.
    uint32_t built_type = 0;
    // Holds (and owns) the rows.
    c_ui_element_list_container* container = nullptr;
    mm_queue<c_ui_properties_element*> rows;

    explicit instrument_data_ui(instrument_data* edited) : instrument(edited) {}

    void init(mm_ui_context& ctx) override;
    void commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio) override;

private:
    void build_rows(mm_ui_context& ctx);
    // Sized, placed in the container and listed.
    template <class R>
    R* add_row(mm_ui_context& ctx, R* row);
};

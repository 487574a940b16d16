/*
 * Shows the property rows for one instrument of a composite panel and swaps them when its type
 * changes. init makes the list container and fills it; commit_value lets the rows commit first,
 * then compares the instrument's type with built_type and rebuilds on a difference. Rows are bound
 * straight to the instrument's own fields, so no copy has to be kept in step. The container owns
 * the rows while the rows list holds the same pointers for the commit pass, so the two are cleared
 * and filled together.
 */
#include "game/vehicle/components/composite/instrument_data_ui.h"

#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_dropdown_list.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_text_float.h"

#include <string>

using instrument_ui = c_scene_vehicle_component_composite::instrument_data_ui;

namespace
{

// One choice of a selector: the byte stored in the instrument and the text shown for it.
// instrument_data::serialise writes these bytes to files, so renumbering a table changes what
// saved panels mean.
struct option
{
    uint8_t value;
    const char* label;
};

constexpr option push_toggle[] = {{0, "Push"}, {1, "Toggle"}};
constexpr option orientations[] = {{0, "Vertical"}, {1, "Horizontal"}};
constexpr option backlight_modes[] = {{0, "Always"}, {1, "Backlight Signal"}};
constexpr option number_or_on_off[] = {{0, "Number"}, {1, "On/Off"}};
constexpr option bits_or_on_off[] = {{0, "Number (bits)"}, {1, "On/Off"}};
// rot holds one of these for arrow buttons and bars but an entry of orientations for a gauge, so 1
// is Right or Horizontal depending on the type. Reading a retired arrow button uses this numbering
// too: old type 9 becomes type 8 with rot 2, Down.
constexpr option directions[] = {{0, "Up"}, {1, "Right"}, {2, "Down"}, {3, "Left"}};

} // namespace

// Hands the row back in its own type so the caller can go on to fill its picker.
template <class R>
R* instrument_ui::add_row(mm_ui_context& ctx, R* row)
{
    row->width = width;
    row->height = row_height;
    container->add_element(ctx, row);
    rows.push_back(row);
    return row;
}

void instrument_ui::init(mm_ui_context& ctx)
{
    container = add_child(ctx, new c_ui_element_list_container(0.0f, 0.0f, width, 0, row_spacing));
    built_type = instrument != nullptr ? uint32_t(instrument->type) : 0;
    build_rows(ctx);
    container->layout(ctx);
    height = container->height;
}

void instrument_ui::build_rows(mm_ui_context& ctx)
{
    // build_rows must not run while rows is being walked: the container owns the elements, so
    // pointers left in the list are not to be followed after this call.
    container->clear(ctx);
    rows.clear();
    if (instrument == nullptr)
        return;
    instrument_data& edited = *instrument;

    auto selector = [&](const char* label, uint8_t* bound, const option* first, const option* last) {
        auto* row = add_row(ctx, new c_ui_properties_element_selector<unsigned char>(mm_string(label), bound));
        for (const option* o = first; o != last; ++o)
            row->picker->add_option(ctx, o->value, mm_string(o->label));
        // Set after the options are in, so the value has entries to match.
        row->picker->set_value(*bound, true);
    };
    auto range = [&]() {
        for (auto [label, bound] : {std::pair{"Min Value", &edited.min}, std::pair{"Max Value", &edited.max}})
        {
            auto* row = new c_ui_properties_element_text_float;
            row->label = mm_string(label);
            row->bound = bound;
            add_row(ctx, row);
        }
    };
    auto channel = [&](const char* label) {
        auto* row = add_row(ctx, new c_ui_properties_element_dropdown_list<unsigned char>(mm_string(label),
                                                                                           &edited.channel));
        // The list counts from 1 and the byte from 0, so byte 4 is listed as 5.
        for (uint32_t i = 0; i < c_vehicle_logic_data_composite::channel_count; ++i)
            row->picker->add_option(ctx, uint8_t(i), mm_string(std::to_string(i + 1).c_str()));
        // A byte above 31 from a file shows (and keeps, once committed) the channel the
        // block actually uses, rather than falling back to the first.
        row->picker->set_value(ctx, uint8_t(edited.channel_index()));
    };

    switch (edited.type)
    {
    case instrument_dial:
        range();
        channel("Channel In (number)");
        break;
    case instrument_indicator:
        channel("Channel In (on/off)");
        break;
    case instrument_button:
        selector("Mode", &edited.mode, std::begin(push_toggle), std::end(push_toggle));
        channel("Channel Out (on/off)");
        break;
    case instrument_gauge:
        selector("Orientation", &edited.rot, std::begin(orientations), std::end(orientations));
        range();
        channel("Channel In (number)");
        break;
    case instrument_seven_segment:
        selector("Backlight Mode", &edited.mode, std::begin(backlight_modes), std::end(backlight_modes));
        selector("Display Mode", &edited.mode2, std::begin(number_or_on_off), std::end(number_or_on_off));
        channel("Channel In");
        break;
    case instrument_arrow_button:
        selector("Direction", &edited.rot, std::begin(directions), std::end(directions));
        selector("Mode", &edited.mode, std::begin(push_toggle), std::end(push_toggle));
        channel("Channel Out (on/off)");
        break;
    case instrument_flip_switch:
        channel("Channel Out (on/off)");
        break;
    case instrument_radial_segment:
        selector("Display Mode", &edited.mode2, std::begin(bits_or_on_off), std::end(bits_or_on_off));
        channel("Channel In");
        break;
    case instrument_bar_segment:
        selector("Direction", &edited.rot, std::begin(directions), std::end(directions));
        selector("Display Mode", &edited.mode2, std::begin(bits_or_on_off), std::end(bits_or_on_off));
        channel("Channel In");
        break;
    default:
        break;
    }
}

void instrument_ui::commit_value(mm_platform& platform, mm_ui_context& ctx, c_audio_manager* audio)
{
    if (container == nullptr)
        return;
    // The rebuild waits until this loop is over because build_rows empties the list being walked.
    // Rows built below get their first commit on the next call.
    for (c_ui_properties_element* row : rows)
        row->commit_value(platform, ctx, audio);
    if (instrument != nullptr && uint32_t(instrument->type) != built_type)
    {
        built_type = uint32_t(instrument->type);
        build_rows(ctx);
    }
    // Done on every commit, not only after a rebuild, so height follows the container's current
    // size.
    container->layout(ctx);
    height = container->height;
}

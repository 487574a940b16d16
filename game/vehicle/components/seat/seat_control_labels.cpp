#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

#include "engine/ui/ui_action_bindings.h"

#include <string>

// The texts that name a seat's controls in the panel and on the seated player's screen.
// Actions are written "$[name]" and show as their key bindings.

namespace
{

// Axes 1 to 4 are driven by key pairs; the others only by scripts and logic.
const char* const axis_key_pairs[c_scene_vehicle_component_seat::trimmed_axis_count] = {
    "[$[action_left]]/[$[action_right]]",
    "[$[action_up]]/[$[action_down]]",
    "[$[action_pedal_left]]/[$[action_pedal_right]]",
    "[$[action_throttle_up]]/[$[action_throttle_down]]",
};
// Only hotkeys 1 to 6 have key bindings of their own.
constexpr uint32_t bound_hotkey_count = 6;

mm_string text(const std::string& value)
{
    return mm_string(value.c_str());
}

mm_string expanded(const std::string& value)
{
    return ui_expand_action_bindings(text(value));
}

mm_string joined(const mm_string& prefix, const mm_string& label)
{
    mm_string out = prefix;
    out.append(label);
    return out;
}

} // namespace

mm_string c_scene_vehicle_component_seat::axis_property_label(uint32_t i) const
{
    const std::string name = "Axis " + std::to_string(i + 1);
    if (i < trimmed_axis_count)
        return expanded(name + " " + axis_key_pairs[i]);
    return text(name);
}

mm_string c_scene_vehicle_component_seat::hotkey_property_label(uint32_t i) const
{
    return joined(text("Hotkey " + std::to_string(i + 1)),
                  expanded(" [$[action_hotkey_" + std::to_string(i + 1) + "]]"));
}

mm_string c_scene_vehicle_component_seat::axis_hud_label(uint32_t i, bool generic) const
{
    if (i >= axis_count || controls().axis_labels[i].length == 0)
        return mm_string();
    const mm_string& label = controls().axis_labels[i];
    if (generic || i >= trimmed_axis_count)
        return joined(text("[axis " + std::to_string(i + 1) + "]  "), label);
    return joined(expanded(std::string(axis_key_pairs[i]) + " "), label);
}

mm_string c_scene_vehicle_component_seat::trigger_hud_label(bool generic) const
{
    const mm_string& label = controls().trigger_label;
    if (label.length == 0)
        return mm_string();
    return joined(generic ? text("[Trigger] ") : expanded("[$[action_trigger]] "), label);
}

mm_string c_scene_vehicle_component_seat::hotkey_hud_label(uint32_t i, bool generic) const
{
    if (i >= hotkey_count || controls().hotkey_labels[i].length == 0)
        return mm_string();
    const mm_string& label = controls().hotkey_labels[i];
    if (generic || i >= bound_hotkey_count)
        return joined(text("[Button " + std::to_string(i + 1) + "] "), label);
    return joined(expanded("[$[action_hotkey_" + std::to_string(i + 1) + "]] "), label);
}

/*
 * Keeps two things in the simulation state up to date from logic events: the map picture with its
 * labels, and the list of script popups. A whole picture is taken over from its event, while extra
 * labels are copied and added to the picture held. Popups live both in the UI tree and in the
 * state's list, so creating and removing them has to touch both. Kinds without a case here return
 * false.
 */
#include "game/session/states/c_game_state_simulation.h"

#include "engine/platform/mm_platform.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_create_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_remove_popup.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_popup.h"
#include "game/session/events/simulation_logic_events.h"
#include "game/session/map/c_event_logic_to_game_remove_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_label_render_data.h"
#include "game/session/map/c_event_logic_to_game_set_map_render_data.h"
#include "game/session/map/c_map_render_data.h"
#include "game/session/ui/c_ui_tutorial_popup_interface.h"

namespace
{

// The label's value that holds the id scripts remove it by.
constexpr uint32_t label_id_value = 0;

// Lays a label out anew for the map's drawing, with the UI's font and manager.
void lay_out_label(c_game_state_simulation& state, map_label_text& label)
{
    label.lay_out(state.ui.ctx.font.get(), state.ui.ctx.resources);
}

// Returns the first match in list order. Ids need not be unique, since case 65 adds a popup
// without looking for an existing one; the oldest of that id is then the one case 63 updates.
c_ui_tutorial_popup_interface* find_popup(c_game_state_simulation& state, uint32_t id)
{
    for (c_ui_tutorial_popup_interface* popup : state.popups)
        if (popup->popup_id == id)
            return popup;
    return nullptr;
}

// A screen-sized popup under the HUD root, listed last.
c_ui_tutorial_popup_interface* create_popup(c_game_state_simulation& state, mm_platform& platform, uint32_t id)
{
    // The size is two units high and scaled by the aspect in width: an aspect of 1.5 gives 3 by 2.
    auto* popup = new c_ui_tutorial_popup_interface(0.0f, 0.0f, &state.ui.ctx, 2.0f * platform.aspect, 2.0f);
    popup->popup_id = id;
    // The popup is entered in the UI tree and in state.popups. Case 64 undoes both, and a popup
    // left in just one of them would be drawn without being found, or found after it is gone.
    state.ui.add_leaf_child(state.ui.ctx, popup);
    state.popups.push_back(popup);
    return popup;
}

void remove_labels(c_map_render_data& data, int32_t id)
{
    map_label_lists& lists = data.labels;
    // Walks from the end, because erasing entry i shifts only entries already visited. With three
    // labels i runs 2, 1, 0; with none the body never runs. The walk does not stop at a match, so
    // every label with the id goes.
    for (uint32_t i = lists.label_texts.size(); i-- > 0;)
    {
        map_label_text* label = lists.label_texts.get(i);
        if (int32_t(label->values[label_id_value]) != id)
            continue;
        // The label is freed through the pointer read above, and its entry is erased after that;
        // erasing first would leave i pointing at a different label. The marker at the same index
        // is treated as its partner.
        delete label;
        lists.label_texts.erase(i);
        // The host's two lists need not be equally long: only an existing marker goes.
        if (i < lists.markers.size())
        {
            delete lists.markers.get(i);
            lists.markers.erase(i);
        }
    }
}

} // namespace

bool simulation_apply_map_and_popup_event(c_game_state_simulation& state, mm_platform& platform,
                                          c_event_logic_to_game& event)
{
    switch (event.get_type())
    {
    case 50: {
        // Cast to a non-const reference, unlike the other cases, because the event's pointer is
        // taken out of it.
        auto& e = static_cast<c_event_logic_to_game_set_map_render_data&>(event);
        delete state.map_render_data;
        state.map_render_data = e.data;
        // Ownership moves from the event to the state: the old picture is deleted, the new one
        // adopted, and the event's pointer cleared so that the two do not hold the same object. An
        // event with null data just removes the current picture.
        e.data = nullptr;
        if (state.map_render_data != nullptr)
            state.map_render_data->lay_out_labels(state.ui.ctx.font.get(), state.ui.ctx.resources);
        return true;
    }
    case 51: {
        const auto& e = static_cast<const c_event_logic_to_game_set_map_label_render_data&>(event);
        if (e.data == nullptr)
            return true;
        // Labels can come before any picture has, so an empty one is made to hold them.
        if (state.map_render_data == nullptr)
            state.map_render_data = new c_map_render_data;
        map_label_lists& target = state.map_render_data->labels;
        // Markers and texts are copied, so the event keeps its own. They are appended without a
        // check for duplicates: the same labels sent twice are held twice, and removal by id takes
        // both.
        for (const map_label_marker* marker : e.data->labels.markers)
            target.markers.push_back(new map_label_marker(*marker));
        for (const map_label_text* label : e.data->labels.label_texts)
        {
            auto* copy = new map_label_text(*label);
            // The layout is done on the copy, which is the one that gets drawn; the event's label
            // is const and stays as it came.
            lay_out_label(state, *copy);
            target.label_texts.push_back(copy);
        }
        return true;
    }
    case 52:
        if (state.map_render_data != nullptr)
            remove_labels(*state.map_render_data,
                          static_cast<const c_event_logic_to_game_remove_map_label_render_data&>(event).label_id);
        return true;
    case 63: {
        const popup_ui_data& data = static_cast<const c_event_logic_to_game_set_popup&>(event).data;
        c_ui_tutorial_popup_interface* popup = find_popup(state, uint32_t(data.popup_id));
        // The id decides between updating and creating, so a script can send the same event again
        // and again and still have one popup.
        if (popup == nullptr)
            popup = create_popup(state, platform, uint32_t(data.popup_id));
        popup->apply(data);
        return true;
    }
    case 64: {
        const uint32_t id = uint32_t(static_cast<const c_event_logic_to_game_remove_popup&>(event).popup_id);
        // Removes every popup with the id, going backwards so that erasing does not skip an entry.
        for (uint32_t i = state.popups.size(); i-- > 0;)
        {
            c_ui_tutorial_popup_interface* popup = state.popups.get(i);
            if (popup->popup_id != id)
                continue;
            // Taken off the list before the UI drops it, so state.popups never refers to a popup
            // that has already been removed.
            state.popups.erase(i);
            state.ui.remove_child(state.ui.ctx, popup);
        }
        return true;
    }
    case 65: {
        c_ui_tutorial_popup_interface* popup = create_popup(
            state, platform, uint32_t(static_cast<const c_event_logic_to_game_create_popup&>(event).popup_id));
        // Set only on this path; a popup created by case 63 gets its settings from apply instead.
        popup->world_flag = 0;
        return true;
    }
    default:
        return false;
    }
}

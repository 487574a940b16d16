/*
 * Creates server-to-client events and puts small fixed contents into their lists and byte buffers.
 * make_filled_event lets a new event read itself from a stream of 1-bytes, then passes it to
 * fill_world_event_collections. That step tries the event's kind against the types it knows, and
 * an event matching none of them passes through unchanged. The read has to come first, because the
 * filling replaces whatever lists and buffers the read left behind.
 */
#include "support/filled_world_events.h"

#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/events/server_to_client_events_map.h"
#include "engine/net/events/server_to_client_events_motion_state.h"
#include "engine/net/events/server_to_client_events_world.h"

#include "support/document_text.h"

namespace
{

// The kind tag decides the cast, so a null result means "another type" and the callers use it
// directly as their condition.
template <class event_t>
event_t* as(c_server_to_client_event& event)
{
    return event.kind == event_t::event_kind ? static_cast<event_t*>(&event) : nullptr;
}

} // namespace

// Lists are cleared before they are filled and buffers are assigned whole, so a second call on the
// same event gives the same contents and not twice as many.
void fill_world_event_collections(c_server_to_client_event& event)
{
    if (auto* e = as<c_server_to_client_event_initialise_island_positions>(event))
    {
        e->islands.clear();
        *e->islands.emplace_back() = {-3, 4, -12.0f, 16.0f, -7.0f};
    }
    if (auto* e = as<c_server_to_client_event_initialise_map_data>(event))
    {
        e->records.clear();
        map_data_record* record = e->records.emplace_back();
        record->name = mm_string("reef");
        record->value_a = 2;
        *record->points_b.emplace_back() = {1.5, -2.0, 3.0};
        record->flag = true;
        map_data_label* label = record->labels.emplace_back();
        label->text = mm_string("north");
        label->type = 4;
        map_data_point* marker = record->markers.emplace_back();
        marker->value = 9;
        e->pairs.clear();
        *e->pairs.emplace_back() = {-1, 5};
    }
    if (auto* e = as<c_server_to_client_event_set_map_label>(event))
    {
        e->labels.clear();
        map_label* label = e->labels.emplace_back();
        label->name = mm_string("harbour");
        label->label_type = 12;
        label->ui_id = 40;
    }
    if (auto* e = as<c_server_to_client_event_set_unlocked_research>(event))
    {
        e->research_ids.clear();
        *e->research_ids.emplace_back() = 3;
        *e->research_ids.emplace_back() = 0xFFFFFFFFu;
    }
    if (auto* e = as<c_server_to_client_event_give_rewards>(event))
    {
        e->rewards.clear();
        c_reward* reward = e->rewards.emplace_back();
        reward->name = mm_string("hull_block");
        reward->amount = 6;
        reward->kind = 2;
    }
    if (auto* e = as<c_server_to_client_event_set_vehicle_body_motion_state>(event))
    {
        // One body for each of three modes. The positions are exact binary fractions, so they come
        // through a narrowing to float unchanged.
        e->bodies.clear();
        body_motion_element* full = e->bodies.emplace_back();
        full->mode = body_motion_element::mode_full;
        full->position = {1000.125, -2.5, 3.0};
        body_motion_element* compact = e->bodies.emplace_back();
        compact->mode = body_motion_element::mode_compact;
        // Four halves have squares that add up to 1, so the rotation has unit length.
        compact->rotation = {0.5f, 0.5f, 0.5f, 0.5f};
        compact->position = {0.25, 1.0, -4.0};
        e->bodies.emplace_back()->mode = 3;
    }
    if (auto* e = as<c_server_to_client_event_load_tree_states>(event))
        e->tree_states = buffer_of({1, 2, 3});
    if (auto* e = as<c_server_to_client_event_load_oil_spill_states>(event))
        e->oil_spill_states = buffer_of({4});
    if (auto* e = as<c_server_to_client_event_load_env_state>(event))
    {
        // Each buffer repeats a byte value of its own, so two buffers swapped on the way can be
        // told apart.
        e->env_data = buffer_of({1});
        e->ropes = buffer_of({2, 2});
        e->fish = buffer_of({3});
        e->volcanoes = buffer_of({4});
        e->minerals = buffer_of({5});
        e->oil_spills = buffer_of({6, 6, 6});
    }
    if (auto* e = as<c_server_to_client_event_update_tile_state>(event))
        e->state_delta = buffer_of({7, 8});
    // The three document events share a base. Casting to it gives the list one element type, and a
    // null from a kind that does not match stays null and is skipped.
    for (server_to_client_object_document* e :
         {static_cast<server_to_client_object_document*>(as<c_server_to_client_event_add_object>(event)),
          static_cast<server_to_client_object_document*>(as<c_server_to_client_event_update_object>(event)),
          static_cast<server_to_client_object_document*>(as<c_server_to_client_event_sync_object_physics>(event))})
        if (e)
            e->document = buffer_of({9, 9});
}

c_server_to_client_event* make_filled_event(uint32_t kind)
{
    c_server_to_client_event* event = server_to_client_event_create(kind);
    // Two bytes of 1 make 0x0101 = 257 in either byte order, and four make 16843009.
    stream_reading in(std::vector<uint8_t>(4096, 1));
    event->serialise(in.stream);
    fill_world_event_collections(*event);
    return event;
}

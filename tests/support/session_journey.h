#pragma once

#include "engine/platform/mm_platform_base.h"
#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/session_tick_game_to_logic_events.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/states/session_logic_tick.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "tests/support/journey_boat.h"
#include "tests/support/journey_world.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The journey's world started as the session starts it: the session logic's setup on a fresh
// world, then per server tick the session tick and the host's replication inside the host's
// updates. The logic's events for the main thread are kept for the test to read.
class session_journey
{
public:
    explicit session_journey(std::string boat_path = journey_boat_path()) : journey(platform, std::move(boat_path))
    {
        platform.audio.init();
    }

    ~session_journey()
    {
        // The world tells the scripts of its end, so the logic that holds them goes after it.
        journey.release();
        logic.reset();
    }

    session_journey(const session_journey&) = delete;
    session_journey& operator=(const session_journey&) = delete;

    // A fresh world set up by the session logic for the custom game as it stands.
    void setup()
    {
        journey.release();
        logic.reset();
        journey.network_tick = 0;
        journey.build();
        logic = std::make_unique<c_game_state_logic>(journey.scene.get());
        logic->setup(platform, *journey.session, journey.application, journey.resources, events);
    }

    // One server tick of the single-player host. The player's place follows its character, as
    // the character's own tick will keep it.
    void tick()
    {
        if (journey.scene != nullptr && journey.player_peer != nullptr)
            if (c_scene_object_character* character = journey.scene->get_focus_character())
                journey.player_peer->position = math_mat4_f64_translation(character->transform);
        if (journey.scene != nullptr)
            journey.draw_perches_from_one_seed();
        journey.open_updates();
        // The main thread's events first, as the server tick drains them before the session tick.
        session_tick_game_to_logic_events(*logic, platform, *journey.session, journey.resources, events,
                                          &journey.application, 1, game_to_logic);
        session_logic_tick(*logic, platform, *journey.session, journey.resources, events, &journey.application);
        journey.replicate();
        if (before_updates_close)
            before_updates_close();
        journey.close_updates();
    }

    // The player sits down in the boat's seat as the host's seat event seats it (the record
    // names the seat, so the character's reconciliation keeps it there); whether it sits.
    bool seat_player_in_boat()
    {
        c_scene& world = *journey.scene;
        c_scene_object_character* character = world.get_focus_character();
        c_scene_vehicle_component_seat* seat = journey.boat_seat();
        if (character == nullptr || seat == nullptr || world.focus_object == nullptr)
            return false;
        const c_vehicle_attachment at = vehicle_attachment_of(*seat);
        logic->apply_attach_character_to_seat(journey.session.get(), &events, world.focus_object->id, at.vehicle_id,
                                              at.body_index, at.voxel_position);
        return character->seat == seat;
    }

    // The player's held input as the host's input-button event leaves it on the player's
    // character (`bit` of the character's action bits): the character's tick turns it into
    // its seat's controls.
    void hold_input(uint32_t bit, bool held)
    {
        if (c_scene_object_character* character = journey.scene->get_focus_character())
            math_bits128_set(character->input.action_bits, bit, held);
    }

    // Ticks until `done` holds, at most `limit` ticks; whether it does.
    template <class done_t>
    bool tick_until(done_t&& done, uint32_t limit)
    {
        return journey_world::ticked_until([this] { tick(); }, done, limit);
    }

    // The events posted since the last call, oldest first.
    std::vector<std::unique_ptr<c_event_logic_to_game>> take_events()
    {
        std::vector<std::unique_ptr<c_event_logic_to_game>> taken;
        c_event_logic_to_game* event = nullptr;
        // The queue deletes what the holder keeps: each event is handed over at once.
        while (events.try_pop(event))
        {
            taken.emplace_back(event);
            event = nullptr;
        }
        return taken;
    }

    // The events of the kind among `taken`, as that class.
    template <class event_t>
    static std::vector<const event_t*> of_kind(const std::vector<std::unique_ptr<c_event_logic_to_game>>& taken)
    {
        std::vector<const event_t*> found;
        for (const auto& event : taken)
            if (event->get_type() == event_t::event_kind)
                found.push_back(static_cast<const event_t*>(event.get()));
        return found;
    }

    mm_platform_base platform;
    journey_world journey;
    c_event_logic_to_game_queue events;
    // What the main thread posts; each tick drains it first.
    c_event_game_to_logic_queue game_to_logic;
    std::unique_ptr<c_game_state_logic> logic;

    // Set by a test: runs at the end of each tick while the players' updates of the tick are
    // still open, so it can read what the tick sent them.
    std::function<void()> before_updates_close;
};

/*
 * Turns script callbacks into plain records that a test can compare. The overrides pack their
 * arguments into a call and pass it to record, the seat callbacks by way of record_seat; record
 * appends it and then runs the test's hook. Tests read the result from the list itself, filtered
 * by name, or as printed lines. The list grows until the test clears it.
 */
#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/addons/c_script_operators_base.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The scripts as the session's tests see them: every callback the world raises, in order,
// with its numbers and its text. `on_call` (when set) runs at each callback, for tests that
// look at the world at that moment. Callbacks it does not record do nothing.
class test_recording_script_dispatch final : public c_script_operators_base
{
public:
    // One callback: the arguments that are numbers go to values in the order the override lists
    // them, and names or messages go to text.
    struct call
    {
        std::string name;
        // Ids, flags and coordinates share one type so that calls of different shapes fit one
        // list. 32-bit ids are exact in a double, and a bool becomes 1 or 0.
        std::vector<double> values;
        std::string text;
    };

    void dispatch_on_destroy() override { record({"onDestroy", {}, {}}); }
    void dispatch_on_vehicle_despawn(uint32_t vehicle_id, uint16_t peer_id) override
    {
        record({"onVehicleDespawn", {double(vehicle_id), double(peer_id)}, {}});
    }
    void dispatch_on_vehicle_spawn(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position,
                                   int32_t cost) override
    {
        // The position is spread over three values between the ids and the cost. Vehicle 7 of peer
        // 0 at (10, 2.5, -4) with cost 300 prints as "onVehicleSpawn 7 0 10 2.500000 -4 300".
        record({"onVehicleSpawn",
                {double(vehicle_id), double(peer_id), position.x, position.y, position.z, double(cost)},
                {}});
    }
    void dispatch_on_vehicle_teleport(uint32_t vehicle_id, uint16_t peer_id, const mm_vec3_f64& position) override
    {
        record({"onVehicleTeleport", {double(vehicle_id), double(peer_id), position.x, position.y, position.z}, {}});
    }
    void dispatch_on_player_sit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onPlayerSit", peer_id, vehicle_id, seat_name);
    }
    void dispatch_on_player_unsit(uint16_t peer_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onPlayerUnsit", peer_id, vehicle_id, seat_name);
    }
    void dispatch_on_character_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onCharacterSit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_character_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onCharacterUnsit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_creature_sit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onCreatureSit", object_id, vehicle_id, seat_name);
    }
    void dispatch_on_creature_unsit(uint32_t object_id, uint32_t vehicle_id, const mm_string& seat_name) override
    {
        record_seat("onCreatureUnsit", object_id, vehicle_id, seat_name);
    }

    void dispatch_on_tsunami(const mm_mat4_f64& transform, float magnitude) override
    {
        // Only the position is kept from the transform; its rotation does not reach the record.
        const mm_vec3_f64 at = math_mat4_f64_translation(transform);
        record({"onTsunami", {at.x, at.y, at.z, double(magnitude)}, {}});
    }
    void dispatch_on_player_die(uint64_t steam_id, const mm_string& name, uint16_t peer_id, bool is_admin,
                                bool is_authorised) override
    {
        // The name's pointer may be null, and a std::string must not be built from null, so null
        // is recorded as empty text.
        const char* text = name.c_str();
        // A double holds whole numbers exactly only up to 2^53, so a larger steam id may be
        // rounded. Compare it with double(id), not with the 64-bit integer.
        record({"onPlayerDie", {double(steam_id), double(peer_id), double(is_admin), double(is_authorised)},
                text != nullptr ? text : ""});
    }
    void dispatch_on_equipment_pickup(uint32_t character_id, uint32_t object_id, uint32_t item_type) override
    {
        record({"onEquipmentPickup", {double(character_id), double(object_id), double(item_type)}, {}});
    }
    void dispatch_on_equipment_drop(uint32_t character_id, uint32_t object_id, uint32_t item_type) override
    {
        record({"onEquipmentDrop", {double(character_id), double(object_id), double(item_type)}, {}});
    }

    void dispatch_on_chat_message(uint16_t peer_id, const mm_string& sender_name, const mm_string& message) override
    {
        const char* name = sender_name.c_str();
        const char* text = message.c_str();
        // Sender and message are joined into one text, "Ann: hello" for example. The separator is
        // there even when both are empty, which gives ": ".
        record({"onChatMessage", {double(peer_id)},
                std::string(name != nullptr ? name : "") + ": " + (text != nullptr ? text : "")});
    }
    void dispatch_on_custom_command(const mm_string& message, uint16_t peer_id, bool is_admin, bool is_auth) override
    {
        const char* text = message.c_str();
        record({"onCustomCommand", {double(peer_id), double(is_admin), double(is_auth)}, text != nullptr ? text : ""});
    }
    void dispatch_on_meteor(const mm_mat4_f64& transform, float magnitude) override
    {
        const mm_vec3_f64 at = math_mat4_f64_translation(transform);
        record({"onMeteor", {at.x, at.y, at.z, double(magnitude)}, {}});
    }

    // The recorded calls of that name, in order.
    std::vector<call> named(const std::string& name) const
    {
        // The matches are copies, so they stay valid when later callbacks make the list
        // reallocate.
        std::vector<call> found;
        for (const call& recorded : calls)
            if (recorded.name == name)
                found.push_back(recorded);
        return found;
    }

    // Each call as one line: its name, its numbers (whole ones without a fraction) and its
    // text ("onCharacterSit 12 7 Seat").
    std::vector<std::string> lines() const
    {
        std::vector<std::string> written;
        for (const call& recorded : calls)
        {
            std::string line = recorded.name;
            // A value that survives the trip through int64_t prints as an integer, others with the
            // six decimals of std::to_string: 12.0 gives "12" and 0.5 gives "0.500000". The cast
            // needs values within the range of int64_t.
            for (double value : recorded.values)
                line += " " + (value == double(int64_t(value)) ? std::to_string(int64_t(value)) : std::to_string(value));
            // Without this check a call with no text would end in a space, and "onDestroy" would
            // not match its line.
            if (!recorded.text.empty())
                line += " " + recorded.text;
            written.push_back(line);
        }
        return written;
    }

    std::vector<call> calls;
    std::function<void()> on_call;

private:
    void record(call made)
    {
        // The call is stored before the hook runs, so the hook finds it at calls.back(). If the
        // hook causes a further recorded callback, that one is appended after this and runs the
        // hook again, so such a hook must stop by itself.
        calls.push_back(std::move(made));
        if (on_call)
            on_call();
    }
    // Shared by the sit and unsit callbacks: the first number is whoever sits, a peer id for
    // players and an object id for characters and creatures, and the second is the vehicle.
    void record_seat(const char* name, uint32_t id, uint32_t vehicle_id, const mm_string& seat_name)
    {
        const char* text = seat_name.c_str();
        record({name, {double(id), double(vehicle_id)}, text != nullptr ? text : ""});
    }
};

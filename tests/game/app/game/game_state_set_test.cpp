#include "engine/audio/c_audio_environment_manager.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_resource_manager.h"
#include "game/app/game/game_state_set.h"
#include "game/services/c_application_data.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/states/c_game_state.h"
#include "game/world/scene/c_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Notes when it was created, with what, and whether the shared resources were asked for by
// then; counts its deletion.
class state_set_recording_state final : public c_game_state
{
public:
    // Keeps references to the vector, the counter and the shared resources, so all three have to
    // outlive the state. The destructor still writes to the counter.
    state_set_recording_state(std::vector<uint32_t>& created_in, uint32_t& deleted_in, uint32_t index_in,
                              const c_render_shared_resources& shared_in)
        : created(created_in), deleted(deleted_in), index(index_in), shared(shared_in)
    {
    }
    ~state_set_recording_state() override { ++deleted; }

    void create(mm_platform& platform, mm_resource_manager& resources, c_application_data& data,
                c_audio_environment_manager& audio_environment, c_scene& scene,
                c_event_logic_to_game_queue& logic_to_game) override
    {
        created.push_back(index);
        // Starts as true and turns false at the first empty handle, so it holds only if every
        // shared texture had been asked for before this call.
        shared_requested = true;
        for (const c_resource_handle& texture : shared.textures)
            shared_requested = shared_requested && !texture.empty();
        // Addresses, not copies: the test checks that the very same objects arrive, in the order
        // of the parameters.
        arguments = {&platform, &resources, &data, &audio_environment, &scene, &logic_to_game};
    }

    std::vector<uint32_t>& created;
    uint32_t& deleted;
    const uint32_t index;
    const c_render_shared_resources& shared;
    bool shared_requested = false;
    std::vector<const void*> arguments;
};

} // namespace

TEST(game_state_set, creates_every_state_in_order_once_the_shared_resources_are_asked_for)
{
    mm_platform platform;
    c_resource_manager_deferred deferred;
    mm_resource_manager resources;
    c_application_data data;
    c_audio_environment_manager audio_environment;
    auto scene = std::make_unique<c_scene>();
    c_event_logic_to_game_queue logic_to_game;
    const std::vector<const void*> expected = {&platform, &resources, &data, &audio_environment, scene.get(),
                                               &logic_to_game};

    std::vector<uint32_t> created;
    uint32_t deleted = 0;
    {
        game_state_set set;
        // A second list of plain pointers, for reading the records. The set deletes the states, so
        // this list must not, and it is not used after the block.
        std::vector<state_set_recording_state*> states;
        for (uint32_t i = 0; i < 5; ++i)
        {
            // Each state watches the shared resources of the set it is about to join.
            states.push_back(new state_set_recording_state(created, deleted, i, set.shared.shared_resources));
            set.states.push_back(states.back());
        }
        set.create_states(platform, deferred, resources, data, audio_environment, *scene, logic_to_game);
        EXPECT_EQ(created, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
        for (const state_set_recording_state* state : states)
        {
            EXPECT_TRUE(state->shared_requested) << state->index;
            EXPECT_EQ(state->arguments, expected) << state->index;
        }
        // The set does not do this in the test's place: the textures are given back through the
        // same deferred manager that was asked for them.
        set.shared.shared_resources.release(deferred);
        for (const c_resource_handle& texture : set.shared.shared_resources.textures)
            EXPECT_TRUE(texture.empty());
        // Gives the set a buffer to free when it is destroyed.
        set.shared.workbench_data.resize(100);
    }
    // The states and the hand-over's buffer go with the set (the leak checker sees the buffer).
    EXPECT_EQ(deleted, 5u);
}

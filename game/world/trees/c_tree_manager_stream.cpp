/*
 * Carries tree states from the host to the clients, as a whole through a stream and one by one as
 * events. write_tree_states and read_tree_states share one layout, a cell count followed by a
 * block for each cell with its key, number of states and states, and tree_state_stream_size has to
 * agree with it. The send methods do nothing on a client and pass over local peers. Falls travel
 * as code 0 with a fallen id, other changes as codes 1 to 3 with a state.
 */
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/world/trees/c_tree_manager.h"

uint32_t c_tree_manager::tree_state_stream_size() const
{
    // Four bytes for the count, then 12 for each cell's header and 2 for each state. Two cells
    // with 100 and 0 states take 4 + 212 + 12 = 228 bytes.
    uint64_t size = 4;
    for (const tree_cell* cell : cells)
        size += 12 + 2 * uint64_t(cell->states.size());
    return uint32_t(size);
}

void c_tree_manager::write_tree_states(mm_stream& stream) const
{
    uint32_t count = cells.size();
    stream.serialise(count);
    for (tree_cell* cell : cells)
    {
        int32_t key_x = cell->key_x;
        int32_t key_z = cell->key_z;
        // Zero for a cell without states. Its header is written all the same, because count
        // includes every cell.
        uint32_t n = cell->states.size();
        stream.serialise(key_x);
        stream.serialise(key_z);
        stream.serialise(n);
        for (uint32_t i = 0; i < n; ++i)
            stream.serialise(cell->states.get(i));
    }
}

void c_tree_manager::read_tree_states(mm_stream& stream, c_particle_effect_forest_fire_list* particles)
{
    if (stream.remaining < 4)
        return;
    uint32_t count = 0;
    stream.serialise(count);
    // Every block takes at least its 12-byte header, so a count the bytes cannot hold ends
    // the reading where the bytes do.
    for (uint32_t b = 0; b < count && stream.remaining >= 12; ++b)
    {
        int32_t key_x = 0;
        int32_t key_z = 0;
        uint32_t n = 0;
        stream.serialise(key_x);
        stream.serialise(key_z);
        stream.serialise(n);
        tree_cell* cell = find_cell(key_x, key_z);
        // A block for an unknown cell, or one whose number of trees differs, is stepped over so
        // that the next block is read from its own start. A block with no states for a cell that
        // has trees ends up here too, and leaves that cell as it is.
        if (cell == nullptr || cell->trees.size() != n)
        {
            // In 64 bits: a forged n must not wrap into a short skip.
            uint64_t skip = 2 * uint64_t(n);
            // A block longer than the rest of the stream ends the reading, and the subtraction
            // below can't go under zero.
            if (skip > stream.remaining)
                return;
            stream.cursor += skip;
            stream.remaining -= uint32_t(skip);
            continue;
        }
        if (cell->states.size() != n)
            cell->clear_states();
        for (uint32_t i = 0; i < n; ++i)
        {
            uint16_t state = 0;
            stream.serialise(state);
            cell->states.get(i) = state;
            // The states alone don't show a fire; each burning tree also needs an entry with its
            // effect.
            if (tree_state::fire(state) != 0)
                cell->burning.push_back({i, particle_effect_forest_fire_create(particles)});
        }
        if (cell->has_burning_trees())
            burning_cells.push_back(cell);
        // Burnt and fallen flags may have changed anywhere in the cell, and they decide what the
        // instance lists hold.
        cell->mark_lists_dirty();
    }
}

void c_tree_manager::clear_tree_states()
{
    for (tree_cell* cell : cells)
        cell->clear_states();
}

void c_tree_manager::send_tree_update(uint32_t code, const tree_cell& cell, uint32_t i,
                                      c_network_message_sink* peers) const
{
    // The index is checked against the states and not the trees, since a cell without states has
    // nothing to send.
    if (is_client != 0 || peers == nullptr || i >= cell.states.size())
        return;
    for (const c_network_message_sink::peer& p : peers->peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        p.update->push_update_tree(code, cell.key_x, cell.key_z, i, 0, cell.states.get(i));
    }
}

void c_tree_manager::send_fall_notice(const tree_cell& cell, uint32_t i, uint32_t fallen_id,
                                      c_network_message_sink* peers) const
{
    if (is_client != 0 || peers == nullptr)
        return;
    for (const c_network_message_sink::peer& p : peers->peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        // The state is sent as 0, as the receiver of a fall needs only the tree and the id under
        // which both sides will know it.
        p.update->push_update_tree(0, cell.key_x, cell.key_z, i, fallen_id, 0);
    }
}

void c_tree_manager::apply_tree_update(uint32_t code, tree_cell& cell, uint32_t i, uint16_t state,
                                       c_network_message_sink* peers, c_particle_effect_forest_fire_list* particles)
{
    if (is_client == 0 || code < 1 || code > 3 || i >= cell.trees.size())
        return;
    if (cell.states.size() != cell.trees.size())
        cell.clear_states();
    uint16_t& current = cell.states.get(i);
    // Compared before current is overwritten, because a tree that turns burnt moves to the other
    // instance list.
    if ((current & tree_state::burnt) != (state & tree_state::burnt))
        cell.mark_lists_dirty();
    bool burning_now = tree_state::fire(current) != 0;
    uint8_t new_fire = tree_state::fire(state);
    // The code and the change in fire are both looked at. Code 3 with no fire puts out a burning
    // tree, code 3 with a fire of 120 lights one that isn't burning, and code 3 without such a
    // change only stores the state.
    if (code == 2 || (burning_now && new_fire == 0))
    {
        current = tree_state::with_fire(current, 0);
        int32_t p = cell.find_burning(i);
        if (p >= 0)
        {
            cell.burning.get(uint32_t(p)).fire_effect.release();
            cell.burning.erase(uint32_t(p));
        }
    }
    else if (code == 1 || (!burning_now && new_fire != 0))
    {
        ignite_tree(cell, i, new_fire, peers, particles);
    }
    // Stored last, so the received value replaces whatever the branches above left in the state.
    current = state;
}

// Takes a position in the list but sends the tree's id, since positions shift whenever the oldest
// tree is dropped.
void c_tree_manager::send_fallen_tree_update(uint32_t code, uint32_t position, c_network_message_sink* peers) const
{
    if (is_client != 0 || peers == nullptr || position >= fallen_trees.size())
        return;
    const fallen_tree* tree = fallen_trees.get(position);
    for (const c_network_message_sink::peer& p : peers->peers)
    {
        if (p.update == nullptr || p.skip_events != 0 || p.is_local)
            continue;
        auto* event = new c_server_to_client_event_update_tree_dynamic();
        event->action = code;
        event->tree_id = tree->id;
        event->tree_state = tree->state;
        p.update->push(event);
    }
}

// Stores the state only and doesn't touch the fire effect. An id no longer in the list changes
// nothing.
void c_tree_manager::apply_fallen_tree_update(uint32_t code, uint32_t fallen_id, uint16_t state)
{
    if (code < 1 || code > 3)
        return;
    for (fallen_tree* tree : fallen_trees)
    {
        if (tree->id == fallen_id)
            tree->state = state;
    }
}

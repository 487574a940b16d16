/*
 * Creates, finds, restores and deletes the dynamic object records of a world. A new record takes
 * the next counter value as its id and is appended, which keeps the owning queue in the ascending
 * id order that find relies on; a record from the host is swapped down into its place, and an XML
 * load is sorted once read. The live list, the parked list and the spatial index point at records
 * without owning them, so a record has to leave them before it is deleted. Going live does not end
 * parking by itself: make_live leaves the parked list and the index alone, and unregister_object
 * is the call that clears them.
 */
#include "game/world/dynamic/dynamic_object_store.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/game_rules/world_content_flags.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/creatures/creature_types.h"
#include "game/world/dynamic/dynamic_object_bytes.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// A new animal's or creature's health is its current, largest and starting health.
void dynamic_object_set_new_health(dynamic_object_data& record, float health)
{
    record.pseudo_health = health;
    record.pseudo_max_health = health;
    record.pseudo_initial_health = health;
}

// A host's record bytes read whole and with a finite transform: one that is not finite is
// refused, as a live body's is, before it reaches the index or a body made from it.
bool dynamic_object_read_host_bytes(dynamic_object_data& record, const mm_byte_buffer& data)
{
    // The read comes first because the transform means nothing until the bytes have been taken in.
    // On failure the record may be partly filled, so callers pass a scratch record and drop it.
    return dynamic_object_read_bytes(record, data) && physics_finite(record.transform);
}

} // namespace

void dynamic_object_store::destroy_all(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                       c_vehicle_world_radios* radios)
{
    // Instances are released while the records still exist; the plain form below then empties the
    // lists and deletes the records.
    for (dynamic_object_data* record : live_records)
        record->release_instance(resources, &physics, radios);
    destroy_all();
}

void dynamic_object_store::destroy_all()
{
    // The lists and the index go before the records they point at, so none of them is left holding
    // a deleted record. The id counter is left as it is, so ids go on from where they were.
    live_records.clear();
    parked_records.clear();
    spatial_index.clear_node(spatial_index.root());
    records.clear();
}

dynamic_object_data* dynamic_object_store::add_new(const mm_mat4_f64& transform, e_dynamic_object_type type)
{
    // Raised before use, so a fresh store hands out 1 first. The record is neither parked nor live
    // yet; that is up to the caller.
    ++object_counter;
    // The new id is the largest, so appending keeps the id order.
    records.push_back_owned(new dynamic_object_data(object_counter, transform, type));
    return records.get(records.size() - 1);
}

dynamic_object_data* dynamic_object_store::add_object(const mm_mat4_f64& transform, e_dynamic_object_type type)
{
    dynamic_object_data* record = add_new(transform, type);
    register_object(record);
    return record;
}

dynamic_object_data* dynamic_object_store::add_object_without_notify(const mm_mat4_f64& transform,
                                                                     e_dynamic_object_type type)
{
    // Until the caller makes the record live or registers it, it can be found by id but is in
    // neither list nor in the index.
    return add_new(transform, type);
}

dynamic_object_data* dynamic_object_store::add_character(const mm_mat4_f64& transform, int32_t char_type,
                                                         int32_t char_outfit, uint32_t char_color_seed, float yaw,
                                                         float pitch)
{
    dynamic_object_data* record = add_new(transform, dynamic_object_type_character);
    record->char_outfit = char_outfit;
    record->char_color_seed = char_color_seed;
    record->char_type = char_type;
    record->char_orientation = {yaw, pitch};
    // Takes one draw from the shared generator for each character, so adding one shifts every
    // later draw.
    record->visual_data.is_male = mm_rand() % 2 == 1;
    // The offset points behind the character: an unrotated transform gives (0, 0, -1). The tick
    // later refreshes it from the live character's facing vector.
    const mm_vec3_f64 tail = math_mat4_f64_rotate_vec3(transform, {0.0, 0.0, -1.0});
    record->char_tail_offset = {float(tail.x), float(tail.y), float(tail.z)};
    register_object(record);
    return record;
}

dynamic_object_data* dynamic_object_store::add_animal(float scale, const mm_mat4_f64& transform, int32_t kind)
{
    dynamic_object_data* record = add_new(transform, dynamic_object_type_animal);
    // Health grows in line with scale: kind 1 at scale 2 gets 10000. Kind 0 at scale 12 gets 500 *
    // 12 = 6000, then five times that, 30000; at exactly 10 the extra factor does not apply.
    float health = (kind == 1 ? 5000.0f : kind == 4 ? 40000.0f : 500.0f) * scale;
    // The largest of the smallest species is a far tougher animal.
    if (kind == 0 && scale > 10.0f)
        health *= 5.0f;
    dynamic_object_set_new_health(*record, health);
    record->animal_type = kind;
    record->animal_scale = scale;
    register_object(record);
    return record;
}

dynamic_object_data* dynamic_object_store::add_creature(float scale, const mm_mat4_f64& transform, int32_t kind)
{
    // Both refusals come before add_new, so a refused creature leaves the counter and the queue
    // untouched. Callers must expect null here, unlike from the other add methods.
    const creature_type_info* species = creature_types_get(kind);
    if (!world_content_arid_active() || species == nullptr)
        return nullptr;
    dynamic_object_data* record = add_new(transform, dynamic_object_type_creature);
    // A species of strength 3 at scale 2 starts with 3 * 100 * 2 = 600 health.
    dynamic_object_set_new_health(*record, species->strength * 100.0f * scale);
    record->creature_type = kind;
    record->creature_scale = scale;
    register_object(record);
    return record;
}

void dynamic_object_store::register_object(dynamic_object_data* record)
{
    // There is no test for a record that is parked already, so call this once for each stay in the
    // list; unregister_object takes out a single entry.
    parked_records.push_back(record);
    const mm_vec3_f64& p = math_mat4_f64_translation(record->transform);
    // A record at (100, 0, 50) is indexed from (90, -10, 40) to (110, 10, 60). The box is fixed at
    // this call and does not follow later changes of the transform.
    const double h = spatial_half_extent;
    // A position that is not finite is refused by the index: the record stays parked, unindexed.
    record->spatial_entry = spatial_index.insert({p.x - h, p.y - h, p.z - h}, {p.x + h, p.y + h, p.z + h},
                                                 new spatial_payload{record});
}

void dynamic_object_store::unregister_object(dynamic_object_data* record)
{
    for (uint32_t i = 0; i < parked_records.size(); ++i)
    {
        if (parked_records.get(i) != record)
            continue;
        // The entry is null for a record the index refused; such a record still has to leave the
        // parked list.
        if (record->spatial_entry != nullptr)
            spatial_index.remove(record->spatial_entry);
        // Cleared so the record does not keep a handle to an entry the index has dropped.
        record->spatial_entry = nullptr;
        parked_records.erase(i);
        return;
    }
}

void dynamic_object_store::register_all()
{
    for (dynamic_object_data* record : records)
        register_object(record);
    if (!network_session_is_open())
        return;
    // Both the record and a character already built from it are changed, so the two agree on who
    // controls it. Outside an open session type 0 stays as saved.
    for (dynamic_object_data* record : records)
        if (record->type == dynamic_object_type_character && record->char_type == 0)
        {
            record->char_type = 1;
            if (record->instance != nullptr && record->instance->character != nullptr)
                record->instance->character->ai_kind = 1;
        }
}

dynamic_object_data* dynamic_object_store::find(uint32_t id, uint32_t* index) const
{
    // Signed 64-bit bounds let hi become -1, for an empty store or an id below the first, so the
    // loop ends instead of wrapping round.
    int64_t lo = 0;
    int64_t hi = int64_t(records.size()) - 1;
    while (lo <= hi)
    {
        const int64_t mid = lo + (hi - lo) / 2;
        dynamic_object_data* record = records.get(uint32_t(mid));
        if (record->id == id)
        {
            if (index != nullptr)
                *index = uint32_t(mid);
            return record;
        }
        if (id < record->id)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return nullptr;
}

dynamic_object_data* dynamic_object_store::find_or_create_from_data(uint32_t id, const mm_byte_buffer& data)
{
    // A record already held is returned as it is and the bytes are not looked at; apply_data is
    // the call that updates one.
    if (dynamic_object_data* held = find(id))
        return held;
    auto record = std::make_unique<dynamic_object_data>();
    // A record that does not read whole, or that names another id, would break the store's
    // one-record-per-id order.
    if (!dynamic_object_read_host_bytes(*record, data) || record->id != id)
        return nullptr;
    // A new record has no live objects here, so it starts at state 0 whatever the bytes set.
    // make_live_on_client acts on state 0 alone, and a record left at 4 would not be added to the
    // live list.
    record->state = 0;
    dynamic_object_data* added = record.get();
    records.push_back_owned(record.release());
    if (network_is_server())
        register_object(added);
    // Moves the appended record down to its place: with 2, 5, 9 held, a new 7 swaps once with 9.
    // The swaps move pointers between slots, so `added` and the pointers in the other lists stay
    // valid.
    for (uint32_t i = records.size() - 1; i > 0 && records.get(i)->id < records.get(i - 1)->id; --i)
        std::swap(*records.at(i), *records.at(i - 1));
    return added;
}

void dynamic_object_store::apply_data(uint32_t id, const mm_byte_buffer& data)
{
    for (dynamic_object_data* record : records)
    {
        if (record->id != id)
            continue;
        // A trial read first, so bytes that stop short change nothing.
        dynamic_object_data trial;
        if (dynamic_object_read_host_bytes(trial, data))
            dynamic_object_read_bytes(*record, data);
    }
}

void dynamic_object_store::make_live(dynamic_object_data* record, const dynamic_object_instantiation_context& context)
{
    if (record == nullptr)
        return;
    // Building comes before the state test, so calling this on a record at state 4 runs
    // instantiate again without listing it twice.
    record->instantiate(context);
    // Listed once however often it is made live.
    if (record->state != 4)
        live_records.push_back(record);
    record->state = 4;
}

void dynamic_object_store::make_live_on_client(dynamic_object_data* record,
                                               const dynamic_object_instantiation_context& context)
{
    if (record == nullptr || network_is_server() || record->state != 0)
        return;
    make_live(record, context);
}

c_scene_object* dynamic_object_store::find_live_object(uint32_t id) const
{
    // Searches the live list alone. A record whose instance has none of the four objects, such as
    // one with just a fire, yields null.
    for (const dynamic_object_data* record : live_records)
    {
        if (record->id != id || record->instance == nullptr)
            continue;
        const dynamic_object_instance& live = *record->instance;
        if (live.character != nullptr)
            return live.character;
        if (live.object != nullptr)
            return live.object;
        if (live.animal != nullptr)
            return live.animal;
        if (live.creature != nullptr)
            return live.creature;
    }
    return nullptr;
}

void dynamic_object_store::remove_object(c_resource_manager_deferred* resources, mm_physics_scene* physics,
                                         c_vehicle_world_radios* radios, uint32_t id)
{
    for (uint32_t i = 0; i < records.size(); ++i)
    {
        dynamic_object_data* record = records.get(i);
        if (record->id != id)
            continue;
        // Out of both lists whatever its state: a parked record made live directly is in
        // the index still, and the index would keep a freed record.
        live_records.remove_value(record);
        unregister_object(record);
        // Marked and released while the record still exists; remove_at deletes it, so nothing may
        // touch it afterwards.
        record->mark_destroy();
        record->release_instance(resources, physics, radios);
        records.remove_at(i);
        return;
    }
}

void dynamic_object_store::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_u32(node, "object_counter", object_counter, 0u);
    if (document.format == mm_document_binary)
    {
        serialise_binary_records(document);
        return;
    }
    // Reading goes straight into the owning queue, in file order, so find cannot be trusted until
    // the sort has run.
    if (!document.writing)
    {
        document.serialise_queue(node, "pseudo_data", "object", records);
        sort_after_xml_read();
        return;
    }
    // Destroyed records and icebergs are not kept in saves.
    mm_queue<dynamic_object_data*> kept;
    for (dynamic_object_data* record : records)
        if (!record->is_destroyed())
            kept.push_back(record);
    document.serialise_queue(node, "pseudo_data", "object", kept);
}

void dynamic_object_store::serialise_binary_records(mm_document& document)
{
    mm_stream* stream = document.stream;
    if (stream == nullptr)
        return;
    // Done after the stream test, so a document without a stream leaves the store as it was. Once
    // past this, a refused count leaves it empty.
    if (!document.writing)
        destroy_all();
    uint32_t count = document.writing ? records.size() : 0;
    if (!stream->serialise_list_count(count, dynamic_object_data::min_binary_size))
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (document.writing)
        {
            records.get(i)->serialise(document, nullptr);
            continue;
        }
        // Held by the unique pointer until it has read whole, so a failed read frees the partial
        // record on return.
        auto record = std::make_unique<dynamic_object_data>();
        record->serialise(document, nullptr);
        if (document.failed())
        {
            // A list that stops short leaves no records at all, not a world missing its tail.
            destroy_all();
            return;
        }
        records.push_back_owned(record.release());
    }
}

void dynamic_object_store::sort_after_xml_read()
{
    // A hand-edited save may list records out of order or carry a counter behind them;
    // either would break the search by id or hand out an id already in use.
    std::vector<dynamic_object_data*> sorted;
    sorted.reserve(records.size());
    for (dynamic_object_data* record : records)
        sorted.push_back(record);
    // A stable sort, so records that share an id keep their file order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const dynamic_object_data* a, const dynamic_object_data* b) { return a->id < b->id; });
    // Each pointer goes back into exactly one slot, so ownership is unchanged. Ids 7, 3, 5 with a
    // saved counter of 4 become 3, 5, 7 with the counter at 7, and the next new id is 8.
    for (uint32_t i = 0; i < records.size(); ++i)
    {
        *records.at(i) = sorted[i];
        object_counter = std::max(object_counter, sorted[i]->id);
    }
}

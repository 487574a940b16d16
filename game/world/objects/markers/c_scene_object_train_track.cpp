/*
 * Creates, saves and removes train tracks and turns the ids in their links into pointers. After
 * loading, `resolve_train_track_links` has to run once all tracks are in the queue, because it
 * erases links whose target it cannot find. `remove_train_track` then relies on those pointers.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/world/objects/markers/c_scene_object_markers.h"

void c_scene_object_train_track::serialise(mm_document& document, mm_xml_node* node)
{
    c_scene_object::serialise(document, node);
    document.serialise_queue(node, "links", "link", links);
}

c_scene_object_train_track* scene_object_create_train_track(mm_queue_owned<c_scene_object_train_track>& list,
                                                            const mm_mat4_f64& transform, uint32_t numeric_id,
                                                            const mm_string& id)
{
    auto* track = new c_scene_object_train_track();
    track->construct_with_transform(transform, numeric_id, id);
    list.push_back_owned(track);
    return track;
}

bool remove_train_track(mm_queue_owned<c_scene_object_train_track>& tracks, c_scene_object_train_track* track)
{
    for (uint32_t i = 0; i < tracks.size(); ++i)
    {
        if (tracks.get(i) != track)
            continue;
        // Links are matched by pointer and go before the track itself, or they would still point
        // at the erased track.
        for (c_scene_object_train_track* other : tracks)
        {
            uint32_t l = 0;
            while (l < other->links.size())
            {
                // Erasing brings an unseen link into slot `l`, so the index moves on only when a
                // link is kept.
                if (other->links.get(l).track == track)
                    other->links.erase(l);
                else
                    ++l;
            }
        }
        tracks.erase_swap_last(i);
        return true;
    }
    return false;
}

void resolve_train_track_links(mm_queue_owned<c_scene_object_train_track>& tracks)
{
    for (uint32_t i = 0; i < tracks.size(); ++i)
        for (uint32_t n = 0; n < tracks.size(); ++n)
        {
            // Of two tracks sharing an id, the earlier is renamed and the later keeps it, so links
            // to that id lead to the later one.
            if (n == i || !tracks.get(i)->id.equals(tracks.get(n)->id))
                continue;
            mm_string renamed("duplicate_");
            // A roll of 60500 gives 60500 % 59000 + 1000 = 2500, so the id becomes
            // "duplicate_2500".
            renamed.append(mm_string::construct_format_int(mm_rand() % 59000 + 1000, "%d"));
            tracks.get(i)->id = renamed;
        }
    for (c_scene_object_train_track* track : tracks)
    {
        uint32_t l = 0;
        while (l < track->links.size())
        {
            train_track_link& link = *track->links.at(l);
            // Cleared first, so a pointer from an earlier run cannot survive when its id no longer
            // matches.
            link.track = nullptr;
            for (c_scene_object_train_track* candidate : tracks)
                if (candidate->id.equals(link.id))
                    link.track = candidate;
            if (link.track == nullptr)
                track->links.erase(l);
            else
                ++l;
        }
    }
}

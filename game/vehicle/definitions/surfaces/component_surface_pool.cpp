#include "game/vehicle/definitions/surfaces/component_surface_pool.h"

#include "game/vehicle/definitions/component_definition.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Bit for bit, so that -0 and 0 stay apart: every type compared has no padding.
template <typename T>
bool same_bits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The elements of a queue that does not wrap round its storage, as loaded lists are; null
// for one that does.
template <typename T>
const T* unwrapped(const mm_queue<T>& queue)
{
    return queue.get_head() + queue.size() <= queue.get_capacity() ? queue.get_data() + queue.get_head() : nullptr;
}

template <typename T>
bool same_queue(const mm_queue<T>& a, const mm_queue<T>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.empty())
        return true;
    const T* first = unwrapped(a);
    const T* second = unwrapped(b);
    if (first != nullptr && second != nullptr)
        return std::memcmp(first, second, sizeof(T) * a.size()) == 0;
    for (uint32_t i = 0; i < a.size(); ++i)
        if (!same_bits(a.get(i), b.get(i)))
            return false;
    return true;
}

bool same_buffer(const c_triangle_buffer& a, const c_triangle_buffer& b)
{
    return a.shape == b.shape && same_bits(a.transform, b.transform) && same_queue(a.indices, b.indices) &&
           same_queue(a.vertices, b.vertices);
}

bool same_surface(const component_surface_definition& a, const component_surface_definition& b)
{
    return same_bits(a.position, b.position) && a.orientation == b.orientation && a.rotation == b.rotation &&
           same_bits(a.rotation_matrix, b.rotation_matrix) && a.shape == b.shape && a.trans_type == b.trans_type &&
           same_buffer(a.triangles, b.triangles) && same_buffer(a.triangles_outlined, b.triangles_outlined);
}

// The fields that tell surfaces apart, and the sizes of their geometry; the geometry itself
// follows from them and is compared only between records of equal keys.
uint64_t surface_key(const component_surface_definition& surface)
{
    uint64_t key = 14695981039346656037ull;
    auto mix = [&key](uint32_t value) { key = (key ^ value) * 1099511628211ull; };
    mix(uint32_t(surface.position.x));
    mix(uint32_t(surface.position.y));
    mix(uint32_t(surface.position.z));
    mix(uint32_t(surface.orientation));
    mix(uint32_t(surface.rotation));
    mix(uint32_t(surface.shape));
    mix(uint32_t(surface.trans_type));
    mix(surface.triangles.vertices.size());
    mix(surface.triangles_outlined.vertices.size());
    return key;
}

} // namespace

component_surface_pool::~component_surface_pool()
{
    for (auto& entry : m_records)
        for (component_surface_definition* record : entry.second)
            delete record;
}

void component_surface_pool::share_surfaces(component_definition& definition)
{
    // The records this definition holds so far: none is handed out twice to it.
    std::vector<const component_surface_definition*> held;
    held.reserve(definition.surfaces.size() + definition.buoyancy_surfaces.size());
    for (mm_queue_owned<component_surface_definition>* list : {&definition.surfaces, &definition.buoyancy_surfaces})
    {
        for (uint32_t i = 0; i < list->size(); ++i)
        {
            component_surface_definition*& slot = *list->at(i);
            if (slot == nullptr)
                continue;
            std::vector<component_surface_definition*>& records = m_records[surface_key(*slot)];
            component_surface_definition* equal = nullptr;
            for (component_surface_definition* candidate : records)
            {
                if (std::find(held.begin(), held.end(), candidate) == held.end() &&
                    (candidate == slot || same_surface(*candidate, *slot)))
                {
                    equal = candidate;
                    break;
                }
            }
            if (equal == nullptr)
                records.push_back(slot->share());
            else if (equal != slot)
            {
                delete slot;
                slot = equal->share();
            }
            held.push_back(slot);
        }
    }
}

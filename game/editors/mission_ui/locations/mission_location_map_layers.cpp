#include "game/editors/mission_ui/locations/mission_location_map_layers.h"

#include "engine/render/mm_resource_manager.h"
#include "game/world/tiles/map/c_tile_map_geometry.h"

#include <memory>
#include <mutex>
#include <vector>

namespace
{

// Every set of layers held, whatever manager it belongs to. The interface runs on the main
// thread, but an editor is made on the loading thread.
struct held_layers
{
    std::mutex lock;
    std::vector<std::unique_ptr<mission_location_map_layers>> all;
};

held_layers& held()
{
    static held_layers layers;
    return layers;
}

} // namespace

mission_location_map_layers* mission_location_map_layers_hold(mm_file_system& files, mm_resource_manager& resources,
                                                              const mm_string& path,
                                                              const int (&map_layers)[mission_location_map_layers::layer_count])
{
    held_layers& registry = held();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const std::unique_ptr<mission_location_map_layers>& made : registry.all)
        if (made->resources == &resources && made->path.equals(path))
        {
            ++made->holders;
            return made.get();
        }
    auto made = std::make_unique<mission_location_map_layers>();
    made->resources = &resources;
    made->path = path;
    made->holders = 1;
    c_tile_map_geometry map;
    // A file cut short is as unreadable as a missing one: half a map would be a wrong one.
    // A layer whose indices name vertices it lacks is skipped, the others still made.
    if (map.load_file(files, path))
        for (int i = 0; i < mission_location_map_layers::layer_count; ++i)
            map.layers[map_layers[i]].fill_drawable(resources, made->layers[i]);
    registry.all.push_back(std::move(made));
    return registry.all.back().get();
}

void mission_location_map_layers_let_go(mission_location_map_layers* layers)
{
    if (layers == nullptr)
        return;
    held_layers& registry = held();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (--layers->holders != 0)
        return;
    for (mm_drawable_geometry<mm_vf_pos_clr>& layer : layers->layers)
        layer.release_buffers(*layers->resources);
    for (auto it = registry.all.begin(); it != registry.all.end(); ++it)
        if (it->get() == layers)
        {
            registry.all.erase(it);
            return;
        }
}

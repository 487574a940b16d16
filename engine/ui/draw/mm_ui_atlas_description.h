#pragma once

#include "engine/render/c_resource_object.h"
#include "engine/ui/draw/mm_ui_atlas.h"

// A sprite atlas held by a deferred atlas resource: the description is read on the
// requesting thread, so its sprites can be looked up before the texture exists.
class mm_ui_atlas_description : public c_resource_atlas_description
{
public:
    mm_ui_atlas atlas = mm_ui_atlas::construct();

    void load(mm_file_system& files, const mm_string& path) override { atlas.load(files, path); }
    const mm_string& texture_name() const override { return atlas.name; }
};

#pragma once

#include "tools/world_generator/world_gen_table.h"

#include <string>
#include <vector>

namespace world_gen
{

// Writes the game's own addons under "<rom>/data/missions/" through the playlist serialiser:
// "rescue_at_sea/playlist.xml", with a pier location for each start island that has a
// harbour, placed by that tile's pier as the rows (and the table folder's feature files) lay
// it out. Their scripts and vehicles come from elsewhere.
void write_builtin_missions(const std::vector<world_gen_row>& rows, const std::string& tables, const std::string& rom);

} // namespace world_gen

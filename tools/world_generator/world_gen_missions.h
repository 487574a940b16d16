#pragma once

#include <string>

namespace world_gen
{

// Writes the game's own addons under "<rom>/data/missions/" through the playlist serialiser:
// "rescue_at_sea/playlist.xml", its pier location placed by the start island's pier as the
// table folder's island12.txt lays it out. Their scripts and vehicles come from elsewhere.
void write_builtin_missions(const std::string& tables, const std::string& rom);

} // namespace world_gen

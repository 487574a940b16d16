/*
 * Provides an empty serialiser, so nothing is read or written here.
 */
#include "game/world/volcano_state.h"

void volcano_state::serialise(mm_document&, mm_xml_node*)
{
}

/*
 * Packs the game rules into a binary blob and unpacks them through one shared function, so the
 * field order is the same in both directions.
 */
#include "game/services/game_rules/join_settings_blob.h"

#include "engine/foundation/serialise/mm_document.h"
#include "game/services/game_rules/game_settings.h"

namespace
{
void serialise_blob(mm_document& document, game_settings& settings)
{
    settings.difficulty_settings.serialise(document, nullptr);
    settings.game_mode_settings.serialise(document, nullptr);
    // The flags are 8 bits wide but travel as 32, hence the local. It is stored back only after a
    // read that did not fail.
    uint32_t season = settings.season_flags;
    document.serialise_u32(nullptr, "season_flags", season, season);
    if (document.writing == 0 && !document.failed())
        settings.season_flags = uint8_t(season);
}
}

void join_settings_blob_write(game_settings& settings, mm_byte_buffer& out)
{
    mm_document document(mm_document_binary, 1);
    serialise_blob(document, settings);
    document.to_buffer(out);
}

bool join_settings_blob_read(const mm_byte_buffer& blob, game_settings& settings)
{
    mm_document document(mm_document_binary, 0);
    document.from_buffer(blob);
    // Field by field: a field past the end of a short blob keeps its value.
    serialise_blob(document, settings);
    return !document.failed();
}

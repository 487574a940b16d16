#include "game/vehicle/definitions/library/definition_variant_index.h"

#include <algorithm>
#include <iterator>

void definition_variant_index::add(std::string_view name, component_definition* const (&variants)[variant_count])
{
    // Variants without a variant 0 are not kept, so a later add of the name with one still counts.
    if (variants[0] == nullptr)
        return;
    const auto entry = names.find_or_add(name);
    if (entry.added)
        std::copy(std::begin(variants), std::end(variants), entry.payload.at);
}

component_definition* definition_variant_index::find(std::string_view name, uint32_t variant) const
{
    if (variant >= variant_count)
        return nullptr;
    const variants* found = names.find(name);
    return found != nullptr ? found->at[variant] : nullptr;
}

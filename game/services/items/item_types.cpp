#include "game/services/items/item_types.h"

#include "game/services/localisation/c_localisation_table.h"

#include <algorithm>

namespace
{

// A hint that is set to the empty text, and one that is left as the table built it.
constexpr uint32_t hint_cleared = 0xFFFFFFFFu;
constexpr uint32_t hint_kept = 0xFFFFFFFEu;

struct item_text_ids
{
    uint32_t name;
    uint32_t hint;
};

// In kind order. Kinds 74 to 78 take their names in this order although their identifiers
// list the plate vest first: the outfit choice list shows the same names for them.
constexpr item_text_ids item_texts[c_item_data::item_count] = {
    {1679, hint_cleared},
    {1858, 1883}, {1859, 1884}, {1860, 1885}, {1861, 1886}, {1862, 1887},
    {1863, 1888}, {1864, 1889}, {1865, 1890}, {1866, 1891},
    {1421, 1892}, {1867, 1893}, {1480, 1894},
    {1868, 1895}, {1869, 1896}, {1870, 1897}, {1871, 1898}, {1872, 1899},
    {1873, 1900}, {1874, 1901}, {1875, 1902}, {1876, 1903}, {1877, 1904},
    {1878, 1905}, {1879, 1906}, {1880, 1907},
    // Both welding torches share the one repair hint.
    {1881, 1909}, {1882, 1909},
    {1976, 1972}, {1970, 1973}, {1971, 1974},
    {1959, 2012}, {1960, 2013}, {1961, 2014}, {1962, 2015}, {1963, 2014},
    {1964, 2015}, {2008, 2014}, {2009, 2015}, {2010, 2014}, {2011, 2015},
    {1965, 2022},
    // Vehicle ammunition: machine gun boxes, then the four cannon calibres.
    {1983, hint_kept}, {1984, hint_kept}, {1985, hint_kept}, {1986, hint_kept}, {1987, hint_kept},
    {1934, hint_kept}, {1935, hint_kept}, {1936, hint_kept}, {1937, hint_kept}, {1938, hint_kept},
    {1939, hint_kept}, {1940, hint_kept}, {1941, hint_kept}, {1942, hint_kept}, {1943, hint_kept},
    {1944, hint_kept}, {1945, hint_kept}, {1946, hint_kept}, {1947, hint_kept}, {1948, hint_kept},
    {1949, hint_kept}, {1950, hint_kept}, {1951, hint_kept}, {1952, hint_kept}, {1953, hint_kept},
    {1954, hint_kept}, {1955, hint_kept}, {1956, hint_kept}, {1957, hint_kept}, {1958, hint_kept},
    {2158, 2159}, {2185, 2186},
    {2084, hint_cleared}, {2083, hint_cleared}, {2085, hint_cleared}, {2079, hint_cleared}, {2090, hint_cleared},
};

} // namespace

void item_types_refresh_texts()
{
    for (uint32_t type = 0; type < c_item_data::item_count; ++type)
    {
        c_item_data& record = c_item_data::get(type);
        const item_text_ids& ids = item_texts[type];
        record.name = localisation_get_text(ids.name);
        if (ids.hint == hint_cleared)
            record.description = mm_string();
        else if (ids.hint != hint_kept)
            record.description = localisation_get_text(ids.hint);
    }
}

c_item_data& item_type_get(uint32_t type)
{
    return c_item_data::get(type);
}

mm_string item_type_get_name(uint32_t type)
{
    return c_item_data::get(type).name;
}

mm_string item_type_get_hint(uint32_t type)
{
    return c_item_data::get(type).description;
}

void item_type_make_item(uint32_t type, c_inventory_item& item)
{
    const c_item_data& record = c_item_data::get(type);
    item.item = c_item_data::valid_kind(type);
    item.oxygen = record.charge_capacity;
    item.uses = record.default_count;
    item.color = {255, 255, 255, 255};
    item.is_surpressed = false;
}

int32_t item_type_move_charges(c_inventory_item& into, c_inventory_item& from)
{
    const int64_t most = c_item_data::get(into.item).max_stack;
    if (most <= 0)
        return 0;
    const int64_t room = std::max<int64_t>(0, most - into.uses);
    const int64_t moved = std::min<int64_t>(room, std::max<int64_t>(0, from.uses));
    into.uses = int32_t(int64_t(into.uses) + moved);
    from.uses = int32_t(int64_t(from.uses) - moved);
    return int32_t(moved);
}

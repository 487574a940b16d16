-- Rescue at Sea: a survivor drifts in the open sea off the start island's pier, a few hundred
-- metres out. Bring them to the hospital on the pier; the rescue boat is moored beside it.
-- A new survivor turns up a few minutes after each rescue. The mission has a pier on each
-- start island with a harbour; on another start island it waits.

local reward = 2000
-- Chosen on the new-game screen. The panel there reads these two lines without running
-- the script, so each keeps its call alone on its line.
local mark_rescues = property.checkbox("Mark rescues on the map", true)
local minutes_between_rescues = property.slider("Minutes between rescues", 1, 30, 1, 5)
-- Game ticks run at 60 a second.
local ticks_between_rescues = 60 * 60 * minutes_between_rescues
-- The open sea is the world's cells without a tile, 1 km a side. The survivor drifts in the
-- one whose point `drift_inside` metres in from its edge lies nearest the pier, among the cells
-- round the pier's; farther rings of cells are looked at only when a nearer one has none.
local drift_rings = 6
local drift_inside = 150
local cell_size = 1000
local cell_half = 500
local marker_radius = 250

local function rescue()
	if g_savedata.rescue == nil then
		g_savedata.rescue = {
			active = false,
			survivor_id = -1,
			ring_id = -1,
			marker_id = -1,
			x = 0,
			z = 0,
			wait_ticks = 0,
			completed = 0,
		}
	end
	return g_savedata.rescue
end

-- The hospital on the pier, or nil while there is none.
local function pier_transform()
	local zones = server.getZones("hospital")
	if zones ~= nil and zones[1] ~= nil then
		return zones[1].transform
	end
	return nil
end

-- Spawns the pier location whose tile is the start island's; false when it has none.
local function spawn_start_pier()
	local start = server.getStartTile()
	local addon_index = server.getAddonIndex()
	local addon = server.getAddonData(addon_index)
	if addon == nil then
		return false
	end
	for location_index = 0, addon.location_count - 1 do
		local location = server.getLocationData(addon_index, location_index)
		if location ~= nil and location.name == "pier" and location.tile == start.name then
			local _, spawned = server.spawnAddonLocation(matrix.identity(), addon_index, location_index)
			return spawned
		end
	end
	return false
end

-- The marker follows the survivor once its object is known, else it stands where the
-- survivor was put in the water.
local function mark_survivor(peer_id)
	local r = rescue()
	if not mark_rescues or not r.active or r.marker_id < 0 then
		return
	end
	local position_type = 0
	local object_id = 0
	if r.survivor_id >= 0 then
		position_type = 2
		object_id = r.survivor_id
	end
	server.addMapObject(peer_id, r.marker_id, position_type, 1, r.x, r.z, 0, 0, 0, object_id, "Survivor adrift",
		marker_radius, "Bring the survivor to the hospital on the pier")
end

-- Where the survivor drifts (see `drift_rings`); nil when no cell is found.
local function drift_point(pier)
	local px, pz = pier[13], pier[15]
	local cx = math.floor(px / cell_size + 0.5)
	local cz = math.floor(pz / cell_size + 0.5)
	local inner = cell_half - drift_inside
	for ring = 1, drift_rings do
		local best, best_d
		for dx = -ring, ring do
			for dz = -ring, ring do
				if math.max(math.abs(dx), math.abs(dz)) == ring then
					local x, z = (cx + dx) * cell_size, (cz + dz) * cell_size
					local tile, found = server.getTile(matrix.translation(x, 0, z))
					if not found or tile.name == "" then
						local nx = math.max(x - inner, math.min(x + inner, px))
						local nz = math.max(z - inner, math.min(z + inner, pz))
						local d = (nx - px) ^ 2 + (nz - pz) ^ 2
						if best_d == nil or d < best_d then
							best, best_d = matrix.translation(nx, 0, nz), d
						end
					end
				end
			end
		end
		if best ~= nil then
			return best
		end
	end
	return nil
end

local function start_rescue()
	local r = rescue()
	local pier = pier_transform()
	if pier == nil then
		return
	end
	local at = drift_point(pier)
	if at == nil then
		return
	end
	local addon_index = server.getAddonIndex()
	local location_index, has_location = server.getLocationIndex(addon_index, "adrift")
	if not has_location then
		return
	end
	r.survivor_id = -1
	r.ring_id = -1
	local placed, spawned = server.spawnAddonLocation(at, addon_index, location_index)
	if not spawned then
		return
	end
	r.active = true
	r.x = placed[13]
	r.z = placed[15]
	r.marker_id = server.getMapID()
	mark_survivor(-1)
	server.notify(-1, "Rescue at sea", "A survivor is adrift off the harbour. Bring them to the hospital on the pier.", 0)
end

local function finish_rescue()
	local r = rescue()
	server.setCurrency(server.getCurrency() + reward)
	server.notify(-1, "Rescue complete", "The survivor is safe in hospital. You earned $" .. reward .. ".", 4)
	server.removeMapID(-1, r.marker_id)
	server.despawnObject(r.survivor_id, true)
	if r.ring_id >= 0 then
		server.despawnObject(r.ring_id, false)
	end
	r.active = false
	r.survivor_id = -1
	r.ring_id = -1
	r.marker_id = -1
	r.completed = r.completed + 1
	r.wait_ticks = ticks_between_rescues
end

function onCreate(is_world_create)
	rescue()
	if is_world_create then
		spawn_start_pier()
	end
end

function onSpawnAddonComponent(id, name, type_name, addon_index)
	if addon_index ~= server.getAddonIndex() then
		return
	end
	if name == "survivor" then
		rescue().survivor_id = id
		mark_survivor(-1)
	elseif name == "buoyancy_ring" then
		rescue().ring_id = id
	end
end

function onPlayerJoin(steam_id, name, peer_id, is_admin, is_auth)
	mark_survivor(peer_id)
end

function onTick(game_ticks)
	local r = rescue()
	if not r.active then
		if r.wait_ticks > 0 then
			r.wait_ticks = r.wait_ticks - 1
		elseif not server.getTutorial() then
			start_rescue()
		end
		return
	end
	if r.survivor_id < 0 then
		return
	end
	local at, found = server.getObjectPos(r.survivor_id)
	if not found then
		return
	end
	if server.isInZone(at, "hospital") then
		finish_rescue()
	end
end

-- A project saved and reopened in the DAW, headless: the plug-in on a MIDI track, a
-- program chosen from the DAW's program list, channel 1's bank, number and pan rows set
-- through the DAW, blocks run, the session saved, closed and loaded again. Every value
-- the DAW holds of the plug-in, and the program it chose, must come back.
-- ardour7-lua ardour-recall.lua <session folder> <program name as listed>
local folder, programName = arg[1], arg[2]
local pluginName = "R5730-61 Trelon"
local sessionName = "recall"
local kRows = 2314
local kBankRow, kNumberRow, kPanRow = 14, 15, 9
-- Channel 1's bank 16 and number 64 (program 2112), pan -37 of -64..64.
local set = { { kBankRow, 16 / 63 }, { kNumberRow, 64 / 127 }, { kPanRow, 27 / 128 } }

local failures = 0
local function fail(what)
	failures = failures + 1
	print("MISMATCH " .. what)
end

-- Lets the engine run its process cycles and the plug-in its own turns.
local function settle(ms)
	local until_ = ARDOUR.LuaAPI.monotonic_time() + ms * 1000
	while ARDOUR.LuaAPI.monotonic_time() < until_ do
		ARDOUR.LuaAPI.wait_for_process_callback(10, 1000000)
		ARDOUR.LuaAPI.usleep(10000)
	end
end

local function theProcessor()
	for r in Session:get_routes():iter() do
		local proc = r:nth_plugin(0)
		if not proc:isnil() and proc:name() == pluginName then return proc end
	end
	return nil
end

local function values(proc)
	local v = {}
	for i = 0, kRows - 1 do
		v[i] = ARDOUR.LuaAPI.get_processor_param(proc, i, true)
	end
	return v
end

assert(AudioEngine:set_backend("None (Dummy)", "", ""), "no dummy backend")
assert(create_session(folder, sessionName, 48000), "no new session")

local tracks = Session:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
	ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, ARDOUR.PluginInfo(), nil, nil, 1, "Trelon",
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local proc = ARDOUR.LuaAPI.new_plugin(Session, pluginName, ARDOUR.PluginType.VST3, "")
assert(not proc:isnil(), "the plug-in was not found")
assert(tracks:front():add_processor_by_index(proc, 0, nil, true) == 0, "the plug-in was not added")
local plugin = proc:to_insert():plugin(0)
assert(plugin:parameter_count() >= kRows, "fewer parameters than rows")
settle(300)

local preset = plugin:preset_by_label(programName)
assert(preset and preset.valid, "no program named [" .. programName .. "] in the DAW's list")
assert(plugin:load_preset(preset), "the program was not chosen")
settle(300)
for _, s in ipairs(set) do
	assert(ARDOUR.LuaAPI.set_processor_param(proc, s[1], s[2]), "row " .. s[1] .. " not set")
	settle(100)
end
settle(500)

local saved = values(proc)
local savedPreset = plugin:last_preset().uri
for _, s in ipairs(set) do
	if math.abs(saved[s[1]] - s[2]) > 1e-6 then
		fail(string.format("before saving: row %d holds %.6f, set %.6f", s[1], saved[s[1]], s[2]))
	end
end
Session:save_state("", false, false, false, false, false)
-- Nothing of the session may outlive it in here.
tracks, proc, plugin, preset = nil, nil, nil, nil
collectgarbage()
close_session()

assert(load_session(folder, sessionName), "the session did not load again")
settle(1000)
proc = theProcessor()
assert(proc, "the plug-in is not on its track after reopening")
plugin = proc:to_insert():plugin(0)
local back = values(proc)
local wrong = 0
for i = 0, kRows - 1 do
	if math.abs(back[i] - saved[i]) > 1e-6 then
		wrong = wrong + 1
		if wrong <= 10 then
			fail(string.format("row %d (%s) comes back as %.6f, saved %.6f", i, plugin:parameter_label(i), back[i], saved[i]))
		end
	end
end
if plugin:last_preset().uri ~= savedPreset then
	fail("program " .. tostring(plugin:last_preset().uri) .. ", saved " .. tostring(savedPreset))
end
print(string.format("rows compared: %d, differing: %d", kRows, wrong))
proc, plugin = nil, nil
collectgarbage()
close_session()
print(failures == 0 and "RECALL PASS" or "RECALL FAIL")

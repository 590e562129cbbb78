-- Run by ardour7-lua: a session on the dummy backend with one stereo track
-- through "Sundrift (2011 Stereo)", oversampled, rolling for a second.
AudioEngine:set_backend("None (Dummy)", "", "")
assert(AudioEngine:start(false) == 0, "the dummy engine did not start")
local s = create_session(os.getenv("HOME") .. "/session", "session", 48000)
assert(s, "no session")

local tracks = s:new_audio_track(2, 2, nil, 1, "Shaped", ARDOUR.PresentationInfo.max_order,
                                 ARDOUR.TrackMode.Normal, true)
local track = tracks:front()
local p = ARDOUR.LuaAPI.new_plugin(s, "Sundrift (2011 Stereo)", ARDOUR.PluginType.VST3, "")
assert(not p:isnil(), "the plug-in could not be instantiated")
assert(track:add_processor_by_index(p, 0, nil, true) == 0, "the plug-in could not be added to the track")

local insert = p:to_insert()
local plugin = insert:plugin(0)
local labels = {}
for i = 0, plugin:parameter_count() - 1 do labels[#labels + 1] = plugin:parameter_label(i) end
print("parameters: " .. table.concat(labels, ", "))
assert(table.concat(labels, ",") == "Oversampling,OS Order,Gain,Type", "unexpected parameters")

ARDOUR.LuaAPI.set_processor_param(p, 0, 4.0)   -- Oversampling
ARDOUR.LuaAPI.set_processor_param(p, 2, 12.0)  -- Gain, dB
s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(1000000)
local rolled = s:transport_sample()
s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep(200000)

local ran, stats = insert:get_stats(0, 0, 0, 0)
assert(rolled > 0, "the transport did not roll")
assert(ran, "the plug-in never ran")
local gain = ARDOUR.LuaAPI.get_processor_param(p, 2, true)
assert(math.abs(gain - 12.0) < 1e-4, "the gain did not stay at 12 dB")
print(string.format("rolled %d samples; plug-in cycle %.0f to %.0f us", rolled, stats[1], stats[2]))
close_session()
print("sundrift session ok")

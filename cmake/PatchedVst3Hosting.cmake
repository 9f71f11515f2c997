# The VST3 test host's hosting: JUCE 7.0.5 hands a plug-in's output parameter changes (what it
# changes in its blocks, the way a plug-in tells a host with no call from the host's thread)
# only to the plug-in's own controller, where DAWs take them as the parameters' values. The
# test host compiles juce_audio_processors itself; it compiles a copy of the module with
# juce-vst3-host-output-changes.patch applied, so it hears those changes as a DAW does. The
# plug-in and everything else use the package's module unchanged. The configure step stops
# when the patch no longer applies (a different JUCE).

include(${CMAKE_CURRENT_LIST_DIR}/JucePatches.cmake)
trelon_juce_module_source(trelon_hosting_sources juce_audio_processors "juce_audio_processors\\.cpp$")
get_filename_component(trelon_hosting_dir ${trelon_hosting_sources} DIRECTORY)

set(trelon_patched_hosting ${CMAKE_BINARY_DIR}/patched-juce-host/juce_audio_processors)
set(trelon_hosting_patch ${CMAKE_CURRENT_LIST_DIR}/juce-vst3-host-output-changes.patch)
file(REMOVE_RECURSE ${trelon_patched_hosting})
file(COPY ${trelon_hosting_dir}/ DESTINATION ${trelon_patched_hosting})

trelon_apply_juce_patch(${trelon_patched_hosting} ${trelon_hosting_patch}
    ${trelon_hosting_dir}/format_types/juce_VST3PluginFormat.cpp)

set(TRELON_PATCHED_HOSTING_SOURCE ${trelon_patched_hosting}/juce_audio_processors.cpp)

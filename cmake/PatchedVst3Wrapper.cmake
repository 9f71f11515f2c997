# JUCE 7.0.5's VST3 wrapper trusts the private-data size at the end of a host's saved state
# and steps outside the data when it is forged: a crafted project file takes the host down.
# It then reads that private data with ValueTree::readFromData, which asserts on corrupt bytes
# and allocates what a forged count asks: the patch compares it with what the wrapper writes.
# The Debian package stays the dependency; the build compiles a copy of that one wrapper
# file with juce-vst3-private-data-size.patch applied, in place of the package's own.
# The configure step stops when the patch no longer applies (a different JUCE).

include(${CMAKE_CURRENT_LIST_DIR}/JucePatches.cmake)
trelon_juce_module_source(trelon_vst3_client_sources juce_audio_plugin_client_VST3 "juce_audio_plugin_client_VST3\\.cpp$")
get_filename_component(trelon_vst3_client_dir ${trelon_vst3_client_sources} DIRECTORY)

set(trelon_patched_client ${CMAKE_BINARY_DIR}/patched-juce/juce_audio_plugin_client)
set(trelon_vst3_patch ${CMAKE_CURRENT_LIST_DIR}/juce-vst3-private-data-size.patch)
file(REMOVE_RECURSE ${trelon_patched_client})
# The wrapper includes its neighbours by relative path: they come along unchanged.
file(COPY ${trelon_vst3_client_dir}/VST3 ${trelon_vst3_client_dir}/utility DESTINATION ${trelon_patched_client})
file(COPY ${trelon_vst3_client_sources} DESTINATION ${trelon_patched_client})

trelon_apply_juce_patch(${trelon_patched_client} ${trelon_vst3_patch}
    ${trelon_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp)

set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES
    ${trelon_patched_client}/juce_audio_plugin_client_VST3.cpp)

# JUCE 7.0.5's VST3 wrapper trusts the private-data size at the end of a host's saved state
# and steps outside the data when it is forged: a crafted project file takes the host down.
# It then reads that private data with ValueTree::readFromData, which asserts on corrupt bytes
# and allocates what a forged count asks: the patch compares it with what the wrapper writes.
# The Debian package stays the dependency; the build compiles a copy of that one wrapper
# file with juce-vst3-private-data-size.patch applied, in place of the package's own.
# The configure step stops when the patch no longer applies (a different JUCE).

get_target_property(trelon_vst3_client_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
list(FILTER trelon_vst3_client_sources INCLUDE REGEX "juce_audio_plugin_client_VST3\\.cpp$")
list(LENGTH trelon_vst3_client_sources trelon_vst3_client_count)
if(NOT trelon_vst3_client_count EQUAL 1)
    message(FATAL_ERROR "The VST3 wrapper of the JUCE package was not found: cannot apply "
        "cmake/juce-vst3-private-data-size.patch")
endif()
get_filename_component(trelon_vst3_client_dir ${trelon_vst3_client_sources} DIRECTORY)

set(trelon_patched_client ${CMAKE_BINARY_DIR}/patched-juce/juce_audio_plugin_client)
set(trelon_vst3_patch ${CMAKE_CURRENT_LIST_DIR}/juce-vst3-private-data-size.patch)
file(REMOVE_RECURSE ${trelon_patched_client})
# The wrapper includes its neighbours by relative path: they come along unchanged.
file(COPY ${trelon_vst3_client_dir}/VST3 ${trelon_vst3_client_dir}/utility DESTINATION ${trelon_patched_client})
file(COPY ${trelon_vst3_client_sources} DESTINATION ${trelon_patched_client})

find_program(TRELON_PATCH patch REQUIRED)
execute_process(
    COMMAND ${TRELON_PATCH} --batch --forward --binary -p1 -i ${trelon_vst3_patch}
    WORKING_DIRECTORY ${trelon_patched_client}
    RESULT_VARIABLE trelon_patch_result
    OUTPUT_VARIABLE trelon_patch_output
    ERROR_VARIABLE trelon_patch_output)
if(NOT trelon_patch_result EQUAL 0)
    message(FATAL_ERROR "cmake/juce-vst3-private-data-size.patch does not apply to "
        "${trelon_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp:\n${trelon_patch_output}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trelon_vst3_patch}
    ${trelon_vst3_client_dir}/VST3/juce_VST3_Wrapper.cpp)

set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES
    ${trelon_patched_client}/juce_audio_plugin_client_VST3.cpp)

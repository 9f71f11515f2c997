# The VST3 test host's hosting: JUCE 7.0.5 hands a plug-in's output parameter changes (what it
# changes in its blocks, the way a plug-in tells a host with no call from the host's thread)
# only to the plug-in's own controller, where DAWs take them as the parameters' values. The
# test host compiles juce_audio_processors itself; it compiles a copy of the module with
# juce-vst3-host-output-changes.patch applied, so it hears those changes as a DAW does. The
# plug-in and everything else use the package's module unchanged. The configure step stops
# when the patch no longer applies (a different JUCE).

get_target_property(trelon_hosting_sources juce_audio_processors INTERFACE_SOURCES)
list(FILTER trelon_hosting_sources INCLUDE REGEX "juce_audio_processors\\.cpp$")
list(LENGTH trelon_hosting_sources trelon_hosting_count)
if(NOT trelon_hosting_count EQUAL 1)
    message(FATAL_ERROR "juce_audio_processors.cpp of the JUCE package was not found: cannot apply "
        "cmake/juce-vst3-host-output-changes.patch")
endif()
get_filename_component(trelon_hosting_dir ${trelon_hosting_sources} DIRECTORY)

set(trelon_patched_hosting ${CMAKE_BINARY_DIR}/patched-juce-host/juce_audio_processors)
set(trelon_hosting_patch ${CMAKE_CURRENT_LIST_DIR}/juce-vst3-host-output-changes.patch)
file(REMOVE_RECURSE ${trelon_patched_hosting})
file(COPY ${trelon_hosting_dir}/ DESTINATION ${trelon_patched_hosting})

find_program(TRELON_PATCH patch REQUIRED)
execute_process(
    COMMAND ${TRELON_PATCH} --batch --forward --binary -p1 -i ${trelon_hosting_patch}
    WORKING_DIRECTORY ${trelon_patched_hosting}
    RESULT_VARIABLE trelon_hosting_patch_result
    OUTPUT_VARIABLE trelon_hosting_patch_output
    ERROR_VARIABLE trelon_hosting_patch_output)
if(NOT trelon_hosting_patch_result EQUAL 0)
    message(FATAL_ERROR "cmake/juce-vst3-host-output-changes.patch does not apply to "
        "${trelon_hosting_dir}/format_types/juce_VST3PluginFormat.cpp:\n${trelon_hosting_patch_output}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trelon_hosting_patch}
    ${trelon_hosting_dir}/format_types/juce_VST3PluginFormat.cpp)

set(TRELON_PATCHED_HOSTING_SOURCE ${trelon_patched_hosting}/juce_audio_processors.cpp)

# The JUCE modules, compiled once per build tree rather than once per target.
#   trelon_juce_base  every module the project uses but juce_audio_processors and
#                     juce_audio_utils above it, with the project's module options; the test
#                     host links it too.
#   trelon_juce       the base and those two modules as a plug-in builds them: the plug-in,
#                     the tests, the benchmark, the gallery and the bare reference plug-in.
# The test host hosts plug-ins, which needs juce_audio_processors built otherwise: it
# compiles that one module itself (trelon_add_module_alone) on top of the base.

# trelon_add_module_alone(target module [source]): compiles a JUCE module's own sources (or
# the one source given in their place) into target, with its headers, options and libraries,
# but not the modules it depends on (target links those already built).
function(trelon_add_module_alone target module)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    if(ARGC GREATER 2)
        set(sources ${ARGV2})
    endif()
    get_target_property(definitions ${module} INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(includes ${module} INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(dependencies ${module} INTERFACE_LINK_LIBRARIES)
    set(libraries)
    foreach(dependency ${dependencies})
        get_target_property(is_module ${dependency} INTERFACE_JUCE_MODULE_PATH)
        if(NOT is_module)
            list(APPEND libraries ${dependency})
        endif()
    endforeach()
    target_sources(${target} PRIVATE ${sources})
    target_compile_definitions(${target} PRIVATE ${definitions})
    target_include_directories(${target} PRIVATE ${includes})
    target_link_libraries(${target} PRIVATE ${libraries})
endfunction()

# Exports what a static library of modules was compiled with, so that code linking it sees
# the same module options and the same JUCE_MODULE_AVAILABLE_... flags.
function(trelon_export_module_settings target)
    target_compile_definitions(${target} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_include_directories(${target} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    # Plug-ins link them: built as JUCE builds a plug-in's own modules.
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

add_library(trelon_juce_base STATIC)
target_link_libraries(trelon_juce_base
    PRIVATE
        juce::juce_gui_extra
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_audio_basics
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        trelon_optimise
    PUBLIC
        juce::juce_recommended_warning_flags)
target_compile_definitions(trelon_juce_base PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)
trelon_export_module_settings(trelon_juce_base)

add_library(trelon_juce STATIC)
trelon_add_module_alone(trelon_juce juce_audio_processors)
trelon_add_module_alone(trelon_juce juce_audio_utils)
target_link_libraries(trelon_juce PUBLIC trelon_juce_base PRIVATE trelon_optimise)
trelon_export_module_settings(trelon_juce)

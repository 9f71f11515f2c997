# What the project's patched copies of JUCE files share: finding the file of the Debian
# package's module to copy, and applying the project's patch to the copy. A patch that no
# longer applies (a different JUCE) stops the configure step.

# trelon_juce_module_source(out module regex): the one source of JUCE's module target whose path
# matches regex.
function(trelon_juce_module_source out module regex)
    get_target_property(sources ${module} INTERFACE_SOURCES)
    list(FILTER sources INCLUDE REGEX "${regex}")
    list(LENGTH sources count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "The ${module} source matching ${regex} was not found in the JUCE package")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# trelon_apply_juce_patch(folder patch patched): applies `patch` (a file of cmake/) to the copy
# of JUCE's files in `folder`; `patched` is the package's file it changes. A change to either
# configures again.
function(trelon_apply_juce_patch folder patch patched)
    find_program(TRELON_PATCH patch REQUIRED)
    execute_process(
        COMMAND ${TRELON_PATCH} --batch --forward --binary -p1 -i ${patch}
        WORKING_DIRECTORY ${folder}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        get_filename_component(name ${patch} NAME)
        message(FATAL_ERROR "cmake/${name} does not apply to ${patched}:\n${output}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch} ${patched})
endfunction()

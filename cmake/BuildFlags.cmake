# How the project's code is compiled: sanitizers, optimisation and batches.

option(TRELON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TRELON_TSAN "Build with ThreadSanitizer" OFF)
# scripts/test.sh --sanitize: JUCE's debug build (its jassert, JUCE_ASSERT_MESSAGE_THREAD and
# leak detector live) at the same optimisation; the tests fail on an assertion failure that
# tests/allowed-assertions.txt does not list.
option(TRELON_ASSERTIONS "Compile assertions in: no NDEBUG, _DEBUG, assertion failures logged" OFF)
# scripts/fuzz.sh: clang, with coverage for libFuzzer; builds the fuzz targets in place of the tests.
option(TRELON_FUZZ "Build the libFuzzer targets of tests/fuzz (clang, ASan and UBSan)" OFF)
# The fuzz build compiles each file alone, which also shows a missing include.
if(TRELON_FUZZ)
    set(trelon_unity_default OFF)
else()
    set(trelon_unity_default ON)
endif()
option(TRELON_UNITY "Compile the project's sources in batches, one compile per batch" ${trelon_unity_default})

if(TRELON_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(TRELON_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
if(TRELON_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# JUCE's module targets define NDEBUG in every configuration but Debug: taken back here, on
# the command line after them. JUCE_LOG_ASSERTIONS sends each failure through juce::Logger,
# where the test program catches it; with no logger it still goes to stderr.
if(TRELON_ASSERTIONS)
    foreach(config_flags CMAKE_C_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELEASE)
        string(REGEX REPLACE "(^| )-DNDEBUG( |$)" " " ${config_flags} "${${config_flags}}")
    endforeach()
    add_compile_options(-UNDEBUG -U_NDEBUG -D_DEBUG=1 -DJUCE_LOG_ASSERTIONS=1)
endif()

# Optimisation, set per target (the configuration's own level is taken out). What ships, and
# what the benchmark measures, is built at -O3, as JUCE recommends. Under a sanitizer
# everything is built at -O1, the sanitizers' usual level: the same checks for much less
# compiling. The test program's own code is built at -O1 as well: it drives the plug-in's
# code, which is built as it ships.
foreach(config_flags CMAKE_C_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELEASE)
    string(REGEX REPLACE "(^| )-O[0-9s]( |$)" " " ${config_flags} "${${config_flags}}")
endforeach()
add_library(trelon_optimise INTERFACE)
if(TRELON_SANITIZE OR TRELON_TSAN)
    target_compile_options(trelon_optimise INTERFACE $<$<CONFIG:Release>:-O1>)
else()
    target_compile_options(trelon_optimise INTERFACE $<$<CONFIG:Release>:-O3>)
endif()
add_library(trelon_optimise_tests INTERFACE)
target_compile_options(trelon_optimise_tests INTERFACE $<$<CONFIG:Release>:-O1>)

# Most of what one of the project's source files costs to compile is JUCE's headers: compiled
# in batches, they are read once per batch. TRELON_UNITY=OFF compiles each file alone
# (a missing include then shows).
function(trelon_batches target batch_size)
    if(TRELON_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${batch_size})
        # A type in a file's anonymous namespace is now declared outside the compiled file,
        # which g++ takes for one in a header.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
endfunction()

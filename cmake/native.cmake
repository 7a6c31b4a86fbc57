# Native Linux build: the platform-free code and its unit tests under AddressSanitizer and UBSan.
set(GLYPHORA_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
option(GLYPHORA_SANITIZERS "Build the native code with ASan and UBSan" ON)
if(GLYPHORA_SANITIZERS)
    foreach(library glyphora_core glyphora_detect)
        target_compile_options(${library} PUBLIC ${GLYPHORA_SANITIZE})
        target_link_options(${library} PUBLIC ${GLYPHORA_SANITIZE})
    endforeach()
endif()

find_package(GTest REQUIRED)

function(glyphora_native_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE glyphora_core GTest::gtest_main)
    # The fakes and helpers of tests/fakes/, included as "fakes/...".
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE ${GLYPHORA_WARNINGS})
    add_test(NAME ${name} COMMAND ${name})
endfunction()

add_subdirectory(tests/detect)
add_subdirectory(tools/glyphora_detect)

glyphora_native_test(core_tests
    tests/core/catalogue_test.cpp
    tests/core/host_catalogue_test.cpp
    tests/core/settings_text_test.cpp
    tests/core/new_tab_watcher_test.cpp
    tests/core/new_tab_language_test.cpp
    tests/core/settings_paths_test.cpp
    tests/core/selection_list_test.cpp
    tests/core/translations_test.cpp
    tests/core/about_text_test.cpp
    tests/core/editor_terms_test.cpp
    tests/core/row_edits_test.cpp
    tests/core/type_to_find_test.cpp
    tests/core/language_aliases_test.cpp
    tests/core/opening_choice_test.cpp
    tests/core/reading_order_test.cpp
)

# The stand-in host's platform-free parts: its tabs, command line and scripts.
glyphora_native_test(stand_in_host_tests
    tests/tools/stand_in_host/tabs_test.cpp
    tests/tools/stand_in_host/host_script_test.cpp
    tools/stand_in_host/tabs.cpp
    tools/stand_in_host/host_script.cpp
)
target_include_directories(stand_in_host_tests PRIVATE tools)

# Model-based test of the favourites (seed and length by GLYPHORA_MODEL_SEED and
# GLYPHORA_MODEL_STEPS) and reading a settings text of tens of megabytes.
glyphora_native_test(favorites_model_test tests/core/favorites_model_test.cpp)
glyphora_native_test(settings_large_text_test tests/core/settings_large_text_test.cpp)
# Not a timing: a hang guard, so that a quadratic reader fails instead of stalling the run.
set_tests_properties(settings_large_text_test PROPERTIES TIMEOUT 300)

# libFuzzer target for the settings reader; clang only, in its own build tree (scripts/fuzz.sh).
option(GLYPHORA_FUZZ "Build the libFuzzer targets (needs clang++)" OFF)
if(GLYPHORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "GLYPHORA_FUZZ needs -DCMAKE_CXX_COMPILER=clang++")
    endif()
    target_compile_options(glyphora_core PRIVATE -fsanitize=fuzzer-no-link)
    target_compile_options(glyphora_detect PRIVATE -fsanitize=fuzzer-no-link)
    add_executable(settings_fuzzer tests/fuzz/settings_fuzzer.cpp)
    target_link_libraries(settings_fuzzer PRIVATE glyphora_core)
    target_compile_options(settings_fuzzer PRIVATE ${GLYPHORA_WARNINGS} -fsanitize=fuzzer)
    target_link_options(settings_fuzzer PRIVATE -fsanitize=fuzzer)
    add_executable(detector_fuzzer tests/fuzz/detector_fuzzer.cpp)
    target_link_libraries(detector_fuzzer PRIVATE glyphora_detect)
    target_compile_options(detector_fuzzer PRIVATE ${GLYPHORA_WARNINGS} -fsanitize=fuzzer)
    target_link_options(detector_fuzzer PRIVATE -fsanitize=fuzzer)
endif()

# Google Benchmark programs (scripts/bench.sh); never registered with CTest.
option(GLYPHORA_BENCH "Build the native benchmarks" OFF)
if(GLYPHORA_BENCH)
    find_package(benchmark REQUIRED)
    add_executable(model_bench bench/model_bench.cpp)
    target_link_libraries(model_bench PRIVATE glyphora_core benchmark::benchmark)
    target_compile_options(model_bench PRIVATE ${GLYPHORA_WARNINGS})
    add_executable(detect_bench bench/detect_bench.cpp)
    target_link_libraries(detect_bench PRIVATE glyphora_detect benchmark::benchmark)
    target_compile_options(detect_bench PRIVATE ${GLYPHORA_WARNINGS})
endif()

# The rooms' include rule, on the tree and on copies with a break planted in each room.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include_rule
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/layout/check_includes.py
            ${PROJECT_SOURCE_DIR}/src)
add_test(NAME include_rule_catches_planted_breaks
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tests/layout/check_includes_test.py
            ${PROJECT_SOURCE_DIR}/src)

# Windows build: Glyphora.dll, the Windows test programs (run under Wine) and the tools.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(GLYPHORA_PLUGIN_DIR ${CMAKE_BINARY_DIR}/bin/plugins/Glyphora)
# Everything that ships or runs under Wine carries its C++ runtime inside.
set(GLYPHORA_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

# The Win32 layer, linked into the DLL and into the tests that exercise it directly.
add_library(glyphora_win STATIC
    src/host/plugin_state.cpp
    src/host/host_messages.cpp
    src/host/settings_file.cpp
    src/ui/dialog_shell.cpp
    src/ui/selection_dialog.cpp
    src/ui/settings_dialog.cpp
    src/ui/about_box.cpp
)
target_link_libraries(glyphora_win PUBLIC glyphora_core user32 gdi32 shell32)
target_compile_options(glyphora_win PRIVATE ${GLYPHORA_WARNINGS})
target_compile_definitions(glyphora_win PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_definitions(glyphora_core PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

add_library(Glyphora SHARED
    src/host/plugin_main.cpp
    src/glyphora.rc
    src/glyphora.def
)
set_target_properties(Glyphora PROPERTIES
    PREFIX ""
    OUTPUT_NAME Glyphora
    RUNTIME_OUTPUT_DIRECTORY ${GLYPHORA_PLUGIN_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${GLYPHORA_PLUGIN_DIR})
target_link_libraries(Glyphora PRIVATE glyphora_win)
target_compile_options(Glyphora PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(Glyphora PRIVATE ${GLYPHORA_STATIC_RUNTIME} -Wl,--no-insert-timestamp)
set_source_files_properties(src/glyphora.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/src/glyphora.manifest)

# GoogleTest for the Windows test programs, from the Debian sources.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(glyphora_test_support STATIC
    tests/support/stand_in_host.cpp
    tests/support/loaded_plugin.cpp
    tests/support/test_files.cpp
)
target_include_directories(glyphora_test_support PUBLIC tests src)
target_link_libraries(glyphora_test_support PUBLIC gtest user32 gdi32)
target_compile_definitions(glyphora_test_support PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_options(glyphora_test_support PRIVATE ${GLYPHORA_WARNINGS})

# A Windows test program run under Wine. LINK_WIN links the Win32 layer in directly;
# the others load the shipped DLL only.
function(glyphora_wine_test name)
    cmake_parse_arguments(ARG "LINK_WIN" "" "SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE glyphora_test_support gtest_main)
    if(ARG_LINK_WIN)
        target_link_libraries(${name} PRIVATE glyphora_win)
    endif()
    target_compile_options(${name} PRIVATE ${GLYPHORA_WARNINGS})
    target_link_options(${name} PRIVATE ${GLYPHORA_STATIC_RUNTIME})
    add_dependencies(${name} Glyphora)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

glyphora_wine_test(settings_file_tests LINK_WIN SOURCES tests/host/settings_file_test.cpp)
glyphora_wine_test(plugin_load_tests SOURCES tests/host/plugin_load_test.cpp)

# The shipped DLL's import and export tables, read from the file itself.
add_test(NAME dll_tables
    COMMAND ${CMAKE_SOURCE_DIR}/tests/host/check_dll_tables.sh $<TARGET_FILE:Glyphora>)

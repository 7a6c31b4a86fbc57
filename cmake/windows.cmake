# Windows build beside the DLL (src/plugin/): the Windows test programs, run under Wine, and the
# tools.
# Everything that runs under Wine carries its C++ runtime inside, as the DLL does.
set(GLYPHORA_STATIC_RUNTIME -static -static-libgcc -static-libstdc++)

# A static library of the tools' or the tests' own: what it includes and links is public.
function(glyphora_support_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LINKS;SOURCES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_compile_options(${name} PRIVATE ${GLYPHORA_WARNINGS})
endfunction()

# The stand-in host (tools/stand_in_host/): the editor's side of the plug-in interface. Its
# message answers and DLL loader also serve the test window in tests/support/; the whole host
# is a library the Windows tests drive in-process, and a program for trying the DLL by hand.
glyphora_support_library(stand_in_host_side INCLUDES tools src
    LINKS glyphora_core glyphora_win32_definitions user32 gdi32
    SOURCES
        tools/stand_in_host/editor_languages.cpp
        tools/stand_in_host/host_side.cpp
        tools/stand_in_host/plugin_module.cpp
        tools/stand_in_host/screen_capture.cpp)

add_library(stand_in_host_app STATIC
    tools/stand_in_host/tabs.cpp
    tools/stand_in_host/host_script.cpp
    tools/stand_in_host/name_prompt.cpp
    tools/stand_in_host/host_app.cpp
    tools/stand_in_host/window_actions.cpp
)
target_link_libraries(stand_in_host_app PUBLIC stand_in_host_side glyphora_core comctl32 gdi32
    shell32)
target_compile_options(stand_in_host_app PRIVATE ${GLYPHORA_WARNINGS})

add_executable(stand_in_host WIN32
    tools/stand_in_host/main.cpp
    tools/stand_in_host/stand_in_host.rc
)
target_link_libraries(stand_in_host PRIVATE stand_in_host_app)
target_compile_options(stand_in_host PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(stand_in_host PRIVATE ${GLYPHORA_STATIC_RUNTIME} -municode)
set_source_files_properties(tools/stand_in_host/stand_in_host.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/tools/stand_in_host/stand_in_host.manifest)
add_dependencies(stand_in_host Glyphora)

# GoogleTest for the Windows test programs: built from its sources (Debian's by default), or an
# installed one where there are none (MSYS2's mingw-w64-x86_64-gtest on Windows).
set(GLYPHORA_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest sources for the Windows tests; when missing, an installed GoogleTest is used")
if(EXISTS "${GLYPHORA_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${GLYPHORA_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                     EXCLUDE_FROM_ALL)
else()
    find_package(GTest REQUIRED)
    add_library(gtest ALIAS GTest::gtest)
    add_library(gtest_main ALIAS GTest::gtest_main)
endif()

glyphora_support_library(glyphora_test_support INCLUDES tests src
    LINKS gtest stand_in_host_side user32 gdi32
    SOURCES
        tests/support/stand_in_host.cpp
        tests/support/test_files.cpp
        tests/support/thread_windows.cpp
        tests/support/creation_log.cpp
        tests/support/key_input.cpp
        tests/support/timer_script.cpp
        tests/support/row_canvas.cpp
        tests/support/module_imports.cpp
        tests/support/module_clock.cpp
        tests/support/dialog_actions.cpp
        tests/support/dialog_self_focus.cpp)

# A Windows test program run under Wine. LINK_WIN links the Win32 layer in directly;
# the others load the shipped DLL only. NEEDS_FOCUS runs it while no other test runs: the
# keyboard focus and the foreground window are shared by every program on the Wine desktop.
# AT_DPI runs it once per listed system DPI, each in a Wine prefix of its own (<name>_<dpi>).
function(glyphora_wine_test name)
    cmake_parse_arguments(ARG "LINK_WIN;NEEDS_FOCUS" "" "SOURCES;AT_DPI" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE glyphora_test_support gtest_main)
    if(ARG_LINK_WIN)
        target_link_libraries(${name} PRIVATE glyphora_ui)
    endif()
    target_compile_options(${name} PRIVATE ${GLYPHORA_WARNINGS})
    target_link_options(${name} PRIVATE ${GLYPHORA_STATIC_RUNTIME})
    add_dependencies(${name} Glyphora)
    if(ARG_AT_DPI)
        set(tests)
        foreach(dpi IN LISTS ARG_AT_DPI)
            add_test(NAME ${name}_${dpi}
                COMMAND ${CMAKE_SOURCE_DIR}/scripts/with-dpi-prefix ${dpi} $<TARGET_FILE:${name}>
                WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
            list(APPEND tests ${name}_${dpi})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
        set(tests ${name})
    endif()
    if(ARG_NEEDS_FOCUS)
        set_tests_properties(${tests} PROPERTIES RUN_SERIAL TRUE)
    endif()
endfunction()

glyphora_wine_test(settings_file_tests LINK_WIN SOURCES tests/host/settings_file_wine_test.cpp
    tests/host/plugin_state_wine_test.cpp)
glyphora_wine_test(plugin_load_tests SOURCES tests/plugin/plugin_load_wine_test.cpp)
# The shipped DLL's file calls led through stand-ins that fail them as a file system can.
glyphora_wine_test(settings_file_fault_tests SOURCES tests/host/settings_file_faults_wine_test.cpp)
# Hosts that name their languages differently, user-defined languages included.
glyphora_wine_test(host_languages_tests SOURCES tests/host/host_languages_wine_test.cpp)
glyphora_wine_test(portable_config_dir_tests SOURCES tests/host/portable_config_dir_wine_test.cpp)
glyphora_wine_test(dialog_shell_tests LINK_WIN SOURCES tests/ui/dialog_shell_wine_test.cpp)
# The catalogue's names, to check the rows the DLL shows.
glyphora_wine_test(selection_dialog_tests NEEDS_FOCUS SOURCES tests/ui/selection_dialog_wine_test.cpp)
target_link_libraries(selection_dialog_tests PRIVATE glyphora_core)
glyphora_wine_test(selection_dialog_fonts_tests LINK_WIN
    SOURCES tests/ui/selection_dialog_fonts_wine_test.cpp)
# Type-to-find on a clock of the test's own, which only the linked Win32 layer offers.
glyphora_wine_test(list_type_to_find_tests LINK_WIN NEEDS_FOCUS
    SOURCES tests/ui/list_type_to_find_wine_test.cpp)
glyphora_wine_test(settings_dialog_tests LINK_WIN NEEDS_FOCUS SOURCES tests/ui/settings_dialog_wine_test.cpp)
glyphora_wine_test(dark_mode_tests SOURCES tests/ui/dark_mode_wine_test.cpp)
# On common controls version 6, as the editor runs, so that the task dialog exists.
glyphora_wine_test(about_box_tests LINK_WIN
    SOURCES tests/ui/about_box_wine_test.cpp tests/ui/common_controls_v6.rc)
set_source_files_properties(tests/ui/common_controls_v6.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/common_controls_v6.manifest)
# All three dialogs ended while the host's own modal window keeps it disabled; version 6 for
# the About box's task dialog.
glyphora_wine_test(modal_owner_tests NEEDS_FOCUS
    SOURCES tests/ui/modal_owner_wine_test.cpp tests/ui/common_controls_v6.rc)
# No manifest and no common controls in the process.
glyphora_wine_test(about_box_unavailable_tests SOURCES tests/ui/about_box_unavailable_wine_test.cpp)
# Both dialogs at 100 %, 125 %, 150 % and 200 % display scaling.
glyphora_wine_test(dpi_layout_tests SOURCES tests/ui/dpi_layout_wine_test.cpp AT_DPI 96 120 144 192)
# The translations, to check the texts the DLL shows in each language.
target_link_libraries(dpi_layout_tests PRIVATE glyphora_core)

# Saves the selection dialog as bitmaps for docs/screenshots/ (scripts/render-dialogs.sh).
add_executable(render_dialogs tools/render_dialogs/render_dialogs.cpp)
target_link_libraries(render_dialogs PRIVATE glyphora_test_support)
target_compile_options(render_dialogs PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(render_dialogs PRIVATE ${GLYPHORA_STATIC_RUNTIME})
add_dependencies(render_dialogs Glyphora)

# Times the selection dialog, its refill and the settings load under Wine (scripts/bench.sh);
# never registered with CTest. The baseline dialog comes from the linked Win32 layer.
add_executable(dialog_bench bench/dialog_bench.cpp)
target_link_libraries(dialog_bench PRIVATE glyphora_test_support glyphora_ui)
target_compile_options(dialog_bench PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(dialog_bench PRIVATE ${GLYPHORA_STATIC_RUNTIME})
add_dependencies(dialog_bench Glyphora)

# The stand-in host driven in-process, and the program run as the editor is started.
glyphora_wine_test(stand_in_host_app_tests NEEDS_FOCUS
    SOURCES tests/tools/stand_in_host/host_app_wine_test.cpp)
target_link_libraries(stand_in_host_app_tests PRIVATE stand_in_host_app)
add_dependencies(stand_in_host_app_tests stand_in_host)
# The editor's UI language: the menu renamed, the dialogs in it, the fall-back to English.
glyphora_wine_test(ui_language_tests SOURCES tests/plugin/ui_language_wine_test.cpp)
target_link_libraries(ui_language_tests PRIVATE stand_in_host_app)
# A whole session with the DLL, typed at the keyboard through the host's loop.
glyphora_wine_test(stand_in_host_session_tests NEEDS_FOCUS
    SOURCES tests/tools/stand_in_host/session_wine_test.cpp)
target_link_libraries(stand_in_host_session_tests PRIVATE stand_in_host_app)

# Stress: hundreds of dialog showings and ten thousand tabs (soak), hostile hosts and files.
add_library(glyphora_stress_support STATIC
    tests/stress/process_memory.cpp
    tests/stress/module_gdi_objects.cpp
)
target_link_libraries(glyphora_stress_support PUBLIC glyphora_test_support)
target_compile_options(glyphora_stress_support PRIVATE ${GLYPHORA_WARNINGS})
glyphora_wine_test(soak_tests SOURCES tests/stress/soak_wine_test.cpp tests/ui/common_controls_v6.rc)
target_link_libraries(soak_tests PRIVATE glyphora_stress_support)
# The before-setInfo commands come from the linked Win32 layer: the DLL has no functions to
# offer until then. hold_file_open.exe is the other process that locks Glyphora.ini.
add_executable(hold_file_open tests/stress/hold_file_open.cpp)
target_link_libraries(hold_file_open PRIVATE glyphora_win)
target_compile_options(hold_file_open PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(hold_file_open PRIVATE ${GLYPHORA_STATIC_RUNTIME} -municode)
glyphora_wine_test(hostile_host_tests LINK_WIN
    SOURCES tests/stress/hostile_host_wine_test.cpp tests/ui/common_controls_v6.rc)
target_link_libraries(hostile_host_tests PRIVATE glyphora_stress_support)
add_dependencies(hostile_host_tests hold_file_open)

# The shipped DLL's import and export tables, read from the file itself (bash and the cross
# objdump, so on a Linux build machine).
if(CMAKE_HOST_UNIX)
    add_test(NAME dll_tables
        COMMAND ${CMAKE_SOURCE_DIR}/tests/plugin/check_dll_tables.sh ${CMAKE_OBJDUMP}
                $<TARGET_FILE:Glyphora>)
endif()

# The release: Glyphora-<major.minor.patch>-<arch>.zip, its files at the root as the editor's plug-in
# manager expects, and its plug-in list entry, made in build/.../package/ by
# `cmake --build DIR --target package`.
find_program(GLYPHORA_ZIP_PROGRAM zip)
if(GLYPHORA_ZIP_PROGRAM)
    set(GLYPHORA_PACKAGE_ARGS
        -DGLYPHORA_DLL=$<TARGET_FILE:Glyphora>
        -DGLYPHORA_README=${CMAKE_SOURCE_DIR}/packaging/README.txt
        -DGLYPHORA_LICENSE=${CMAKE_SOURCE_DIR}/LICENSE
        -DGLYPHORA_ENTRY_TEMPLATE=${CMAKE_SOURCE_DIR}/packaging/plugin-list-entry.json.in
        -DGLYPHORA_VERSION=${PROJECT_VERSION}
        -DGLYPHORA_ARCH=${GLYPHORA_ARCH}
        -DGLYPHORA_HOMEPAGE=${GLYPHORA_HOMEPAGE}
        -DGLYPHORA_ZIP=${GLYPHORA_ZIP_PROGRAM})
    add_custom_target(package
        COMMAND ${CMAKE_COMMAND} ${GLYPHORA_PACKAGE_ARGS}
                -DGLYPHORA_OUTPUT_DIR=${CMAKE_BINARY_DIR}/package
                -P ${CMAKE_SOURCE_DIR}/cmake/package.cmake
        VERBATIM)
    add_dependencies(package Glyphora)
    add_test(NAME package_layout
        COMMAND ${CMAKE_COMMAND} ${GLYPHORA_PACKAGE_ARGS}
                -DGLYPHORA_PACKAGE_SCRIPT=${CMAKE_SOURCE_DIR}/cmake/package.cmake
                -DGLYPHORA_SCRATCH=${CMAKE_BINARY_DIR}/package-check
                -DGLYPHORA_PROJECT_README=${CMAKE_SOURCE_DIR}/README.md
                -DGLYPHORA_VERSION_HEADER=${CMAKE_BINARY_DIR}/generated/core/version.h
                -P ${CMAKE_SOURCE_DIR}/tests/packaging/check_package.cmake)
else()
    message(STATUS "zip not found: no package target")
endif()

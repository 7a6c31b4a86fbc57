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
        tools/stand_in_host/text_view.cpp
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
target_link_libraries(stand_in_host PRIVATE stand_in_host_app shell32)
target_compile_options(stand_in_host PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(stand_in_host PRIVATE ${GLYPHORA_STATIC_RUNTIME})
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
        tests/support/module_timers.cpp
        tests/support/dialog_actions.cpp
        tests/support/dialog_self_focus.cpp)

# A Windows test program run under Wine. LINK_WIN links the Win32 layer in directly;
# the others load the shipped DLL only. NEEDS_FOCUS runs it while no other test runs: the
# keyboard focus and the foreground window are shared by every program on the Wine desktop.
# AT_DPI runs it once per listed system DPI, each in the Wine prefix of that DPI (<name>_<dpi>).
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
                COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine/with-dpi-prefix ${dpi}
                        $<TARGET_FILE:${name}>
                WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
            # One test at a time in a DPI's prefix: each makes it if missing and stops its Wine
            # server as it ends, which would end another test running there.
            set_tests_properties(${name}_${dpi} PROPERTIES RESOURCE_LOCK wine-prefix-dpi${dpi})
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

# The shipped DLL's main paths, in one short program for every CPU; on ARM64 it is the suite,
# run in the arm64 chroot (scripts/arm64-smoke.sh). Its own main prints the closing line.
add_executable(smoke_tests tests/plugin/smoke_wine_test.cpp)
target_link_libraries(smoke_tests PRIVATE glyphora_test_support stand_in_host_app gtest shell32)
target_compile_options(smoke_tests PRIVATE ${GLYPHORA_WARNINGS})
target_compile_definitions(smoke_tests PRIVATE GLYPHORA_ARCH_NAME="${GLYPHORA_ARCH}")
target_link_options(smoke_tests PRIVATE ${GLYPHORA_STATIC_RUNTIME})
add_dependencies(smoke_tests Glyphora)

# This machine's Wine runs no ARM64 program: there the smoke suite runs in the chroot instead.
if(NOT GLYPHORA_ARCH STREQUAL arm64)
    add_test(NAME smoke_tests COMMAND smoke_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    # It opens and closes the dialogs through the desktop's shared focus, as NEEDS_FOCUS tests do.
    set_tests_properties(smoke_tests PROPERTIES RUN_SERIAL TRUE)
    include(cmake/windows_tests.cmake)
endif()

# The shipped DLL's CPU, import and export tables, resources, sections and size, read from the
# file itself (bash and LLVM's readobj, which reads every CPU's, so on a Linux build machine).
find_program(GLYPHORA_READOBJ NAMES llvm-readobj-14 llvm-readobj)
if(CMAKE_HOST_UNIX AND GLYPHORA_READOBJ)
    add_test(NAME dll_tables
        COMMAND ${CMAKE_SOURCE_DIR}/tests/plugin/check_dll_tables.sh ${GLYPHORA_READOBJ}
                $<TARGET_FILE:Glyphora> ${GLYPHORA_ARCH})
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

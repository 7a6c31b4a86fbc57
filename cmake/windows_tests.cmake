# The whole Windows test suite, the screenshot tool and the Wine benchmarks, for the CPUs this
# machine's Wine runs (x64, and x86 through WoW64).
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
# The suggestion from the tab's text, with the DLL's timers held by the test.
glyphora_wine_test(suggestion_tests SOURCES tests/ui/suggestion_wine_test.cpp)
target_link_libraries(suggestion_tests PRIVATE glyphora_core)
# The commands that apply the suggestion or a favourite without a dialog.
glyphora_wine_test(language_commands_tests SOURCES tests/ui/language_commands_wine_test.cpp)
# A new tab taking the language of the tab it was opened from.
glyphora_wine_test(new_tab_language_tests SOURCES tests/plugin/new_tab_language_wine_test.cpp)
glyphora_wine_test(selection_dialog_fonts_tests LINK_WIN
    SOURCES tests/ui/selection_dialog_fonts_wine_test.cpp)
# Type-to-find on a clock of the test's own, which only the linked Win32 layer offers.
glyphora_wine_test(list_type_to_find_tests LINK_WIN NEEDS_FOCUS
    SOURCES tests/ui/list_type_to_find_wine_test.cpp)
glyphora_wine_test(settings_dialog_tests LINK_WIN NEEDS_FOCUS SOURCES tests/ui/settings_dialog_wine_test.cpp)
glyphora_wine_test(dark_mode_tests SOURCES tests/ui/dark_mode_wine_test.cpp)
# The editor's right-to-left languages: mirrored dialogs and rows read from the right.
glyphora_wine_test(right_to_left_tests NEEDS_FOCUS SOURCES tests/ui/right_to_left_wine_test.cpp
    tests/ui/common_controls_v6.rc)
target_link_libraries(right_to_left_tests PRIVATE glyphora_core)
# The suggestion's two-name line, as links on common controls version 6.
glyphora_wine_test(runners_up_tests NEEDS_FOCUS
    SOURCES tests/ui/runners_up_wine_test.cpp tests/ui/common_controls_v6.rc)
target_link_libraries(runners_up_tests PRIVATE glyphora_core)
# On common controls version 6, as the editor runs, so that the link control exists; its
# links are reached by keys.
glyphora_wine_test(about_box_tests LINK_WIN NEEDS_FOCUS
    SOURCES tests/ui/about_box_wine_test.cpp tests/ui/common_controls_v6.rc)
# The editor's theming of the box, played by the test, subclasses it.
target_link_libraries(about_box_tests PRIVATE comctl32)
set_source_files_properties(tests/ui/common_controls_v6.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/common_controls_v6.manifest)
# All three dialogs ended while the host's own modal window keeps it disabled; version 6 for
# the About box's link control.
glyphora_wine_test(modal_owner_tests NEEDS_FOCUS
    SOURCES tests/ui/modal_owner_wine_test.cpp tests/ui/common_controls_v6.rc)
# The About box's link lines in every UI language at 100 %, 125 %, 150 % and 200 %.
glyphora_wine_test(about_box_layout_tests
    SOURCES tests/ui/about_box_layout_wine_test.cpp tests/ui/common_controls_v6.rc
    AT_DPI 96 120 144 192)
target_link_libraries(about_box_layout_tests PRIVATE glyphora_core glyphora_win)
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

# The load-cost bench (scripts/bench.sh): Glyphora.dll against minimal_plugin.dll, a plug-in
# with the same six exports and nothing else, beside the programs in bin/.
add_library(minimal_plugin SHARED bench/minimal_plugin.cpp)
set_target_properties(minimal_plugin PROPERTIES PREFIX "")
target_include_directories(minimal_plugin PRIVATE src)
target_compile_options(minimal_plugin PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(minimal_plugin PRIVATE ${GLYPHORA_STATIC_RUNTIME})
add_executable(load_bench bench/load_bench.cpp)
target_compile_options(load_bench PRIVATE ${GLYPHORA_WARNINGS})
target_link_options(load_bench PRIVATE ${GLYPHORA_STATIC_RUNTIME})
add_dependencies(load_bench Glyphora minimal_plugin)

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

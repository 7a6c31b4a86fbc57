# Native Linux build: the platform-free code and its unit tests under AddressSanitizer and UBSan.
set(GLYPHORA_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
option(GLYPHORA_SANITIZERS "Build the native code with ASan and UBSan" ON)
if(GLYPHORA_SANITIZERS)
    target_compile_options(glyphora_core PUBLIC ${GLYPHORA_SANITIZE})
    target_link_options(glyphora_core PUBLIC ${GLYPHORA_SANITIZE})
endif()

find_package(GTest REQUIRED)

function(glyphora_native_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE glyphora_core GTest::gtest_main)
    target_compile_options(${name} PRIVATE ${GLYPHORA_WARNINGS})
    add_test(NAME ${name} COMMAND ${name})
endfunction()

glyphora_native_test(model_tests
    tests/model/catalogue_test.cpp
    tests/model/settings_text_test.cpp
)

# Build conventions shared by every target.

option(SC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SC_TSAN "Build with ThreadSanitizer" OFF)
option(SC_FUZZ "Build the coverage-guided fuzzers (clang) under AddressSanitizer and UBSan" OFF)
option(SC_LINE_TABLES_ONLY "Keep only the functions and lines of the debug information" OFF)

find_program(SC_CCACHE ccache)
if(SC_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${SC_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${SC_CCACHE}")
endif()

find_program(SC_MOLD mold)
if(SC_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Server and client must step a unit alike: no fused or reassociated floating point.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)

# The debug sections are kept compressed, in the objects and in the programs: every test program links
# the libraries it tests, and uncompressed their debug information fills most of a build's disk.
add_compile_options(-gz)
add_link_options(-gz)

# The functions and lines are all that the sanitizers' reports read. Without the types and variables a
# debug build takes a fraction of the disk; a debugger then shows no variables.
if(SC_LINE_TABLES_ONLY)
    add_compile_options(-g1)
endif()

if(SC_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every library carries the fuzzer's coverage counters; only the fuzzers themselves link its driver.
if(SC_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

if(SC_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# sc_expose(<target> <scope> <folder>...)
# Makes `#include "<folder>/file.h"` resolve for <target>, and nothing else of the tree. Each folder is
# staged as a link of its own under build/layers/, so a target sees exactly the layers it is given.
function(sc_expose target scope)
    foreach(folder IN LISTS ARGN)
        string(REPLACE "/" "_" key "${folder}")
        set(root "${CMAKE_BINARY_DIR}/layers/${key}")
        set(link "${root}/${folder}")
        if(NOT EXISTS "${link}")
            get_filename_component(parent "${link}" DIRECTORY)
            file(MAKE_DIRECTORY "${parent}")
            file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
        endif()
        target_include_directories(${target} ${scope} "${root}")
    endforeach()
endfunction()

# sc_sources(<var> <folder>...): every .cpp below the folders, picked up again when files are added.
function(sc_sources var)
    set(found)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE part CONFIGURE_DEPENDS "${folder}/*.cpp")
        list(APPEND found ${part})
    endforeach()
    list(SORT found)
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# sc_test(<name> LABEL <label> SOURCES <files or folders>... [LIBS <targets>...] [ENV <VAR=value>...]
#         [LOCK <resource>])
# One GoogleTest program; every test in it carries the one CTest label. With LOCK, no two tests that
# name the resource run at once (a fixed port, for example).
function(sc_test name)
    cmake_parse_arguments(T "" "LABEL;LOCK;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    set(files)
    foreach(item IN LISTS T_SOURCES)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${item}")
            file(GLOB_RECURSE part CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${item}/*.cpp")
            list(APPEND files ${part})
        else()
            list(APPEND files "${item}")
        endif()
    endforeach()
    add_executable(${name} ${files})
    target_link_libraries(${name} PRIVATE ${T_LIBS} sc_test_support GTest::gtest GTest::gmock)
    # Under the sanitizers every checked place keeps addresses of its own, which a position-independent
    # program relocates one by one as it starts: a quarter of a sanitizer build's disk. The test programs
    # are linked at a fixed address instead; the program and its libraries stay position-independent.
    if(SC_SANITIZE)
        target_link_options(${name} PRIVATE -no-pie)
    endif()
    # Each program gets a home of its own, so the user folder, user.cfg and the logs start empty. The
    # documents folder is set too: one that the caller's desktop exports holds the player's own files.
    set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
    file(MAKE_DIRECTORY "${home}")
    set(lock)
    if(T_LOCK)
        set(lock RESOURCE_LOCK "${T_LOCK}")
    endif()
    # Seconds; the test preset's limit holds for the others.
    if(T_TIMEOUT)
        list(APPEND lock TIMEOUT "${T_TIMEOUT}")
    endif()
    sc_discover_tests(${name} "${T_LABEL}" "${lock}" "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config"
                      "XDG_DOCUMENTS_DIR=${home}/Documents" ${T_ENV})
endfunction()

# sc_discover_tests(<program> <label> <lock properties> <VAR=value>...)
# Registers the program's tests with CTest, which lists them by running the program before the tests
# run. gtest_discover_tests passes each property on as one word, so it would keep only the first
# variable of an environment; two files that CTest reads around the listing set the variables instead:
# in CTest's own environment while the program lists its tests, then on every test it listed.
function(sc_discover_tests name label lock)
    set(enter "")
    set(leave "")
    foreach(variable IN LISTS ARGN)
        string(FIND "${variable}" "=" split)
        string(SUBSTRING "${variable}" 0 ${split} key)
        math(EXPR split "${split} + 1")
        string(SUBSTRING "${variable}" ${split} -1 value)
        string(APPEND enter "if(DEFINED ENV{${key}})\n    set(sc_caller_${key} \"\$ENV{${key}}\")\nelse()\n"
                            "    unset(sc_caller_${key})\nendif()\nset(ENV{${key}} [==[${value}]==])\n")
        string(APPEND leave "if(DEFINED sc_caller_${key})\n    set(ENV{${key}} \"\${sc_caller_${key}}\")\n"
                            "else()\n    unset(ENV{${key}})\nendif()\n")
    endforeach()
    string(APPEND leave "if(NOT \"\${${name}_TESTS}\" STREQUAL \"\")\n"
                        "    set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${ARGN}]==])\n"
                        "endif()\n")
    set(before "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment_enter.cmake")
    set(after "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment_leave.cmake")
    file(WRITE "${before}" "${enter}")
    file(WRITE "${after}" "${leave}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${before}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${SC_BIN_DIR}"
        PROPERTIES LABELS "${label}" ${lock})
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${after}")
endfunction()

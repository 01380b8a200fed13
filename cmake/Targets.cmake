# Adds every folder directly below this one that has a CMakeLists.txt.
function(vusk_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS "*/CMakeLists.txt")
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory("${folder}")
    endforeach()
endfunction()

# Adds the sources in and below this folder to a target.
function(vusk_sources target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "*.cpp")
    target_sources(${target} PRIVATE ${sources})
endfunction()

# Declares the library of one layer: the sources in this folder, plus whatever its feature folders add.
# The remaining arguments are the layers that it may include.
function(vusk_layer target)
    file(GLOB sources CONFIGURE_DEPENDS "*.cpp")
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC vusk_common ${ARGN})
    target_precompile_headers(${target} REUSE_FROM vusk_common)
    vusk_add_folders()
endfunction()

# Declares a program made of the sources in and below this folder.
function(vusk_program target)
    add_executable(${target})
    vusk_sources(${target})
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# Links a system library that pkg-config knows, without showing its headers to the layers on top.
function(vusk_link_package target package)
    string(MAKE_C_IDENTIFIER "${package}" prefix)
    if(NOT TARGET PkgConfig::${prefix})
        pkg_check_modules(${prefix} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        # Flags such as -pthread would not match the precompiled header, and glibc no longer needs them.
        set_property(TARGET PkgConfig::${prefix} PROPERTY INTERFACE_COMPILE_OPTIONS "")
    endif()
    target_link_libraries(${target} PRIVATE PkgConfig::${prefix})
endfunction()

# Declares the tests in and below this folder as one program, named after it: tests/engine/scene gives
# test-engine-scene. The arguments are the libraries under test.
function(vusk_tests)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "-" target "test-${folder}")
    vusk_program(${target} vusk_test_common GTest::gmock_main ${ARGN})
    target_precompile_headers(${target} REUSE_FROM vusk_test_common)
    # The sanitizers run a test three to five times slower, so a long game test gets longer there.
    if(VUSK_SANITIZE)
        set(timeout 900)
    else()
        set(timeout 300)
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()

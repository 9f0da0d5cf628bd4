set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CORVANE_PLATFORM_OPTIMIZATION -O2 CACHE STRING "Optimisation level of src/platform")
set(CORVANE_GAME_OPTIMIZATION -O1 CACHE STRING "Optimisation level of everything else")
set(CORVANE_SANITIZERS "" CACHE STRING "Value of -fsanitize, or empty")

# Game formulas depend on exact single-precision steps: no contraction, and never fast-math.
add_compile_options(-g1 -ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
# g++ 12 reports these falsely inside std::string and std::optional once they are inlined.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fuse-ld=mold)

if(CORVANE_SANITIZERS)
    add_compile_options(-fsanitize=${CORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # The layers are shared libraries here (cmake/layers.cmake); a program keeps every one it names, as a layer may be
    # used only for the components it registers.
    add_link_options(-fsanitize=${CORVANE_SANITIZERS} -Wl,--no-as-needed)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the rest lets it work with precompiled headers. Headers
    # are still checked for changes made while a compile runs, or a build beside an edit stores stale objects.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

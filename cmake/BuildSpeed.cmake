# How the project compiles, never what it builds: unity batches, precompiled test headers and
# the linker. Each setting is a cache option, so a build by hand keeps the plain defaults and
# tools/test.sh turns on what pays on a small CI machine.

option(RAGTAG_UNITY "Compile the sources of each library, tool and suite in batches (unity build)" OFF)
option(RAGTAG_UNITY_TESTS "Compile the sources of each test suite in batches; the rest file by file" OFF)
set(RAGTAG_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

# A batch includes its .cpp files, so g++ takes the types they define for header types and
# warns that a class of one file uses another's anonymous namespace; each file still is
# compiled once, so there is nothing to share across translation units.
set(RAGTAG_UNITY_FLAGS -Wno-subobject-linkage)
if(RAGTAG_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${RAGTAG_UNITY_BATCH})
  target_compile_options(ragtag_warnings INTERFACE ${RAGTAG_UNITY_FLAGS})
endif()

# The linker g++ is told to use (-fuse-ld): lld links the big test executables in about half
# the time of the default bfd linker. Empty keeps the compiler's default.
set(RAGTAG_LINKER "" CACHE STRING "Linker for executables: lld, gold, or empty for the compiler's default")
if(RAGTAG_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${RAGTAG_LINKER} RAGTAG_HAS_LINKER_${RAGTAG_LINKER})
  if(NOT RAGTAG_HAS_LINKER_${RAGTAG_LINKER})
    message(FATAL_ERROR "RAGTAG_LINKER=${RAGTAG_LINKER}: g++ cannot link with -fuse-ld=${RAGTAG_LINKER}")
  endif()
  add_link_options(-fuse-ld=${RAGTAG_LINKER})
endif()

option(RAGTAG_PCH "Precompile the headers most test suites include, once for all suites" OFF)

# ragtag_unity_exclude(TARGET file...): files of TARGET (paths from the source root) whose
# file-local names clash with those of another file of the same target; they compile alone.
# A unity build that fails with "redefinition of ... {anonymous}::NAME" (or an ambiguous call
# between two files' helpers) names the file to add to the list in ragtag_apply_build_speed.
function(ragtag_unity_exclude target)
  if(NOT TARGET ${target})
    return()
  endif()
  list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# ragtag_targets_under(VAR DIR): every target defined in DIR and the folders below it.
function(ragtag_targets_under var dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    ragtag_targets_under(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(ragtag_apply_build_speed)
  if(RAGTAG_UNITY_TESTS AND NOT RAGTAG_UNITY)
    ragtag_targets_under(all ${PROJECT_SOURCE_DIR})
    foreach(t IN LISTS all)
      get_target_property(type ${t} TYPE)
      get_target_property(dir ${t} SOURCE_DIR)
      if(type STREQUAL "EXECUTABLE" AND dir MATCHES "^${PROJECT_SOURCE_DIR}/tests/")
        set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RAGTAG_UNITY_BATCH})
        target_compile_options(${t} PRIVATE ${RAGTAG_UNITY_FLAGS})
      endif()
    endforeach()
  endif()
  if(RAGTAG_PCH AND TARGET ragtag_test_pch)
    ragtag_targets_under(all ${PROJECT_SOURCE_DIR})
    foreach(t IN LISTS all)
      get_target_property(type ${t} TYPE)
      get_target_property(libs ${t} LINK_LIBRARIES)
      if(type STREQUAL "EXECUTABLE" AND "GTest::gtest_main" IN_LIST libs)
        target_precompile_headers(${t} REUSE_FROM ragtag_test_pch)
      endif()
    endforeach()
  endif()
  if(RAGTAG_UNITY OR RAGTAG_UNITY_TESTS)
    ragtag_unity_exclude(ragtag_game_battle game/battle/BattleSystem.cpp game/battle/CameraModes.cpp)
    ragtag_unity_exclude(ragtag_game_units game/weapons/Throwable.cpp game/weapons/Weapon.cpp)
    ragtag_unity_exclude(scene_tests tests/engine/scene/RoutineTest.cpp tests/engine/scene/TransformTest.cpp)
    ragtag_unity_exclude(units_tests tests/game/units/WalkTest.cpp)
    ragtag_unity_exclude(menus_tests tests/game/menus/TutorialTest.cpp tests/game/menus/StartMenuTest.cpp)
    ragtag_unity_exclude(fight_tests tests/game/fight/RangedFightTest.cpp)
    ragtag_unity_exclude(battle_tests tests/game/battle/TargetingTest.cpp)
    if(TARGET weapons_tests)
      set_target_properties(weapons_tests PROPERTIES UNITY_BUILD OFF)
    endif()
  endif()
endfunction()

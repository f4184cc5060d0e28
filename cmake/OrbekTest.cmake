# Test programs. Each GoogleTest case is its own CTest test, named
# "<program>/<Suite>.<Case>" and labelled with its layer (the first folder
# under tests/: platform, erp, module; pg for the PostgreSQL tests), so that
#   ctest -N -L module          lists the module's cases
#   ctest -R tst_orbek_host/    runs one program
#   ctest -R 'Suite.Case'       runs one case.
include(GoogleTest)

# One CTest test per program instead of per case: a process per case costs
# a sanitized build more than its cases do (scripts/sanitize sets it).
option(ORBEK_TESTS_PER_PROGRAM "One CTest test per test program" OFF)

# The layer of the tests defined in the calling folder.
function(_orbek_test_layer out)
  file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" layer "${where}")
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

# Registers the cases of `target`. The cases of one program share files
# beside it (and some a fixture's folder): they run one at a time, as they
# did in one process, while programs run side by side. A RESOURCE_LOCK given
# is shared with other programs' cases (and keeps this program's in line too).
# Each property takes one value here: gtest_discover_tests splits lists.
# The widget tests' main picks the offscreen platform by itself.
#
# The lock orbek_bin_localizer stands for traducaodevexpress.ini beside the
# executables, which every data module reads. Only the programs marked
# RUN_SERIAL write it, and those run alone: readers need not wait for each
# other, so that lock comes down to the program's own.
function(_orbek_lock out target lock)
  if(NOT lock OR lock STREQUAL "orbek_bin_localizer")
    set(lock ${target})
  endif()
  set(${out} ${lock} PARENT_SCOPE)
endfunction()

function(_orbek_discover target lock label)
  _orbek_lock(lock ${target} "${lock}")
  get_target_property(serial ${target} ORBEK_RUN_SERIAL)
  if(NOT serial)
    set(serial OFF)
  endif()
  if(ORBEK_TESTS_PER_PROGRAM)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8" LABELS ${label} RESOURCE_LOCK ${lock} RUN_SERIAL ${serial} TIMEOUT 1800)
    return()
  endif()
  # The cases whose names say PostgreSQL find their server through ORBEK_PG
  # (scripts/pg-cluster) and carry the label pg instead of their layer's.
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}/"
    TEST_FILTER "-*PostgreSQL*"
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8"
      LABELS ${label}
      RESOURCE_LOCK ${lock}
      RUN_SERIAL ${serial}
      TIMEOUT 600)
  gtest_discover_tests(${target}
    TEST_PREFIX "${target}/"
    TEST_FILTER "*PostgreSQL*"
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8"
      LABELS pg
      RESOURCE_LOCK ${lock}
      RUN_SERIAL ${serial}
      TIMEOUT 600)
endfunction()

# orbek_add_test(NAME tst_x SOURCES a.cpp LIBS lib... [LABEL layer] [RESOURCE_LOCK name] [RUN_SERIAL])
# GoogleTest's own main. RUN_SERIAL: its cases change what other programs
# read (files beside the executables) and run with nothing else.
function(orbek_add_test)
  cmake_parse_arguments(T "RUN_SERIAL" "NAME;LABEL;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES ORBEK_RUN_SERIAL ${T_RUN_SERIAL})
  if(NOT T_LABEL)
    _orbek_test_layer(T_LABEL)
  endif()
  _orbek_discover(${T_NAME} "${T_RESOURCE_LOCK}" ${T_LABEL})
endfunction()

# orbek_add_widget_test(NAME tst_x SOURCES a.cpp LIBS lib... [LABEL layer] [RESOURCE_LOCK name] [RUN_SERIAL])
# As orbek_add_test, for tests that drive real widgets: its main makes the
# QApplication (on the offscreen platform) before GoogleTest runs.
function(orbek_add_widget_test)
  cmake_parse_arguments(T "RUN_SERIAL" "NAME;LABEL;RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/widget_test_main.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Widgets Qt6::Test GTest::gtest)
  set_target_properties(${T_NAME} PROPERTIES ORBEK_RUN_SERIAL ${T_RUN_SERIAL})
  if(NOT T_LABEL)
    _orbek_test_layer(T_LABEL)
  endif()
  _orbek_discover(${T_NAME} "${T_RESOURCE_LOCK}" ${T_LABEL})
endfunction()

# orbek_also_on_pg(NAME [RESOURCE_LOCK name]): every case of program NAME once
# more, as "<NAME>_pg/<Suite>.<Case>" labelled pg, run with the argument
# --orbek-engine=postgresql (the same as ORBEK_TEST_ENGINE=postgresql): test
# code that reads it puts its database on the test server (ORBEK_PG,
# scripts/pg-cluster) instead of a file. An argument, since each property
# here takes one value.
function(orbek_also_on_pg name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "" ${ARGN})
  _orbek_lock(lock ${name} "${T_RESOURCE_LOCK}")
  get_target_property(serial ${name} ORBEK_RUN_SERIAL)
  if(NOT serial)
    set(serial OFF)
  endif()
  if(ORBEK_TESTS_PER_PROGRAM)
    add_test(NAME ${name}_pg COMMAND ${name} --orbek-engine=postgresql)
    set_tests_properties(${name}_pg PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8" LABELS pg RESOURCE_LOCK ${lock} RUN_SERIAL ${serial} TIMEOUT 1800)
    return()
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}_pg/"
    EXTRA_ARGS --orbek-engine=postgresql
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8"
      LABELS pg
      RESOURCE_LOCK ${lock}
      RUN_SERIAL ${serial}
      TIMEOUT 600)
endfunction()

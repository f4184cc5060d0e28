# Precompiled headers (ORBEK_PCH): Qt's and GoogleTest's headers are most of
# what each file costs to compile. Two of them, each compiled once and
# reused by every target: orbek_pch for the libraries and programs,
# orbek_test_pch for what links GoogleTest. A ccache already warm does
# better than this, and g++ ties a precompiled header to its build folder,
# so that the work trees would stop sharing the cache: builds from nothing
# (CI) turn it on.
#
# g++ takes a precompiled header only where every macro defined when it was
# made is defined alike, so the two targets that make them define only
# what every user does (QT_CORE_LIB, QT_NO_DEBUG; GTEST_HAS_PTHREAD for the
# tests' one) and find the other headers by their include folders alone. A
# header turned down is a warning (-Winvalid-pch), not an error: the file
# then parses the headers itself. A target sets ORBEK_NO_PCH to stay out;
# one with precompiled headers of its own keeps them.

function(_orbek_pch_host name header)
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core ${ARGN})
  foreach(qt Qt6::Gui Qt6::Widgets)
    target_include_directories(${name} SYSTEM PRIVATE $<TARGET_PROPERTY:${qt},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${header})
  set_target_properties(${name} PROPERTIES ORBEK_NO_PCH ON AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

function(_orbek_pch_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _orbek_pch_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once, after every target is defined.
function(orbek_precompile_headers)
  if(NOT ORBEK_PCH)
    return()
  endif()
  _orbek_pch_host(orbek_pch orbek_pch.h)
  if(TARGET GTest::gtest)
    _orbek_pch_host(orbek_test_pch orbek_test_pch.h GTest::gtest)
  endif()
  _orbek_pch_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(skip ${t} ORBEK_NO_PCH)
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(skip OR own OR reused OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(libs ${t} LINK_LIBRARIES)
    set(host orbek_pch)
    if(TARGET orbek_test_pch AND libs MATCHES "GTest::|gtest|gmock")
      set(host orbek_test_pch)
    endif()
    target_precompile_headers(${t} REUSE_FROM ${host})
    # Most programs' moc file is empty: loading the header would cost it a
    # second for nothing.
    get_target_property(bin ${t} BINARY_DIR)
    set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    target_compile_options(${t} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
  endforeach()
endfunction()

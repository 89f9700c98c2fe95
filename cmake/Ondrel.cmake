# Shared build helpers: one static library per module, one test executable per module.
# Included after the packages are found: the shared precompiled headers below name their targets.

# -Winvalid-pch: a shared precompiled header that a target cannot use is said, not silently skipped
# (scripts/test looks for the warning).
set(ONDREL_WARNINGS -Wall -Wextra -Wpedantic -Winvalid-pch)

add_library(ondrel_options INTERFACE)
target_compile_options(ondrel_options INTERFACE ${ONDREL_WARNINGS})
target_compile_definitions(ondrel_options INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING)
# Every module speaks Qt and QCoro; linking them here also lets the precompiled header hold them.
target_link_libraries(ondrel_options INTERFACE Qt6::Core QCoro6::Core)
target_include_directories(ondrel_options INTERFACE ${PROJECT_SOURCE_DIR})
# Paths inside objects (debug information, __FILE__) are relative to the source root, so the same
# source compiled in two clones gives the same object and ccache can hand it from one to the other.
target_compile_options(ondrel_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
if(ONDREL_SANITIZE)
  target_compile_options(ondrel_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ondrel_options INTERFACE -fsanitize=address,undefined)
endif()

# Library code converts between bytes and text only where it says how (QStringLiteral,
# QString::fromUtf8/fromLatin1, QLatin1StringView): an implicit const char* -> QString picks UTF-8
# silently, which is wrong for Latin-1 or binary data. Tests keep the implicit conversions, so
# headers that both include compile either way. The define is part of the libraries' shared
# precompiled header, so every target that reuses that header links it too.
add_library(ondrel_library_options INTERFACE)
target_compile_definitions(ondrel_library_options INTERFACE QT_NO_CAST_FROM_ASCII)

# Qt's test target defines QT_TESTCASE_BUILDDIR/SOURCEDIR as absolute folders of each target: they
# would make the shared test header unusable in every test target (the macros differ) and every
# test object uncacheable across clones. Nothing here uses QFINDTESTDATA, so link Qt Test without
# its definitions.
add_library(ondrel_qt_test INTERFACE)
target_link_libraries(ondrel_qt_test INTERFACE $<LINK_ONLY:Qt6::Test>)
target_include_directories(ondrel_qt_test SYSTEM INTERFACE
  $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ondrel_qt_test INTERFACE QT_TESTLIB_LIB)

# --- Meta-object compiler ----------------------------------------------------------------------------
# AUTOMOC only for targets whose files declare Q_OBJECT, Q_GADGET or Q_NAMESPACE: elsewhere it adds a
# scan step and an empty translation unit that still pays for the precompiled header. scripts/test
# configures on every run, so a file that starts declaring one is seen.
function(ondrel_automoc target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    if(source MATCHES "\\.(h|cpp)$" AND EXISTS ${source})
      file(STRINGS ${source} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
      if(hits)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# --- Unity batches ---------------------------------------------------------------------------------
# Most of the compile time of a small file is the standard library and Qt it includes; batching
# the files of a module into one translation unit pays for those headers once per batch. A module
# sets its own batch size (many tiny model files take large batches); a file that cannot share a
# batch carries SKIP_UNITY_BUILD_INCLUSION with a comment saying why.
option(ONDREL_UNITY "Compile the files of each module in unity batches" ON)
set(ONDREL_UNITY_BATCH 16 CACHE STRING "Default number of source files per unity batch")
# Test files of one module share most of what they instantiate (fixtures, matchers, the tasks of
# the module's interfaces), and each batch compiles that again: a test target of three batches of 8
# took a sixth more compile time than the same files in one batch. 32 keeps nearly every test
# target in one batch; a module with more test files than that is split.
set(ONDREL_TEST_UNITY_BATCH 32 CACHE STRING "Default number of test files per unity batch")
# Batches change as files are added; ONDREL_UNITY_CHECK puts each target's files into one batch so
# that every pair of files of a module meets once (a clash of file-local names shows up here first).
option(ONDREL_UNITY_CHECK "One unity batch per target, to find every clash of file-local names" OFF)

# In a unity batch the included .cpp files count as headers to g++, which then warns that a
# coroutine frame holds a type of the file's anonymous namespace (-Wsubobject-linkage): true of every
# such file, and harmless, since each file is still compiled into exactly one object.
if(ONDREL_UNITY)
  target_compile_options(ondrel_options INTERFACE -Wno-subobject-linkage)
endif()

function(ondrel_unity target batch)
  if(ONDREL_UNITY)
    if(ONDREL_UNITY_CHECK)
      set(batch 0)
    elseif(NOT batch)
      set(batch ${ONDREL_UNITY_BATCH})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# --- Precompiled headers ---------------------------------------------------------------------------
# One precompiled header for all libraries and one for all tests, each compiled once and reused by
# every target of its kind (a per-target header would be compiled once per module, and is large).
option(ONDREL_PCH "Share one precompiled header per kind (libraries, tests)" ON)
set(ONDREL_PCH_HEADERS
  <QString> <QByteArray> <QList> <QHash> <QObject> <QUrl> <QDateTime> <QDebug>
  <memory> <functional> <optional> <vector> <map> <string> <expected> <chrono> <coroutine>
  <qcoro/qcorotask.h> <nlohmann/json.hpp> <platform/instances/shared_instances.h>)
set(ONDREL_TEST_PCH_HEADERS ${ONDREL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

set(ONDREL_PCH_DIR ${PROJECT_BINARY_DIR}/pch)
file(MAKE_DIRECTORY ${ONDREL_PCH_DIR})
if(NOT EXISTS ${ONDREL_PCH_DIR}/pch.cpp)
  file(WRITE ${ONDREL_PCH_DIR}/pch.cpp "// holds the shared precompiled header\n")
endif()

if(ONDREL_PCH)
  # The owner of each header links what its users link, so the macros the headers test (the
  # QT_*_LIB set that every test gets from the test kit's main) are the same where the header is
  # made and where it is used.
  add_library(ondrel_pch STATIC ${ONDREL_PCH_DIR}/pch.cpp)
  target_link_libraries(ondrel_pch PUBLIC ondrel_options ondrel_library_options
    nlohmann_json::nlohmann_json)
  target_precompile_headers(ondrel_pch PRIVATE ${ONDREL_PCH_HEADERS})
  if(ONDREL_BUILD_TESTS)
    add_library(ondrel_test_pch STATIC ${ONDREL_PCH_DIR}/pch.cpp)
    target_link_libraries(ondrel_test_pch PUBLIC ondrel_options nlohmann_json::nlohmann_json
      testkit_main)
    target_precompile_headers(ondrel_test_pch PRIVATE ${ONDREL_TEST_PCH_HEADERS})
  endif()
endif()

# ondrel_use_pch(<target> [TESTS]): the target reuses the shared header of its kind.
function(ondrel_use_pch target)
  cmake_parse_arguments(A "TESTS" "" "" ${ARGN})
  if(NOT ONDREL_PCH)
    return()
  endif()
  if(A_TESTS)
    target_precompile_headers(${target} REUSE_FROM ondrel_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM ondrel_pch)
    target_link_libraries(${target} PRIVATE ondrel_library_options)
  endif()
  # The header declares the shared instances extern, so its users link the one copy (which also
  # brings nlohmann's JSON include path that the header needs).
  target_link_libraries(${target} PRIVATE ondrel_shared_instances)
endfunction()

# ondrel_library(<name> SOURCES ... [UNITY_BATCH n] [PUBLIC libs...] [PRIVATE libs...])
function(ondrel_library name)
  cmake_parse_arguments(A "" "UNITY_BATCH" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ondrel_options ${A_PUBLIC}
                        PRIVATE ondrel_library_options ${A_PRIVATE})
  ondrel_automoc(${name})
  ondrel_use_pch(${name})
  ondrel_unity(${name} "${A_UNITY_BATCH}")
endfunction()

# Where UI tests find their one font (written by platform/ui/testing).
set(ONDREL_TEST_FONT_DIR ${PROJECT_BINARY_DIR}/test-fonts)

# ondrel_tests(<name> LABEL unit|integration|ui|look SOURCES ... LIBS ... [UNITY_BATCH n])
# One executable per module; CTest runs it as one test carrying the label.
function(ondrel_tests name)
  if(NOT ONDREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL;TIMEOUT;UNITY_BATCH" "SOURCES;LIBS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE testkit_main ${A_LIBS})
  ondrel_automoc(${name})
  ondrel_use_pch(${name} TESTS)
  if(NOT A_UNITY_BATCH)
    set(A_UNITY_BATCH ${ONDREL_TEST_UNITY_BATCH})
  endif()
  ondrel_unity(${name} "${A_UNITY_BATCH}")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  # UI tests see one font (ui_testing); look tests draw on the X server scripts/test starts
  # (xvfb-run) and leave their pictures in build/<preset>/screenshots.
  if(A_LABEL STREQUAL "look")
    set(environment QT_QPA_PLATFORM=xcb ONDREL_SCREENSHOT_DIR=${PROJECT_BINARY_DIR}/screenshots)
  else()
    set(environment QT_QPA_PLATFORM=offscreen)
  endif()
  if(A_LABEL STREQUAL "ui" OR A_LABEL STREQUAL "look")
    list(APPEND environment FONTCONFIG_FILE=${ONDREL_TEST_FONT_DIR}/fonts.conf)
  endif()
  list(APPEND environment ONDREL_SOURCE_DIR=${PROJECT_SOURCE_DIR}
    ONDREL_SERVICE_INFO=${PROJECT_BINARY_DIR}/service.info
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
  set_tests_properties(${name} PROPERTIES
    LABELS ${A_LABEL}
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "${environment}")
  if(A_LABEL STREQUAL "integration")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED stand_in_service)
  endif()
endfunction()

# ondrel_module(<name> [TEST_LABEL unit|integration|ui] [UNITY_BATCH n] [TEST_UNITY_BATCH n]
#               [PUBLIC libs...] [PRIVATE libs...] [TEST_LIBS libs...])
# The usual module: every .cpp/.h of the folder (recursively) except *_test.cpp forms the library
# <name>; the *_test.cpp files form the test executable <name>_tests. Files are found at
# configure time and re-checked on every build, so adding a file needs no edit here.
function(ondrel_module name)
  cmake_parse_arguments(A "" "TEST_LABEL;UNITY_BATCH;TEST_UNITY_BATCH" "PUBLIC;PRIVATE;TEST_LIBS"
                        ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  # A subfolder with its own CMakeLists.txt is a module of its own: leave its files to it.
  file(GLOB_RECURSE nested_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  set(nested_dirs)
  foreach(list_file IN LISTS nested_lists)
    get_filename_component(dir ${list_file} DIRECTORY)
    list(APPEND nested_dirs ${dir})
    list(FILTER sources EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(tests ${sources})
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$|/tests?/|_fixture\\.(h|cpp)$")
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$|/tests?/|_fixture\\.(h|cpp)$")
  if(NOT sources)
    # A header-only module still needs a translation unit for the static library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_stub.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// empty\n")
    endif()
    set(sources ${stub})
  endif()
  ondrel_library(${name} SOURCES ${sources} UNITY_BATCH "${A_UNITY_BATCH}"
                 PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  if(tests)
    if(NOT A_TEST_LABEL)
      set(A_TEST_LABEL unit)
    endif()
    ondrel_tests(${name}_tests LABEL ${A_TEST_LABEL} SOURCES ${tests} UNITY_BATCH "${A_TEST_UNITY_BATCH}"
                 LIBS ${name} testkit ${A_TEST_LIBS})
  endif()
  # Nested modules join after their parent so they can link it; only the outermost ones are added
  # here, deeper ones by their own parent.
  foreach(dir IN LISTS nested_dirs)
    set(outermost TRUE)
    foreach(other IN LISTS nested_dirs)
      if(NOT other STREQUAL dir AND dir MATCHES "^${other}/")
        set(outermost FALSE)
      endif()
    endforeach()
    if(outermost)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

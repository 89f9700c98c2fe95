# Shared build helpers: one static library per module, one test executable per module.

set(ONDREL_WARNINGS -Wall -Wextra -Wpedantic)

add_library(ondrel_options INTERFACE)
target_compile_options(ondrel_options INTERFACE ${ONDREL_WARNINGS})
target_compile_definitions(ondrel_options INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING)
# Every module speaks Qt and QCoro; linking them here also lets the precompiled header hold them.
target_link_libraries(ondrel_options INTERFACE Qt6::Core QCoro6::Core)
target_include_directories(ondrel_options INTERFACE ${PROJECT_SOURCE_DIR})
if(ONDREL_SANITIZE)
  target_compile_options(ondrel_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ondrel_options INTERFACE -fsanitize=address,undefined)
endif()

option(ONDREL_PCH "Precompile the Qt, QCoro and standard headers once per target" ON)
set(ONDREL_PCH_HEADERS
  <QString> <QByteArray> <QList> <QHash> <QObject> <QUrl> <QDateTime> <QDebug>
  <memory> <functional> <optional> <vector> <map> <string> <expected> <chrono> <coroutine>
  <qcoro/qcorotask.h>)

function(ondrel_use_pch target)
  if(ONDREL_PCH)
    target_precompile_headers(${target} PRIVATE ${ONDREL_PCH_HEADERS})
  endif()
endfunction()

# ondrel_library(<name> SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
function(ondrel_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ondrel_options ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  ondrel_use_pch(${name})
endfunction()

# ondrel_tests(<name> LABEL unit|integration|ui SOURCES ... LIBS ...)
# One executable per module; CTest runs it as one test carrying the label.
function(ondrel_tests name)
  if(NOT ONDREL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE testkit_main ${A_LIBS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  ondrel_use_pch(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    LABELS ${A_LABEL}
    TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ONDREL_SOURCE_DIR=${PROJECT_SOURCE_DIR};ONDREL_SERVICE_INFO=${PROJECT_BINARY_DIR}/service.info;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(A_LABEL STREQUAL "integration")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED stand_in_service)
  endif()
endfunction()

# ondrel_module(<name> [TEST_LABEL unit|integration|ui] [PUBLIC libs...] [PRIVATE libs...] [TEST_LIBS libs...])
# The usual module: every .cpp/.h of the folder (recursively) except *_test.cpp forms the library
# <name>; the *_test.cpp files form the test executable <name>_tests. Files are found at
# configure time and re-checked on every build, so adding a file needs no edit here.
function(ondrel_module name)
  cmake_parse_arguments(A "" "TEST_LABEL" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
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
  ondrel_library(${name} SOURCES ${sources} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  if(tests)
    if(NOT A_TEST_LABEL)
      set(A_TEST_LABEL unit)
    endif()
    ondrel_tests(${name}_tests LABEL ${A_TEST_LABEL} SOURCES ${tests} LIBS ${name} testkit ${A_TEST_LIBS})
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

# What the test folders share in CTest: window tests run headless, and the sample season is
# imported once per CTest run for every test that reads it.

# A sanitized build runs several times slower: the fixed time limits of its tests grow with it.
if(PELKO_SANITIZE)
  set(PELKO_TEST_TIME_FACTOR 5)
else()
  set(PELKO_TEST_TIME_FACTOR 1)
endif()

# pelko_window_test(NAME TARGET SECONDS [ARGS...]): runs TARGET with ARGS as the test NAME
# through the one headless set-up, limited to SECONDS (scaled as above).
function(pelko_window_test name target seconds)
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/headless-env.sh $<TARGET_FILE:${target}> ${ARGN})
  math(EXPR timeout "${seconds} * ${PELKO_TEST_TIME_FACTOR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
endfunction()

# The window tests of a program share one registry (support/window_tests.h); without the Qt
# programs there are none.
if(PELKO_BUILD_GUI)
  add_library(pelko_window_test_registry STATIC ${CMAKE_CURRENT_LIST_DIR}/window_tests.cpp)
  target_link_libraries(pelko_window_test_registry PUBLIC Qt6::Test Qt6::Widgets)
  target_include_directories(pelko_window_test_registry PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
endif()

# pelko_window_tests_of(TARGET PREFIX SECONDS SOURCES...): the test PREFIX_<file name> for
# each source of the program TARGET, running the class the source registers with
# PELKO_WINDOW_TEST; an edited source configures again, as its class may have changed.
function(pelko_window_tests_of target prefix seconds)
  foreach(source ${ARGN})
    get_filename_component(name ${source} NAME_WE)
    file(STRINGS ${source} registered REGEX "^PELKO_WINDOW_TEST\\(")
    string(REGEX REPLACE "^PELKO_WINDOW_TEST\\(([A-Za-z0-9_:]+)\\).*" "\\1" class "${registered}")
    if(NOT class)
      message(FATAL_ERROR "${source} registers no window test class")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    pelko_window_test(${prefix}_${name} ${target} ${seconds} ${class})
  endforeach()
endfunction()

# The sample store: the test sample_store_import imports the bundled sample season into
# ${PELKO_SAMPLE_STORE_DIR} once per CTest run and fails unless every record was stored.
# test::SampleStore (support/sample_store.h) copies that store for each test process; run
# outside CTest it imports the season itself.
set(PELKO_SAMPLE_STORE_DIR ${CMAKE_BINARY_DIR}/tests/sample-store)
add_executable(pelko_prepare_sample_store ${CMAKE_CURRENT_LIST_DIR}/prepare_sample_store.cpp)
target_link_libraries(pelko_prepare_sample_store PRIVATE pelko_import pelko_shell pelko_wording)
add_test(NAME sample_store_import
  COMMAND pelko_prepare_sample_store ${PELKO_SAMPLE_STORE_DIR} ${PROJECT_SOURCE_DIR}/samples)
set_tests_properties(sample_store_import PROPERTIES FIXTURES_SETUP sample_store)

# Test properties of an executable whose tests read the sample store:
#   gtest_discover_tests(T ... PROPERTIES ${PELKO_ON_SAMPLE_STORE})
set(PELKO_ON_SAMPLE_STORE FIXTURES_REQUIRED sample_store
  ENVIRONMENT PELKO_SAMPLE_STORE=${PELKO_SAMPLE_STORE_DIR})

# The generated years of support/season_years.h: made by the test season_years_import into
# ${PELKO_SEASON_YEARS_DIR}, and kept there while its program stays the same. Given another
# build's folder (-DPELKO_SEASON_YEARS_DIR=...), the test keeps the years made there.
set(PELKO_SEASON_YEARS_DIR ${CMAKE_BINARY_DIR}/tests/season-years CACHE PATH
  "folder of the generated years the model tests read")
set(season_years_options)
if(NOT PELKO_SEASON_YEARS_DIR STREQUAL "${CMAKE_BINARY_DIR}/tests/season-years")
  set(season_years_options --made-elsewhere)
endif()
add_executable(pelko_prepare_season_years ${CMAKE_CURRENT_LIST_DIR}/prepare_season_years.cpp)
target_link_libraries(pelko_prepare_season_years PRIVATE pelko_sample_gen pelko_import pelko_shell
  pelko_wording)
add_test(NAME season_years_import
  COMMAND pelko_prepare_season_years ${PELKO_SEASON_YEARS_DIR} ${season_years_options})
set_tests_properties(season_years_import PROPERTIES FIXTURES_SETUP season_years)

# Test properties of an executable whose tests read the generated years.
set(PELKO_ON_SEASON_YEARS FIXTURES_REQUIRED season_years
  ENVIRONMENT PELKO_SEASON_YEARS=${PELKO_SEASON_YEARS_DIR})

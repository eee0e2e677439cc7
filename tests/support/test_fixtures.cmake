# What the test folders share in CTest: window tests run headless.

# A sanitized build runs several times slower: the fixed time limits of its tests grow with it.
if(PELKO_SANITIZE)
  set(PELKO_TEST_TIME_FACTOR 5)
else()
  set(PELKO_TEST_TIME_FACTOR 1)
endif()

# pelko_window_test(NAME TARGET SECONDS): runs TARGET as the test NAME through the one headless
# set-up, limited to SECONDS (scaled as above).
function(pelko_window_test name target seconds)
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/headless-env.sh $<TARGET_FILE:${target}>)
  math(EXPR timeout "${seconds} * ${PELKO_TEST_TIME_FACTOR}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
endfunction()

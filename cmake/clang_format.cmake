# Lays out every C++ source of the project by its .clang-format; with CHECK=ON it changes
# nothing, names each file that differs and fails.
#   cmake -DCLANG_FORMAT=clang-format -DSOURCE_DIR=<repo> [-DCHECK=ON] -P clang_format.cmake
# The sources are listed when it runs, so a file added since the configuration is included.

set(globs)
foreach(folder src tests bench fuzz tools)
  list(APPEND globs ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
endforeach()
file(GLOB_RECURSE sources ${globs})
list(SORT sources)

if(CHECK)
  set(mode --dry-run --Werror)
else()
  set(mode -i)
endif()
execute_process(COMMAND ${CLANG_FORMAT} --style=file ${mode} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  if(CHECK)
    message(FATAL_ERROR "Sources above differ from .clang-format; `cmake --build <build dir> "
      "--target format` lays them out.")
  endif()
  message(FATAL_ERROR "clang-format failed (${result})")
endif()

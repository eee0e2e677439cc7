# The optimised builds compile and link with the flags Debian builds its packages with:
# dpkg-buildflags with every hardening feature (fortified libc calls, the strong stack
# protector, format checks, relocations read-only and bound at start). They come first, so
# the build type's optimisation level still decides. The Debug build (fortification needs
# optimisation), the sanitizer builds and the fuzz build keep their own flags.
set(pelko_optimised_types Release RelWithDebInfo MinSizeRel)
if(CMAKE_BUILD_TYPE IN_LIST pelko_optimised_types AND NOT PELKO_SANITIZE AND NOT PELKO_BUILD_FUZZ)
  find_program(PELKO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT PELKO_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags not found (package dpkg-dev): built without hardening flags")
    return()
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # From the source folder, so that its file-prefix map makes paths in the binaries relative.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${PELKO_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE pelko_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(PREPEND CMAKE_CXX_FLAGS "${pelko_CPPFLAGS} ${pelko_CXXFLAGS} ")
  string(PREPEND CMAKE_EXE_LINKER_FLAGS "${pelko_LDFLAGS} ")
  string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${pelko_LDFLAGS} ")
  string(PREPEND CMAKE_MODULE_LINKER_FLAGS "${pelko_LDFLAGS} ")
endif()

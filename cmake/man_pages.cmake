# Manual pages made from the programs' own --help by help2man while installing, so that
# building and running need no help2man; without it a page is left out with a warning.
include(GNUInstallDirs)

# The pages' date: the latest changelog entry's.
find_program(PELKO_DPKG_PARSECHANGELOG dpkg-parsechangelog)
if(PELKO_DPKG_PARSECHANGELOG)
  execute_process(COMMAND ${PELKO_DPKG_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/packaging/changelog
      -S Timestamp
    OUTPUT_VARIABLE PELKO_CHANGELOG_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# pelko_install_man_page(TARGET SUMMARY TEXT INCLUDE H2M_FILE [VERBS VERB...])
# The page of TARGET's program: its --help and --version, the sections of the include file
# and, for each verb, the verb's --help.
function(pelko_install_man_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUMMARY;INCLUDE" "VERBS")
  install(CODE "
    set(PELKO_PROGRAM \"$<TARGET_FILE:${target}>\")
    set(PELKO_PAGE \"$<TARGET_FILE_NAME:${target}>\")
    set(PELKO_SUMMARY \"${arg_SUMMARY}\")
    set(PELKO_INCLUDE \"${arg_INCLUDE}\")
    set(PELKO_VERBS \"${arg_VERBS}\")
    set(PELKO_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
    set(PELKO_DATE_EPOCH \"${PELKO_CHANGELOG_EPOCH}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/install_man_page.cmake\")")
endfunction()

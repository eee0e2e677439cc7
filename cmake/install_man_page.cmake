# Writes the manual page of one program, made by help2man from its --help and --version, into
# <install prefix>/<mandir>/man1/<page>.1.gz. Run at install time (pelko_install_man_page in
# man_pages.cmake) with:
#   PELKO_PROGRAM   the program to run
#   PELKO_PAGE      the page's name, the program's file name
#   PELKO_SUMMARY   the page's one-line description (NAME)
#   PELKO_INCLUDE   a help2man include file: the sections the help does not give
#   PELKO_VERBS     optional: verbs whose own --help goes into a COMMANDS section
#   PELKO_MANDIR    the manual folder below the prefix
#   PELKO_DATE_EPOCH  optional: the page's date, in seconds since 1970
set(man_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PELKO_MANDIR}/man1")
find_program(help2man help2man)
if(NOT help2man)
  message(WARNING "help2man not found: no manual page for ${PELKO_PAGE}")
  return()
endif()

string(RANDOM LENGTH 8 token)
set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${PELKO_PAGE}-${token}.h2m")
file(READ ${PELKO_INCLUDE} include_text)
# One subsection per verb, made by help2man from the verb's own --help as the page is from
# the program's, so that it is filled to the reader's width: the verb's synopsis,
# description and options, without the sections every verb shares (environment, exit
# status), which the page has once.
if(PELKO_VERBS)
  set(commands "[COMMANDS]\n")
  string(REPLACE "-" "\\-" page_roff "${PELKO_PAGE}")
  foreach(verb ${PELKO_VERBS})
    execute_process(COMMAND ${help2man} --no-info --help-option "${verb} --help"
        ${PELKO_PROGRAM}
      OUTPUT_VARIABLE verb_page COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^.*\n\\.SH SYNOPSIS\n" "" verb_page "${verb_page}")
    string(REPLACE "\n.SH DESCRIPTION\n" "\n.PP\n" verb_page "${verb_page}")
    string(REPLACE "\n.SH OPTIONS\n" "\n.PP\nOptions:\n" verb_page "${verb_page}")
    string(FIND "${verb_page}" "\n.SH " shared)
    if(shared GREATER -1)
      string(SUBSTRING "${verb_page}" 0 ${shared} verb_page)
    endif()
    string(REGEX REPLACE "\n\\.SS \"([^\"\n]*)\"\n" "\n.PP\n\\1\n" verb_page "${verb_page}")
    # The verb's synopsis under the program's name; no line read as an include section.
    string(REPLACE "\n.B ${verb}\n" "\n.B ${page_roff} ${verb}\n" verb_page "\n${verb_page}")
    string(REPLACE "\n[" "\n\\&[" verb_page "${verb_page}")
    string(APPEND commands ".SS ${verb}${verb_page}\n")
  endforeach()
  # Before the include file's first section, so that the page gives the verbs first.
  string(FIND "\n${include_text}" "\n[" first_section)
  if(first_section LESS 0)
    string(LENGTH "${include_text}" first_section)
  endif()
  string(SUBSTRING "${include_text}" 0 ${first_section} before)
  string(SUBSTRING "${include_text}" ${first_section} -1 after)
  set(include_text "${before}${commands}\n${after}")
endif()
file(WRITE ${include_file} "${include_text}")

file(MAKE_DIRECTORY ${man_dir})
# The page's date is the changelog's, so that the same sources make the same page.
if(PELKO_DATE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${PELKO_DATE_EPOCH}")
endif()
execute_process(COMMAND ${help2man} --no-info --section 1 --name "${PELKO_SUMMARY}"
    --include ${include_file} --output ${man_dir}/${PELKO_PAGE}.1 ${PELKO_PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${include_file})
# A paragraph of the help that opens with the name of a section the include file gives
# ("Exit status: ...") is left out: the section words it in full.
file(READ ${man_dir}/${PELKO_PAGE}.1 page)
string(REGEX MATCHALL "\n\\[[A-Z][A-Z ]*\\]" own_sections "\n${include_text}")
foreach(section ${own_sections})
  string(REGEX REPLACE "^\n\\[(.)(.*)\\]$" "\\1" first "${section}")
  string(REGEX REPLACE "^\n\\[(.)(.*)\\]$" "\\2" rest "${section}")
  string(TOLOWER "${rest}" rest)
  string(REGEX REPLACE "\n\\.PP\n${first}${rest}:[^\n]*(\n[^.\n][^\n]*)*" "" page "${page}")
endforeach()
file(WRITE ${man_dir}/${PELKO_PAGE}.1 "${page}")
execute_process(COMMAND gzip -9nf ${man_dir}/${PELKO_PAGE}.1 COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Installing: ${man_dir}/${PELKO_PAGE}.1.gz")

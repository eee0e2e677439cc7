# Writes the manual page of pelko-cli, made by help2man from the program's --help, --version
# and each verb's --help, into <install prefix>/<mandir>/man1 (gzipped). Run at install time
# with PELKO_CLI (the program), PELKO_MANDIR and PELKO_VERBS set.
set(man_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PELKO_MANDIR}/man1")
find_program(help2man help2man)
if(NOT help2man)
  message(WARNING "help2man not found: no manual page for pelko-cli")
  return()
endif()

# One section per verb: its help as preformatted text, without the shared footer.
string(RANDOM LENGTH 8 token)
set(commands "${CMAKE_CURRENT_BINARY_DIR}/pelko-cli-commands-${token}.h2m")
file(WRITE ${commands} "[COMMANDS]\n")
foreach(verb ${PELKO_VERBS})
  # Narrower than a terminal's help: the page indents it by 7 columns, and fits 80.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env COLUMNS=72 ${PELKO_CLI} ${verb} --help
    OUTPUT_VARIABLE verb_help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "\nEnvironment:.*" "" verb_help "${verb_help}")
  string(REPLACE "\\" "\\e" verb_help "${verb_help}")
  file(APPEND ${commands} ".SS ${verb}\n.nf\n${verb_help}\n.fi\n")
endforeach()

file(MAKE_DIRECTORY ${man_dir})
execute_process(COMMAND ${help2man} --no-info --section 1
    --name "predict horse races by principal component analysis, from the shell"
    --include ${commands} --output ${man_dir}/pelko-cli.1 ${PELKO_CLI}
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${commands})
execute_process(COMMAND gzip -9nf ${man_dir}/pelko-cli.1 COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Installing: ${man_dir}/pelko-cli.1.gz")

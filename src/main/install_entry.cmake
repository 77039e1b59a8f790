# Run by `cmake --install` (src/CMakeLists.txt sets FISHBONE_APP_ID, FISHBONE_INSTALL_BINDIR,
# FISHBONE_INSTALL_DATADIR and FISHBONE_ENTRY_TEMPLATE first): writes the game's desktop entry,
# whose Exec is the installed program's full path under the prefix of this install.
set(bindir "${FISHBONE_INSTALL_BINDIR}")
if(NOT IS_ABSOLUTE "${bindir}")
  set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
endif()
set(datadir "${FISHBONE_INSTALL_DATADIR}")
if(NOT IS_ABSOLUTE "${datadir}")
  set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()
set(FISHBONE_EXEC "${bindir}/fishbone")
# A path with a space or a character the entry's Exec reserves goes in double quotes, with `"`, `` ` ``,
# `$` and `\` escaped by a backslash; the file's own escaping then doubles each backslash.
if(FISHBONE_EXEC MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" FISHBONE_EXEC "${FISHBONE_EXEC}")
  string(REPLACE "\\" "\\\\" FISHBONE_EXEC "${FISHBONE_EXEC}")
  set(FISHBONE_EXEC "\"${FISHBONE_EXEC}\"")
endif()
set(entry "$ENV{DESTDIR}${datadir}/applications/${FISHBONE_APP_ID}.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${FISHBONE_ENTRY_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

# Installing and packaging. The family programs and their help files are
# installed where Tolvek looks for them: <bin>/../libexec/tolvek.
include(GNUInstallDirs)

# The manual's key table comes from the keystroke index's own table.
add_executable(make_manual doc/make_manual.cpp)
target_link_libraries(make_manual PRIVATE tolvek_riduzo tolvek_text_values)
set(TOLVEK_MANUAL ${CMAKE_BINARY_DIR}/tolvek.1)
add_custom_command(OUTPUT ${TOLVEK_MANUAL}
                   COMMAND make_manual ${CMAKE_SOURCE_DIR}/doc/tolvek.1.in ${TOLVEK_MANUAL} ${PROJECT_VERSION}
                   DEPENDS make_manual ${CMAKE_SOURCE_DIR}/doc/tolvek.1.in)
add_custom_target(manual ALL DEPENDS ${TOLVEK_MANUAL})

# The family programs are the executables that building tolvek builds;
# installed as targets, a stripped install (the package's) strips them too.
# The help files go as files.
set(TOLVEK_FAMILY_PROGRAMS)
get_target_property(tolvek_builds tolvek MANUALLY_ADDED_DEPENDENCIES)
foreach(target ${tolvek_builds})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    list(APPEND TOLVEK_FAMILY_PROGRAMS ${target})
  endif()
endforeach()
install(TARGETS tolvek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${TOLVEK_FAMILY_PROGRAMS} RUNTIME DESTINATION libexec/tolvek)
install(DIRECTORY ${TOLVEK_FAMILY_FOLDER}/ DESTINATION libexec/tolvek
        FILES_MATCHING PATTERN "*.HLP")
install(FILES sample/COINS.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES README.md cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_CONTACT "Tolvek maintainers <maintainers@tolvek.invalid>")
# The date of a build, or SOURCE_DATE_EPOCH's for a build that must come out the same.
string(TIMESTAMP TOLVEK_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
# The manual and the changelog go compressed, as Debian keeps them. Building
# tolvek makes them, so that an install after building only tolvek has them.
set(TOLVEK_INSTALLED_DOCS ${TOLVEK_MANUAL}.gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${TOLVEK_MANUAL}.gz
                   COMMAND gzip -9nkf ${TOLVEK_MANUAL}
                   DEPENDS ${TOLVEK_MANUAL})
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/changelog)
add_custom_target(installed_docs ALL DEPENDS ${TOLVEK_INSTALLED_DOCS})
add_dependencies(installed_docs manual)
add_dependencies(tolvek installed_docs)
install(FILES ${TOLVEK_MANUAL}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven full-screen keeper of coin records")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvek keeps a collection of coin records, 18 labelled lines each, in plain\nDOS text files, on an 80 x 25 screen driven from the keyboard, with its family\nof small programs (colours, Ctrl-key texts, help, calculator, disk, clock).")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

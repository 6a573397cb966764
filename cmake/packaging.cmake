# Installing and packaging. The family folder is installed whole, programs
# and help files alike, where Tolvek looks for it: <bin>/../libexec/tolvek.
include(GNUInstallDirs)

# The manual's key table comes from the keystroke index's own table.
add_executable(make_manual doc/make_manual.cpp)
target_link_libraries(make_manual PRIVATE tolvek_riduzo tolvek_text_values)
set(TOLVEK_MANUAL ${CMAKE_BINARY_DIR}/tolvek.1)
add_custom_command(OUTPUT ${TOLVEK_MANUAL}
                   COMMAND make_manual ${CMAKE_SOURCE_DIR}/doc/tolvek.1.in ${TOLVEK_MANUAL} ${PROJECT_VERSION}
                   DEPENDS make_manual ${CMAKE_SOURCE_DIR}/doc/tolvek.1.in)
add_custom_target(manual ALL DEPENDS ${TOLVEK_MANUAL})

install(TARGETS tolvek RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TOLVEK_FAMILY_FOLDER}/ DESTINATION libexec/tolvek USE_SOURCE_PERMISSIONS)
install(FILES sample/COINS.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${TOLVEK_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tolvek maintainers <maintainers@tolvek.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven full-screen keeper of coin records")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolvek keeps a collection of coin records, 18 labelled lines each, in plain\nDOS text files, on an 80 x 25 screen driven from the keyboard, with its family\nof small programs (colours, Ctrl-key texts, help, calculator, disk, clock).")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

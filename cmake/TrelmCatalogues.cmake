# The game's message catalogues. Every build extracts the marked texts of src/ (and the briefings
# of data/*.toml) into trelm.pot, and compiles each po/LANG.po into
# locale/LANG/LC_MESSAGES/trelm.mo of the build folder, where the game reads them.
find_program(TRELM_XGETTEXT xgettext REQUIRED)
find_program(TRELM_MSGFMT msgfmt REQUIRED)
find_program(TRELM_MSGCAT msgcat REQUIRED)
find_program(TRELM_MSGMERGE msgmerge REQUIRED)
find_program(TRELM_MSGATTRIB msgattrib REQUIRED)

set(TRELM_LANGUAGES de fr es pt_BR ru tr)
set(TRELM_POT ${PROJECT_BINARY_DIR}/po/trelm.pot)
set(TRELM_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)

file(GLOB_RECURSE trelm_text_sources CONFIGURE_DEPENDS
     RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
list(SORT trelm_text_sources)
file(GLOB trelm_text_data CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/data/*.toml)

set(code_pot ${PROJECT_BINARY_DIR}/po/code.pot)
set(data_pot ${PROJECT_BINARY_DIR}/po/data.pot)
# N_("...") marks a text; NP_("one", "many") a plural pair. Comments starting "Translators:"
# just above a text reach the translators.
add_custom_command(OUTPUT ${code_pot}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/po
  COMMAND ${TRELM_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=N_ --keyword=NP_:1,2
          --add-comments=Translators: --sort-by-file --no-wrap --package-name=trelm
          --package-version=${PROJECT_VERSION} --msgid-bugs-address=- --output=${code_pot} ${trelm_text_sources}
  DEPENDS ${trelm_text_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Extracting the game's texts"
  VERBATIM)
add_custom_command(OUTPUT ${data_pot}
  COMMAND ${CMAKE_COMMAND} -DOUT=${data_pot} "-DFILES=${trelm_text_data}" -DROOT=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/ExtractDataTexts.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/ExtractDataTexts.cmake ${trelm_text_data}
  COMMENT "Extracting the briefings of the level data"
  VERBATIM)
add_custom_command(OUTPUT ${TRELM_POT}
  COMMAND ${TRELM_MSGCAT} --use-first --no-wrap --sort-by-file --output-file=${TRELM_POT} ${code_pot} ${data_pot}
  DEPENDS ${code_pot} ${data_pot}
  VERBATIM)

set(mo_files "")
foreach(lang IN LISTS TRELM_LANGUAGES)
  set(mo ${TRELM_LOCALE_DIR}/${lang}/LC_MESSAGES/trelm.mo)
  # --check refuses a translation whose %d and %s differ from the English, or a bad plural rule.
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TRELM_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${TRELM_MSGFMT} --check --output-file=${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue"
    VERBATIM)
  list(APPEND mo_files ${mo})
endforeach()
add_custom_target(trelm_catalogues ALL DEPENDS ${TRELM_POT} ${mo_files})
# Installed beside the game as PREFIX/share/locale/LANG/LC_MESSAGES/trelm.mo, where a binary in
# PREFIX/bin looks first.
install(DIRECTORY ${TRELM_LOCALE_DIR}/ DESTINATION share/locale)

# The installed game, checked from a DESTDIR install of the build tree:
#   cmake -DSTEP=install|files|validate|play -DBUILD=... -DSOURCE=... -DROOT=... -DVERSION=... [-DSCENARIO=...]
#     -P InstallCheck.cmake
# install puts the tree under ROOT/usr; files compares every installed path with the list the game
# means to ship (its data as data/ holds it); validate runs the desktop-entry and AppStream
# validators on what was installed; play runs the installed binary from an empty folder.
set(prefix /usr)
set(tree ${ROOT}${prefix})

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${ROOT})
  set(ENV{DESTDIR} ${ROOT})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    fail("cmake --install into ${ROOT} failed: ${rc}")
  endif()

elseif(STEP STREQUAL "files")
  set(expected
    bin/trelm
    share/applications/trelm.desktop
    share/icons/hicolor/128x128/apps/trelm.png
    share/icons/hicolor/256x256/apps/trelm.png
    share/icons/hicolor/64x64/apps/trelm.png
    share/icons/hicolor/scalable/apps/trelm.svg
    share/man/man6/trelm.6.gz
    share/metainfo/example.trelm.Trelm.metainfo.xml)
  foreach(lang de fr es pt_BR ru tr)
    list(APPEND expected share/locale/${lang}/LC_MESSAGES/trelm.mo)
  endforeach()
  file(GLOB_RECURSE data RELATIVE ${SOURCE}/data ${SOURCE}/data/*)
  foreach(f ${data})
    list(APPEND expected share/trelm/${f})
  endforeach()
  file(GLOB_RECURSE got RELATIVE ${tree} ${tree}/*)
  list(SORT expected)
  list(SORT got)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${got})
  set(extra ${got})
  list(REMOVE_ITEM extra ${expected})
  if(missing OR extra)
    string(REPLACE ";" "\n  " missing "${missing}")
    string(REPLACE ";" "\n  " extra "${extra}")
    fail("the install tree differs from the list\nmissing:\n  ${missing}\nnot listed:\n  ${extra}")
  endif()
  # Each PNG is the size its folder claims (the width and height sit at bytes 16..23).
  foreach(size 64 128 256)
    file(READ ${tree}/share/icons/hicolor/${size}x${size}/apps/trelm.png head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 32 16 dims)
    math(EXPR want "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" want "${want}")
    string(LENGTH "${want}" n)
    math(EXPR pad "8 - ${n}")
    string(REPEAT "0" ${pad} zeros)
    set(want "${zeros}${want}")
    if(NOT dims STREQUAL "${want}${want}")
      fail("the ${size} px icon is not ${size}x${size}: ${dims}")
    endif()
  endforeach()
  # The manual page is the --help text: every option is in it.
  execute_process(COMMAND gzip -dc ${tree}/share/man/man6/trelm.6.gz OUTPUT_VARIABLE man RESULT_VARIABLE rc)
  string(REPLACE "\\-" "-" man "${man}")
  foreach(option --help --version --headless --scenario --data-dir)
    if(NOT rc EQUAL 0 OR NOT man MATCHES "${option}")
      fail("the manual page does not describe ${option}")
    endif()
  endforeach()

elseif(STEP STREQUAL "validate")
  find_program(DESKTOP_VALIDATE desktop-file-validate REQUIRED)
  find_program(APPSTREAMCLI appstreamcli REQUIRED)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${tree}/share/applications/trelm.desktop
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  # It prints hints and warnings but fails only on errors; a clean file says nothing at all.
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    fail("desktop-file-validate: ${rc}\n${out}")
  endif()
  # --no-net: the screenshot's address is checked for its form, not fetched (tests run offline).
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --explain ${tree}/share/metainfo/example.trelm.Trelm.metainfo.xml
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
    fail("appstreamcli validate: ${rc}\n${out}")
  endif()
  file(READ ${tree}/share/metainfo/example.trelm.Trelm.metainfo.xml meta)
  if(NOT meta MATCHES "<release version=\"${VERSION}\"")
    fail("the metadata's release is not the project's version ${VERSION}")
  endif()

elseif(STEP STREQUAL "play")
  # An empty folder to run in and a home of its own: the game must write nowhere but the XDG
  # data folder.
  set(run ${ROOT}-run)
  file(REMOVE_RECURSE ${run})
  file(MAKE_DIRECTORY ${run}/cwd ${run}/home ${run}/xdg)
  set(ENV{HOME} ${run}/home)
  set(ENV{XDG_DATA_HOME} ${run}/xdg)
  set(game ${tree}/bin/trelm)

  execute_process(COMMAND ${game} --version OUTPUT_VARIABLE out RESULT_VARIABLE rc WORKING_DIRECTORY ${run}/cwd)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^trelm ${VERSION} \\(commit ([0-9a-f]+(-modified)?|unknown)\\)\n$")
    fail("--version of the installed game: ${rc} '${out}'")
  endif()

  execute_process(COMMAND ${game} --scenario ${SCENARIO} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc
                  WORKING_DIRECTORY ${run}/cwd)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "scenario passed")
    fail("the installed game did not play ${SCENARIO} through: ${rc}\n${out}")
  endif()

  # A plain headless run keeps its store under XDG_DATA_HOME.
  execute_process(COMMAND ${game} --headless --frames 120 OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc
                  WORKING_DIRECTORY ${run}/cwd)
  if(NOT rc EQUAL 0)
    fail("the installed game did not run headless: ${rc}\n${out}")
  endif()
  if(NOT EXISTS ${run}/xdg/trelm/settings.db)
    fail("no settings store in XDG_DATA_HOME/trelm after a run")
  endif()
  file(GLOB left ${run}/cwd/* ${run}/cwd/.*)
  file(GLOB_RECURSE homeFiles ${run}/home/*)
  if(left OR homeFiles)
    fail("the game wrote outside XDG_DATA_HOME: ${left} ${homeFiles}")
  endif()
else()
  fail("unknown STEP '${STEP}'")
endif()

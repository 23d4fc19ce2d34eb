# The stale-catalogue check catches a text the code marks that a catalogue lacks, and one a
# catalogue still holds that the code dropped, naming the language and the text. It runs on a
# copy of the German catalogue with one entry taken out and one made up.
foreach(v CHECK POT PO_DIR MSGMERGE MSGATTRIB WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/po)
file(READ ${PO_DIR}/de.po german)
string(FIND "${german}" "msgid \"Loading\"\n" at)
if(at LESS 0)
  message(FATAL_ERROR "the fixture expects the German catalogue to translate \"Loading\"")
endif()
string(REPLACE "msgid \"Loading\"\nmsgstr \"Lädt\"\n" "" german "${german}")
string(APPEND german "\nmsgid \"A text the code never had\"\nmsgstr \"Ein Text, den es nie gab\"\n")
file(WRITE ${WORK}/po/de.po "${german}")

execute_process(COMMAND ${CMAKE_COMMAND} -DPOT=${POT} -DPO_DIR=${WORK}/po -DLANGUAGES=de -DMSGMERGE=${MSGMERGE}
                        -DMSGATTRIB=${MSGATTRIB} -DWORK=${WORK}/merge -P ${CHECK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(said "${out}${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a catalogue with a text missing:\n${said}")
endif()
foreach(expected "po/de.po lacks a translation of" "\"Loading\" (at src/scenes/LevelSelectScene.cpp:"
                 "po/de.po still holds" "\"A text the code never had\" (no longer in the code)")
  string(FIND "${said}" "${expected}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the check did not say ${expected}:\n${said}")
  endif()
endforeach()
message(STATUS "the stale-catalogue check names the missing and the dropped text")

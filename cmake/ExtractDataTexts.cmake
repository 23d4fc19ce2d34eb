# Writes a catalogue template (OUT) of the player-visible texts in the game's data files (FILES,
# relative to ROOT): every string value of a key named briefing, title or text, one per line, as
#   briefing = "City attacked, ..."
# so the level data's texts reach the catalogues as the code's do.
set(pot "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n")
foreach(file IN LISTS FILES)
  file(STRINGS ${ROOT}/${file} lines ENCODING UTF-8)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(briefing|title|text)[ \t]*=[ \t]*\"((\\\\.|[^\"\\\\])*)\"[ \t]*(#.*)?$")
      set(pot "${pot}\n#: ${file}:${number}\nmsgid \"${CMAKE_MATCH_2}\"\nmsgstr \"\"\n")
    endif()
  endforeach()
endforeach()
file(WRITE ${OUT} "${pot}")

# Writes a catalogue template (OUT) of the player-visible texts in the game's data files (FILES,
# relative to ROOT): every string value of a key named briefing, title or text, one per line, as
#   briefing = "City attacked, ..."
# so the level data's texts reach the catalogues as the code's do. A text that stands again (the
# second set repeats the first set's briefings) is listed once, at its first place.
cmake_policy(SET CMP0057 NEW)
set(seen "")
set(pot "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n")
foreach(file IN LISTS FILES)
  file(STRINGS ${ROOT}/${file} lines ENCODING UTF-8)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*(briefing|title|text)[ \t]*=[ \t]*\"((\\\\.|[^\"\\\\])*)\"[ \t]*(#.*)?$")
      set(text "${CMAKE_MATCH_2}")
      string(MD5 key "${text}")
      if(NOT key IN_LIST seen)
        list(APPEND seen ${key})
        set(pot "${pot}\n#: ${file}:${number}\nmsgid \"${text}\"\nmsgstr \"\"\n")
      endif()
    endif()
  endforeach()
endforeach()
file(WRITE ${OUT} "${pot}")

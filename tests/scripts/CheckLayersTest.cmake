# Plants one fault at a time in a copy of src/ and expects scripts/check-layers.cmake to fail on
# it with the right words; the untouched copy must pass. Run by CTest with -DSRC, -DCHECK, -DWORK.
cmake_minimum_required(VERSION 3.25)

# Each case: a file to append a line to (or a table edit), and words the failure must contain.
set(cases
  core_includes_ui relative_path_upward physics_includes_render store_includes_a_script
  script_includes_gl_backend script_includes_gl_header kit_includes_another_kit
  folder_without_a_line include_of_no_file table_names_a_later_line kit_stands_on_a_kit)

set(core_includes_ui_FILE platform/core/Math.h)
set(core_includes_ui_ADD "#include \"platform/ui/Button.h\"")
set(core_includes_ui_EXPECT "src/platform/core/Math.h:[0-9]+: includes platform/ui/Button.h, which runs upward from platform/core to platform/ui")

set(relative_path_upward_FILE platform/core/Log.cpp)
set(relative_path_upward_ADD "#include \"../ui/Text.h\"")
set(relative_path_upward_EXPECT "includes platform/ui/Text.h, which runs upward from platform/core to platform/ui")

set(physics_includes_render_FILE platform/physics/Collider.h)
set(physics_includes_render_ADD "#include \"platform/render/Mesh.h\"")
set(physics_includes_render_EXPECT "runs sideways from platform/physics to platform/render")

set(store_includes_a_script_FILE platform/store/StoreService.cpp)
set(store_includes_a_script_ADD "#include \"state/StoredKeys.h\"")
set(store_includes_a_script_EXPECT "runs upward from platform/store to state")

set(script_includes_gl_backend_FILE state/StoredKeys.cpp)
set(script_includes_gl_backend_ADD "#include \"platform/render/gl/GlBackend.h\"")
set(script_includes_gl_backend_EXPECT "runs sideways from state to platform/render/gl")

set(script_includes_gl_header_FILE state/TrelmManager.cpp)
set(script_includes_gl_header_ADD "#include <GL/gl.h>")
set(script_includes_gl_header_EXPECT "includes <GL/gl.h> of gl, which state does not use")

set(kit_includes_another_kit_FILE platform/packages/joystick/VirtualButton.cpp)
set(kit_includes_another_kit_ADD "#include \"platform/packages/radar/Radar.h\"")
set(kit_includes_another_kit_NEWFILE platform/packages/radar/Radar.h)
set(kit_includes_another_kit_TABLE_AFTER "platform/packages/joystick  platform/ui platform/input\n")
set(kit_includes_another_kit_TABLE_ADD "platform/packages/radar  platform/ui\n")
set(kit_includes_another_kit_EXPECT "runs sideways from platform/packages/joystick to platform/packages/radar")

set(folder_without_a_line_NEWFILE platform/net/Socket.h)
set(folder_without_a_line_EXPECT "src/platform/net/Socket.h: its folder has no line in layers.txt")

set(include_of_no_file_FILE platform/ui/Text.cpp)
set(include_of_no_file_ADD "#include \"platform/ui/Missing.h\"")
set(include_of_no_file_EXPECT "\"platform/ui/Missing.h\" is not a file of src/")

set(table_names_a_later_line_TABLE_AFTER "platform/geometry           platform/core")
set(table_names_a_later_line_TABLE_ADD " platform/ui")
set(table_names_a_later_line_EXPECT "platform/geometry names platform/ui, which has no line above it")

set(kit_stands_on_a_kit_TABLE_AFTER "platform/packages/joystick  platform/ui platform/input\n")
set(kit_stands_on_a_kit_TABLE_ADD "platform/packages/radar  platform/packages/joystick\n")
set(kit_stands_on_a_kit_EXPECT "platform/packages/radar reaches platform/packages/joystick: a kit stands on platform layers only")

function(run_check dir rc out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${dir} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${rc} ${code} PARENT_SCOPE)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(fresh_copy dir)
  file(REMOVE_RECURSE ${dir})
  file(COPY ${SRC}/ DESTINATION ${dir})
endfunction()

set(failures "")

fresh_copy(${WORK}/clean)
run_check(${WORK}/clean rc out)
if(NOT rc EQUAL 0)
  list(APPEND failures "the untouched copy fails:\n${out}")
endif()

foreach(case IN LISTS cases)
  set(dir ${WORK}/${case})
  fresh_copy(${dir})
  if(${case}_NEWFILE)
    file(WRITE ${dir}/${${case}_NEWFILE} "#pragma once\n")
  endif()
  if(${case}_FILE)
    file(APPEND ${dir}/${${case}_FILE} "${${case}_ADD}\n")
  endif()
  if(${case}_TABLE_AFTER)
    file(READ ${dir}/layers.txt table)
    string(FIND "${table}" "${${case}_TABLE_AFTER}" at)
    if(at EQUAL -1)
      list(APPEND failures "${case}: the table has no '${${case}_TABLE_AFTER}' to plant after")
      continue()
    endif()
    string(REPLACE "${${case}_TABLE_AFTER}" "${${case}_TABLE_AFTER}${${case}_TABLE_ADD}" table "${table}")
    file(WRITE ${dir}/layers.txt "${table}")
  endif()
  run_check(${dir} rc out)
  if(rc EQUAL 0)
    list(APPEND failures "${case}: the check passed:\n${out}")
  elseif(NOT out MATCHES "${${case}_EXPECT}")
    list(APPEND failures "${case}: the check failed without '${${case}_EXPECT}':\n${out}")
  endif()
  file(REMOVE_RECURSE ${dir})
endforeach()
file(REMOVE_RECURSE ${WORK})

if(failures)
  list(JOIN failures "\n\n" text)
  message(FATAL_ERROR "${text}")
endif()
message("check-layers caught every planted fault and passed the clean copy")

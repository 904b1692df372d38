# Installs the game into a fresh prefix and runs the installed program headless from outside the build
# tree: it must find the content installed beside it, reach the home page and write its picture.
# cmake -DBUILD_DIR=... -DWORK=... -DBINDIR=bin -DDATADIR=share -DRESOURCES=share/vantorra/resources
#       [-DDESKTOP_VALIDATE=...] -P InstallCheck.cmake
foreach(var BUILD_DIR WORK BINDIR DATADIR RESOURCES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(REAL_PATH ${WORK} WORK)
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(program ${prefix}/${BINDIR}/vantorra)
set(desktop ${prefix}/${DATADIR}/applications/vantorra.desktop)
set(icon ${prefix}/${DATADIR}/icons/hicolor/512x512/apps/vantorra.png)
foreach(file ${program} ${desktop} ${icon} ${prefix}/${RESOURCES}/Vantorra.png
        ${prefix}/${RESOURCES}/external/common/logo5.json ${prefix}/${RESOURCES}/images/gear.png)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The menu entry starts the installed program by name and shows the installed icon.
file(STRINGS ${desktop} exec_line REGEX "^Exec=")
file(STRINGS ${desktop} icon_line REGEX "^Icon=")
if(NOT exec_line STREQUAL "Exec=vantorra" OR NOT icon_line STREQUAL "Icon=vantorra")
  message(FATAL_ERROR "the desktop entry names '${exec_line}' and '${icon_line}'")
endif()
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${desktop} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()

# Run from the work folder so that nothing is found relative to the build tree or the caller.
set(dump ${WORK}/home.json)
set(shot ${WORK}/home.png)
file(WRITE ${WORK}/home.txt "7 dump ${dump}\n7 screenshot ${shot}\n7.1 quit\n")
# The script quits at 7.1 s; the frame cap (20 s) and the deadline end a run that is stuck.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          ${program} --headless --window 360x640 --data-dir ${WORK}/data --script ${WORK}/home.txt --frames 1200
  WORKING_DIRECTORY ${WORK}
  TIMEOUT 120
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${rc}):\n${out}")
endif()
if(out MATCHES "missing resource")
  message(FATAL_ERROR "the installed program misses content:\n${out}")
endif()
if(NOT EXISTS ${dump} OR NOT EXISTS ${shot})
  message(FATAL_ERROR "the installed program wrote no dump or no screenshot:\n${out}")
endif()

file(READ ${dump} json)
string(JSON first GET ${json} resources 0)
if(NOT first STREQUAL "${prefix}/${RESOURCES}")
  message(FATAL_ERROR "the installed program reads its content from '${first}', not ${prefix}/${RESOURCES}")
endif()
string(JSON state GET ${json} config gameState)
if(NOT state EQUAL 21)
  message(FATAL_ERROR "the installed program is in game state ${state}, not on the home page (21)")
endif()
# The home page: the main scene with the title, the house carousel and the mini-game's button.
foreach(needle "\"class\": \"MainScene\"" "\"class\": \"vt::ui::ListView\"" "images/logo_0.png"
        "images/house0_0.png" "images/btn_minigame.png")
  string(FIND "${json}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the home page lacks ${needle}; see ${dump}")
  endif()
endforeach()
file(SIZE ${shot} bytes)
if(bytes LESS 4000)
  message(FATAL_ERROR "the home page picture ${shot} is nearly empty (${bytes} bytes)")
endif()
message(STATUS "installed into ${prefix}; the home page is in ${shot}")

# Installs the build into a scratch prefix and checks that everything a
# shop needs is there: the program, its tool, the layouts, the help, the
# desktop entry and its icon. Run by CTest with -DBUILD=… -DPREFIX=….
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(expected
  bin/xmpos
  bin/xmposctl
  share/xmpos/layouts/xpdy.fr3
  share/xmpos/layouts/cdxp.fr3
  share/xmpos/layouts/rcd.fr3
  share/xmpos/help/溪茗POS收银帮助.html
  share/applications/xmpos.desktop
  share/icons/hicolor/scalable/apps/xmpos.svg)
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
# No Store is installed: a shop's data never comes with the program.
file(GLOB_RECURSE stores "${PREFIX}/*.mdb")
if(stores)
  message(FATAL_ERROR "a Store was installed: ${stores}")
endif()
file(READ "${PREFIX}/share/applications/xmpos.desktop" desktop)
foreach(line "Name=溪茗超市POS收银" "Exec=xmpos" "Icon=xmpos")
  string(FIND "${desktop}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install layout ok")

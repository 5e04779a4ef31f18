# Collects the domain sources of the given subsystem folders: every file
# outside a ui/ folder. Windows live under ui/ and build into xmpos_ui.
function(xmpos_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Warnings are shown everywhere and are errors only where VT_WERROR asks for it (the project's scripts and
# CI): a player's or packager's build with another compiler or build type must not fail on a new warning.
# The sanitizer build instruments our own targets only (not the content tool).
option(VT_WERROR "Treat compiler warnings as errors" OFF)

function(vt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(vt_target_options target)
  vt_warnings(${target})
  if(VT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tools/sanitize/KeepLibrariesLoaded.cpp)
      target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
    endif()
  endif()
endfunction()

# vt_no_false_restrict(FILES...): GCC 12 at -O2/-O3 reports a false -Wrestrict inside libstdc++'s
# operator+("c", std::string&&); only the listed files (in the calling directory) drop that one warning.
function(vt_no_false_restrict)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -Wno-restrict)
  endif()
endfunction()

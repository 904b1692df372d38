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
  endif()
endfunction()

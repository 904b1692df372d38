# Warnings are errors, and the sanitizer build instruments our own targets only (not the content tool).
# VT_WERROR=OFF only for a tree built by another compiler (scripts/fuzz's clang), whose warnings gcc lacks.
option(VT_WERROR "Treat warnings as errors" ON)
function(vt_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

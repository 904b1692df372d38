# Warnings are errors, and the sanitizer build instruments our own targets only (not the content tool).
function(vt_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(VT_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Writes the service worker for one build: its cache is named by a hash of every file it keeps, so any
# change to the page, the script, the WebAssembly or the content is a new build that replaces the old one.
# cmake -DDIR=<build-web> -DTEMPLATE=<sw.js.in> -DFILES=<a,b,...> -P WebApp.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(VT_WEB_FILES "'./'")
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${DIR}/${file})
    message(FATAL_ERROR "the web app keeps ${file}, which the build did not make")
  endif()
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND VT_WEB_FILES ", '${file}'")
endforeach()
string(SHA256 VT_WEB_BUILD "${hashes}")
string(SUBSTRING ${VT_WEB_BUILD} 0 16 VT_WEB_BUILD)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)

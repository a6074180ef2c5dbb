# Writes the page's sw.js (cmake -P): web/sw.js with the list of the page's
# files and a version that is a digest of all of them, so that any change to
# any file makes a new version of the offline copy.
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js "-DFILES=a;b;..." -P web_offline.cmake

set(_digests "")
set(_list "")
foreach(_file IN LISTS FILES)
  file(SHA256 "${SITE}/${_file}" _digest)
  string(APPEND _digests "${_file} ${_digest}\n")
  if(_list)
    string(APPEND _list ", ")
  endif()
  string(APPEND _list "'${_file}'")
endforeach()
string(SHA256 _version "${_digests}")
string(SUBSTRING "${_version}" 0 16 VERSION)
set(FILES "${_list}")
configure_file("${TEMPLATE}" "${SITE}/sw.js.new" @ONLY)
file(RENAME "${SITE}/sw.js.new" "${SITE}/sw.js")

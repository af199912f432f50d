# Writes the folder's offline.js from its template (cmake -P, with FOLDER,
# TEMPLATE and PAGE_FILES, the page's own files separated by commas, set): its version a digest of every file the folder
# holds, so that a browser that kept an earlier folder takes up the new one.
file(GLOB files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM files offline.js)
list(SORT files)
set(digests)
foreach(name ${files})
  file(SHA256 ${FOLDER}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 TORO_WEB_VERSION)
string(REPLACE "," ";" page_files "${PAGE_FILES}")
list(TRANSFORM page_files PREPEND "'")
list(TRANSFORM page_files APPEND "'")
list(JOIN page_files ", " TORO_WEB_PAGE_FILES)
configure_file(${TEMPLATE} ${FOLDER}/offline.js @ONLY)

# The installation: everything goes into one folder, the prefix, from which the program runs on
# the data files beside it. The removal tool goes into the prefix's "system" folder, which
# uninstall.ini names for uninstall. ST6UNST.LOG, written last, lists every file put there (with
# the content it had) and every folder made, relative to the prefix, so that the removal tool can
# take them away, all but the files the user changed since.
if(NOT TARGET KestrindelPro)
  return()
endif()

# The shipped data files are made in the build tree, so that installing only copies them.
set(KP_SHIPPED_DIR ${PROJECT_BINARY_DIR}/shipped)
set(KP_SHIPPED_FILES kestrindel.ini kestrindel.res appunti.mpf coppie.mpf registry.cfg)
list(TRANSFORM KP_SHIPPED_FILES PREPEND ${KP_SHIPPED_DIR}/ OUTPUT_VARIABLE kp_shipped_paths)
file(MAKE_DIRECTORY ${KP_SHIPPED_DIR})
add_custom_command(OUTPUT ${kp_shipped_paths}
  # kp_makedata never replaces a file: clear the previous ones first.
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KP_SHIPPED_FILES}
  COMMAND kp_makedata
  WORKING_DIRECTORY ${KP_SHIPPED_DIR}
  DEPENDS kp_makedata
  COMMENT "Making the shipped data files"
  VERBATIM)
add_custom_target(kp_shipped_data ALL DEPENDS ${kp_shipped_paths})

# Whether this installation makes the prefix itself (or an earlier one into it did): only then
# is the prefix one of the folders the removal takes away once it is empty.
install(CODE [[
  # uninstall.ini must name the tool's folder in full: a prefix given relative is taken from the
  # folder the install runs in, which is an install script's current source folder.
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE)
  string(REGEX REPLACE "(.)/+$" "\\1" CMAKE_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(_kp_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  set(_kp_root_made FALSE)
  if(NOT EXISTS "${_kp_root}")
    set(_kp_root_made TRUE)
  elseif(EXISTS "${_kp_root}/ST6UNST.LOG")
    file(STRINGS "${_kp_root}/ST6UNST.LOG" _kp_earlier REGEX "^Folder: \\.$")
    if(_kp_earlier)
      set(_kp_root_made TRUE)
    endif()
    # The content each file had when the earlier installation put it there.
    file(STRINGS "${_kp_root}/ST6UNST.LOG" _kp_earlier REGEX "^(File|SHA256): ")
    set(_kp_last "")
    foreach(_kp_line IN LISTS _kp_earlier)
      if(_kp_line MATCHES "^File: (.*)$")
        set(_kp_last "${CMAKE_MATCH_1}")
      elseif(_kp_line MATCHES "^SHA256: ([0-9a-fA-F]+)$" AND NOT _kp_last STREQUAL "")
        string(TOLOWER "${CMAKE_MATCH_1}" "_kp_earlier_hash_${_kp_last}")
        set(_kp_last "")
      endif()
    endforeach()
  endif()
]])

install(TARGETS KestrindelPro uninstall RUNTIME DESTINATION .)
install(TARGETS st6unst RUNTIME DESTINATION system)

# A data file already in the prefix stays as it is. It is listed only while it still holds what
# an earlier installation put there: otherwise it is the user's archive or notes, which the
# removal must not take away.
# The pairs scratch database holds rows only while one sorting step runs: it is the program's
# whatever it holds, so it is listed without its content and always goes with the program.
set(KP_SCRATCH_FILES coppie.mpf)
install(CODE "set(_kp_shipped_dir \"${KP_SHIPPED_DIR}\")
set(_kp_shipped_files \"${KP_SHIPPED_FILES}\")
set(_kp_scratch_files \"${KP_SCRATCH_FILES}\")")
install(CODE [[
  # An install script runs without the project's policies: no IN_LIST there.
  foreach(_kp_file IN LISTS _kp_shipped_files)
    list(FIND _kp_scratch_files "${_kp_file}" _kp_scratch)
    if(EXISTS "${_kp_root}/${_kp_file}" AND NOT _kp_scratch EQUAL -1)
      message(STATUS "Keeping: ${_kp_root}/${_kp_file}")
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${_kp_file}")
    elseif(EXISTS "${_kp_root}/${_kp_file}")
      file(SHA256 "${_kp_root}/${_kp_file}" _kp_hash)
      if(_kp_hash STREQUAL "${_kp_earlier_hash_${_kp_file}}")
        message(STATUS "Keeping: ${_kp_root}/${_kp_file}")
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/${_kp_file}")
      else()
        message(STATUS "Keeping, changed since it was installed: ${_kp_root}/${_kp_file}")
      endif()
    else()
      file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE FILE
           FILES "${_kp_shipped_dir}/${_kp_file}")
    endif()
  endforeach()
]])

# Written whole under another name, then renamed: never left half-written.
install(CODE [[
  set(_kp_ini "${_kp_root}/uninstall.ini")
  message(STATUS "Installing: ${_kp_ini}")
  file(WRITE "${_kp_ini}.making"
       "# The folder of the removal tool, written by the installation.\n"
       "SystemFolder=${CMAKE_INSTALL_PREFIX}/system\n")
  file(RENAME "${_kp_ini}.making" "${_kp_ini}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/uninstall.ini")
]])

# Last, so that it lists everything installed before it.
install(CODE [[
  set(_kp_files "")
  set(_kp_folders "")
  foreach(_kp_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(NORMAL_PATH _kp_file)
    cmake_path(RELATIVE_PATH _kp_file BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
               OUTPUT_VARIABLE _kp_rel)
    if(_kp_rel STREQUAL "" OR _kp_rel MATCHES "^\\.\\./" OR IS_ABSOLUTE "${_kp_rel}")
      message(FATAL_ERROR "${_kp_file} is outside the installation folder "
                          "${CMAKE_INSTALL_PREFIX}: the removal log cannot list it.")
    endif()
    list(APPEND _kp_files "${_kp_rel}")
    get_filename_component(_kp_dir "${_kp_rel}" DIRECTORY)
    while(NOT _kp_dir STREQUAL "")
      list(APPEND _kp_folders "${_kp_dir}")
      get_filename_component(_kp_dir "${_kp_dir}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES _kp_files)
  list(SORT _kp_files)
  list(REMOVE_DUPLICATES _kp_folders)
  list(SORT _kp_folders)
  if(_kp_root_made)
    list(APPEND _kp_folders ".")
  endif()

  # Each file with the content it was installed with, so that the removal can tell the files
  # the user changed since.
  string(CONCAT _kp_text
         "# KestrindelPro installation log: the files this installation put in this folder\n"
         "# (most with the SHA-256 of the content it put there) and the folders it made,\n"
         "# relative to this folder.\n")
  foreach(_kp_file IN LISTS _kp_files)
    string(APPEND _kp_text "File: ${_kp_file}\n")
    list(FIND _kp_scratch_files "${_kp_file}" _kp_scratch)
    if(_kp_scratch EQUAL -1)
      file(SHA256 "${_kp_root}/${_kp_file}" _kp_hash)
      string(APPEND _kp_text "SHA256: ${_kp_hash}\n")
    endif()
  endforeach()
  foreach(_kp_dir IN LISTS _kp_folders)
    string(APPEND _kp_text "Folder: ${_kp_dir}\n")
  endforeach()

  set(_kp_log "${_kp_root}/ST6UNST.LOG")
  message(STATUS "Installing: ${_kp_log}")
  file(WRITE "${_kp_log}.making" "${_kp_text}")
  file(RENAME "${_kp_log}.making" "${_kp_log}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/ST6UNST.LOG")
]])

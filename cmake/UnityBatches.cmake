# Unity batches: a target's sources compiled a few at a time, each batch one translation unit that
# includes them. The Qt headers every file of this project includes cost more to parse than most
# files' own code, so a batch parses them once for several files: a fresh build costs about half.
#
# CMake's own UNITY_BUILD writes each source's absolute path into the batch files, which makes every
# compile of a clone in another folder miss a shared compiler cache. These batches name each source
# relative to an include root of the target instead (`#include "browser/Browser.cpp"`), so the batch
# file and its compile line are the same in every clone, and ccache's base directory does the rest.
#
# The sources stay in the target as header-only files, so that Qt's automoc still reads them (a
# source that includes its own moc output keeps doing so) and editors still see them.

set(VARNOLITE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch; 0 or 1 compiles each source on its own")

# varnolite_unity_batches(TARGET ROOT DIR): batches of the target's sources that lie under DIR (an
# include root of the target, or the folder that one mirrors with links: src/CMakeLists.txt), named
# from ROOT on. Sources with options of their own (compile
# definitions or flags set per file), generated ones and those marked SKIP_UNITY_BUILD_INCLUSION
# are compiled on their own, as before.
function(varnolite_unity_batches target root_dir)
  if(VARNOLITE_UNITY_BATCH_SIZE LESS 2)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batchable)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX root_dir "${path}" NORMALIZE under_root)
    if(NOT under_root)
      continue()
    endif()
    get_source_file_property(generated "${path}" GENERATED)
    get_source_file_property(defines "${path}" COMPILE_DEFINITIONS)
    get_source_file_property(options "${path}" COMPILE_OPTIONS)
    get_source_file_property(skip "${path}" SKIP_UNITY_BUILD_INCLUSION)
    if(generated OR defines OR options OR skip)
      continue()
    endif()
    list(APPEND batchable "${path}")
  endforeach()
  list(SORT batchable)
  set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/unity")
  set(batch 0)
  set(in_batch 0)
  set(batch_name "")
  set(content "")
  set(folder "")
  foreach(path IN LISTS batchable)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${root_dir}" OUTPUT_VARIABLE relative)
    cmake_path(GET relative PARENT_PATH path_folder)
    # A batch holds one folder's files only: a file added to a folder moves the batches of that
    # folder alone, and the rest of the build (and of the cache) stays as it was.
    if(in_batch GREATER 0 AND NOT path_folder STREQUAL folder)
      _varnolite_unity_write(${target} "${batch_dir}" "${batch_name}" "${content}")
      set(in_batch 0)
      set(content "")
    endif()
    # A folder's files need not be contiguous in the sorted list ("a/Z.cpp", "a/b/c.cpp", "a/z.cpp"):
    # each folder counts its own batches, so that no two batches share a name.
    string(MAKE_C_IDENTIFIER "${path_folder}" folder_id)
    if(NOT path_folder STREQUAL folder)
      if(DEFINED next_batch_${folder_id})
        set(batch ${next_batch_${folder_id}})
      else()
        set(batch 0)
      endif()
    endif()
    set(folder "${path_folder}")
    # Named after its folder and its place there, so that batches of other folders keep their names.
    string(MAKE_C_IDENTIFIER "${target}_${folder}_${batch}" batch_name)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL 1)
      math(EXPR next_batch_${folder_id} "${batch} + 1")
    endif()
    if(in_batch EQUAL VARNOLITE_UNITY_BATCH_SIZE)
      _varnolite_unity_write(${target} "${batch_dir}" "${batch_name}" "${content}")
      math(EXPR batch "${batch} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    _varnolite_unity_write(${target} "${batch_dir}" "${batch_name}" "${content}")
  endif()
  set_source_files_properties(${batchable} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

function(_varnolite_unity_write target batch_dir batch_name content)
  set(batch_file "${batch_dir}/${batch_name}.cpp")
  # Written only when its text changes, so a reconfigure rebuilds nothing it need not.
  file(CONFIGURE OUTPUT "${batch_file}" CONTENT "// Generated: a unity batch of ${target}.\n${content}" @ONLY)
  target_sources(${target} PRIVATE "${batch_file}")
  # GCC warns of a type with linkage (a coroutine's frame) holding one of an anonymous namespace when
  # that namespace lies in an included file, as it would in a header; in a batch every source is an
  # included file, and each anonymous namespace still belongs to one translation unit.
  # (Clang, which builds the fuzzers, has no such warning and would warn of the unknown option.)
  set_source_files_properties("${batch_file}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON
    COMPILE_OPTIONS $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

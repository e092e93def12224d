# What patch.exe carries, in pieces that any program of the build can embed:
#
#   version   the version resource
#   manifest  the manifest (visual styles, DPI awareness, no elevation)
#   lang      the language store
#   picture   the progress window's picture
#   payload   the payload table's files; links the program so that Wine maps them
#   program   every piece above: the resource script of patch.exe
#
# resources/ makes each piece (into out/build/*/generated/) as an INTERFACE
# target patch_rc_PIECE; a program takes pieces with one line:
#
#   patch_embed_resources(TARGET PIECE...)
#
# which compiles the pieces' scripts into it, recompiles them when a file they
# embed changes, and builds the pieces first. A piece's target also names the
# files others need (get_target_property): PATCH_PICTURE_PNG on picture,
# PATCH_LANG_IMAGE on lang, PATCH_PAYLOAD_JSON, PATCH_PAYLOAD_TABLE (the
# program's generated C++ table) and PATCH_PAYLOAD_IDS (the table's resource
# numbers, in its order) on payload.

# Defines piece NAME: its resource script, the files the script embeds or
# includes, the target that generates them, link options for a program that
# embeds it, and the pieces it takes in (PIECES, for a script that includes
# theirs).
function(patch_resource_piece name)
  cmake_parse_arguments(P "" "SCRIPT" "FILES;GENERATED_BY;LINK_OPTIONS;PIECES" ${ARGN})
  set(files ${P_FILES} ${PROJECT_SOURCE_DIR}/resources/ResourceIds.h)
  add_library(patch_rc_${name} INTERFACE)
  # The scripts include resources/ResourceIds.h by its path from the root.
  target_include_directories(patch_rc_${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_options(patch_rc_${name} INTERFACE ${P_LINK_OPTIONS})
  if(P_GENERATED_BY)
    add_dependencies(patch_rc_${name} ${P_GENERATED_BY})
  endif()
  foreach(piece IN LISTS P_PIECES)
    target_link_libraries(patch_rc_${name} INTERFACE patch_rc_${piece})
    get_target_property(script patch_rc_${piece} PATCH_RC_SCRIPT)
    get_target_property(embedded patch_rc_${piece} PATCH_RC_FILES)
    list(APPEND files ${script} ${embedded})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set_target_properties(patch_rc_${name} PROPERTIES PATCH_RC_SCRIPT ${P_SCRIPT} PATCH_RC_FILES "${files}")
endfunction()

function(patch_embed_resources target)
  foreach(piece IN LISTS ARGN)
    if(NOT TARGET patch_rc_${piece})
      message(FATAL_ERROR "patch_embed_resources(${target}): no piece '${piece}' (cmake/EmbeddedResources.cmake lists them)")
    endif()
    get_target_property(script patch_rc_${piece} PATCH_RC_SCRIPT)
    get_target_property(files patch_rc_${piece} PATCH_RC_FILES)
    target_sources(${target} PRIVATE ${script})
    # The resource compiler reports no dependencies: name them, so that the
    # script is compiled again when a file it embeds changes.
    set_property(SOURCE ${script} TARGET_DIRECTORY ${target} PROPERTY OBJECT_DEPENDS "${files}")
    target_link_libraries(${target} PRIVATE patch_rc_${piece})
  endforeach()
endfunction()

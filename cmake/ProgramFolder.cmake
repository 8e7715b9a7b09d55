# Lays out the shipped files of the program folder beside the executables.
set(QM_SHIPPED_TEXT_FILES License.txt TimeServers.txt Instance.txt)
set(QM_SHIPPED_OUTPUTS)
foreach(f ${QM_SHIPPED_TEXT_FILES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/assets/${f})
    add_custom_command(OUTPUT ${QM_PROGRAM_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/${f} ${QM_PROGRAM_DIR}/${f}
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/${f})
    list(APPEND QM_SHIPPED_OUTPUTS ${QM_PROGRAM_DIR}/${f})
  endif()
endforeach()
add_custom_target(program_files ALL DEPENDS ${QM_SHIPPED_OUTPUTS})

# The template database, made from the schema code by a build-time tool.
add_executable(MakeTemplateDb assets/tools/MakeTemplateDb.cpp quillmark/core/Schema.cpp
    quillmark/core/DefaultAdmin.cpp)
target_include_directories(MakeTemplateDb PRIVATE ${QM_COMMON_INCLUDE})
target_link_libraries(MakeTemplateDb PRIVATE platform_db platform_crypto platform_registry Qt6::Core)
add_custom_command(OUTPUT "${QM_PROGRAM_DIR}/Orig db.resources"
  COMMAND MakeTemplateDb "${QM_PROGRAM_DIR}/Orig db.resources"
  DEPENDS MakeTemplateDb
  COMMENT "Making the template database")
add_custom_target(template_db ALL DEPENDS "${QM_PROGRAM_DIR}/Orig db.resources")
include(${CMAKE_CURRENT_LIST_DIR}/ShippedArchives.cmake)

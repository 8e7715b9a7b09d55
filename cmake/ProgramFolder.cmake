# Lays out the shipped files of the program folder beside the executables.
set(QM_SHIPPED_TEXT_FILES License.txt TimeServers.txt)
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

# Programs look for files in "res" and then in "generated", both beside themselves.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/res SYMBOLIC)

file(GLOB table_inputs CONFIGURE_DEPENDS tools/tablegen/*.py res/xml/*.json)
add_custom_command(
  OUTPUT generated/tables.stamp
  COMMAND Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/tools/tablegen ${CMAKE_BINARY_DIR}/generated/xml
  COMMAND ${CMAKE_COMMAND} -E touch generated/tables.stamp
  DEPENDS ${table_inputs}
  COMMENT "Generating the sample tables")
add_custom_target(sample_tables DEPENDS generated/tables.stamp)

# Deletion integrity, personalisation, the clearing confirmations and the maintenance progress.
# The suites build their families with the engine tests' store builder.
foreach(name test_deletion_integrity test_personalise test_data_clearing test_maintenance_progress)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    continue()
  endif()
  set(target interview_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/engine_extras_support.h)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/calc)
  target_link_libraries(${target} PRIVATE ftbinterview ftbtestsupport Qt6::Test Qt6::Widgets)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

# The main window, its save dialog and its help viewer.
foreach(name test_main_form test_main_form_save test_main_form_save_name test_main_form_help)
  set(target module_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/main_form_fixture.h)
  target_link_libraries(${target} PRIVATE ftbmodule ftbtestsupport Qt6::Test Qt6::Widgets)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()

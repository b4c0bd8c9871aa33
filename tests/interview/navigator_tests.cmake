# The section navigator, alone and in the frame; claims are built with the engine tests' builder.
add_executable(interview_test_navigator ${CMAKE_CURRENT_LIST_DIR}/test_navigator.cpp ${CMAKE_CURRENT_LIST_DIR}/test_screens.h)
target_include_directories(interview_test_navigator PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/calc)
target_link_libraries(interview_test_navigator PRIVATE ftbinterview ftbtestsupport Qt6::Test Qt6::Widgets)
add_test(NAME interview_test_navigator COMMAND interview_test_navigator)
set_tests_properties(interview_test_navigator PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
